/*
 * Builds a plain-text report of labelled lines about the program, the host and its hardware,
 * section by section, in one string list that is joined with newlines at the end. GetSystemProfile
 * drives it and writes the headings; the Add helpers append to the list they are handed. The
 * program's own facts come from a mutex-guarded copy, which SetReportAppFacts has to fill first,
 * or the report shows empty texts and version 0.0.0.0. Anonymity works in two passes: fields known
 * to identify are left blank as the lines are built, then the joined text is scrubbed.
 */
#include "diagnostics/SystemReport.h"

#include "diagnostics/ReportScrubber.h"

#include "core/DebugLog.h"
#include "core/ToolRunner.h"
#include "files/FileItemTexts.h"
#include "foundation/DateTexts.h"
#include "foundation/SystemQueries.h"
#include "foundation/TextValues.h"
#include "platform/HostReport.h"
#include "platform/SystemFacts.h"
#include "platform/ToolLauncher.h"

#include <QFileInfo>
#include <QMutex>
#include <QStringList>

#include <optional>

namespace {

// Absolute paths, so the search path has no say in which program runs.
const QString kJournalTool = QStringLiteral("/usr/bin/journalctl");
const QString kProfilerTool = QStringLiteral("/usr/bin/lscpu");

// Guards gReportFacts, since one thread may set the facts while another builds a report.
QMutex gReportFactsMutex;
BugReporter::ReportAppFacts gReportFacts;

QString SizeText(double bytes)
{
    return FileItems::FormatFileSize(bytes, 0, true);
}

// Digits without grouping, whatever the locale: 1234567 gives "1234567".
QString NumberText(qint64 value)
{
    return QString::number(value);
}

// The user's journal, newest lines last; false when it cannot be read.
bool ReadSystemLog(QString& text, QString& failure)
{
    // Asked first, so that a missing tool gets a sentence of its own instead of the general
    // failure below.
    if (!Platform::Tools().ToolExists(kJournalTool)) {
        failure = QStringLiteral("The system log could not be read because journalctl is not installed.");
        return false;
    }
    ToolRunner task;
    task.Run(kJournalTool,
             {QStringLiteral("--user"), QStringLiteral("--no-pager"), QStringLiteral("--quiet"),
              QStringLiteral("--lines=400")},
             true);
    // Either sign of failure is enough; Result is then quoted in the failure sentence and not
    // taken as the log.
    if (task.HadError || task.ErrorCode != 0) {
        // Only the first line is quoted, after trimming, so the failure stays one sentence: "\nNo
        // access\nHint" gives "No access".
        failure = QStringLiteral("The system log could not be read: ")
                  + QString::fromUtf8(task.Result).trimmed().section(QLatin1Char('\n'), 0, 0);
        return false;
    }
    text = QString::fromUtf8(task.Result);
    return true;
}

// The sentence of a journal that could not be read, which is logged.
std::optional<UserError> AddSystemLog(QStringList& lines)
{
    QString text;
    QString failure;
    // A journal that cannot be read does not stop the report: the caller gets the sentence and
    // goes on with the next section.
    if (!ReadSystemLog(text, failure)) {
        DebugLogging::LogDebugLine(failure);
        return UserError{failure};
    }
    // An empty journal is no error; it leaves out the heading too.
    if (text.isEmpty()) {
        return std::nullopt;
    }
    // The newest lines come last, so cutting from the front keeps them: a journal of 12000
    // characters loses its first 2000. The cut may fall inside a line. The dots are put in front
    // even when the journal was short enough to stay whole.
    lines << QStringLiteral("===> system.log <===")
          << QStringLiteral("...") + text.right(BugReporter::kSystemLogTailCharacters);
    return std::nullopt;
}

// A run that yields no text leaves the section out, heading included, and unlike the journal it
// gives the caller no error.
void AddProfilerOutput(QStringList& lines)
{
    QByteArray output;
    ToolRunner::Run(kProfilerTool, {}, output, true);
    const QString text = QString::fromUtf8(output);
    if (!text.isEmpty()) {
        lines << QStringLiteral("===> System Profile <===") << text;
    }
}

void AddNetworkSection(QStringList& lines, const Platform::HostReport& host, bool anonymous)
{
    lines << QStringLiteral("Network Interface count: ") + NumberText(host.NetworkInterfaceCount());
    // The count is asked again on each pass, so the loop follows a list that changes while it is
    // read. The count line above is already written by then: with 3 interfaces shrinking to 2, it
    // says 3 and only 0 and 1 are listed.
    for (int index = 0; index <= host.NetworkInterfaceCount() - 1; ++index) {
        Platform::NetworkInterfaceFacts nic;
        if (!host.NetworkInterface(index, nic)) {
            break; // the list shrank while it was read
        }
        // An address and its mask place the machine in its network; an
        // anonymous report keeps only the count and the lines' order.
        const QString number = NumberText(index);
        lines << number + QStringLiteral("> IPAddress: ") + (anonymous ? QString() : nic.IPAddress)
              << number + QStringLiteral("> MACAddress: ") + (anonymous ? QString() : nic.MACAddress)
              << number + QStringLiteral("> SubnetMask: ") + (anonymous ? QString() : nic.SubnetMask);
    }
}

// The caller has already written the heading, so an empty path or a file that is gone leaves that
// heading with nothing under it.
void AddExecutableSection(QStringList& lines, const Platform::HostReport& host)
{
    const QString path = host.ExecutablePath();
    const QFileInfo file(path);
    if (path.isEmpty() || !file.exists()) {
        return;
    }
    // Not every file system records a birth time. Without one, the creation line shows the time of
    // the last metadata change, which can be later than the real creation.
    lines << QStringLiteral("Executable Name: ") + file.fileName()
          << QStringLiteral("Executable Path: ") + file.absoluteFilePath()
          << QStringLiteral("Executable Size: ") + FileItems::FormatFileSize(double(file.size()), 1, true)
          << QStringLiteral("Executable Modification Date: ") + DateTexts::ISO8601TimeStamp(file.lastModified())
          << QStringLiteral("Executable Creation Date: ")
                 + DateTexts::ISO8601TimeStamp(file.birthTime().isValid() ? file.birthTime()
                                                                          : file.metadataChangeTime());
}

void AddMemorySection(QStringList& lines, const Platform::HostReport& host)
{
    const Platform::HostMemoryFacts machine = host.Memory();
    const Platform::ProcessMemoryFacts own = host.OwnMemory();
    // Turns page counts into bytes: 262144 pages of 4096 bytes are 1073741824 bytes. Being a
    // double, it makes the products below doubles too, so they cannot wrap as integer products
    // could.
    const double page = double(machine.PageSize);
    // The two totals are sums of the lines above them: free and inactive pages count as free,
    // active and locked ones as used. With 100 free and 50 inactive pages of 4096 bytes, the total
    // free is 150 pages, or 614400 bytes.
    lines << QStringLiteral("RAM: ") + SizeText(machine.PhysicalBytes)
          << QStringLiteral("Application Resident Size: ") + SizeText(own.ResidentBytes)
          << QStringLiteral("Application Virtual Size: ") + SizeText(own.VirtualBytes)
          << QStringLiteral("Application Integral Max Resident Size: ") + SizeText(double(own.MaxResidentBytes))
          << QStringLiteral("Application Page Ins: ") + QString::number(own.PageIns)
          << QStringLiteral("Computer Free Memory: ") + SizeText(double(machine.FreePages) * page)
          << QStringLiteral("Computer Inactive Memory: ") + SizeText(double(machine.InactivePages) * page)
          << QStringLiteral("Computer Active Memory: ") + SizeText(double(machine.ActivePages) * page)
          << QStringLiteral("Computer Locked Memory: ") + SizeText(double(machine.WiredPages) * page)
          << QStringLiteral("Computer Total Free Memory: ")
                 + SizeText(double(machine.FreePages + machine.InactivePages) * page)
          << QStringLiteral("Computer Total Used Memory: ")
                 + SizeText(double(machine.ActivePages + machine.WiredPages) * page);
}

} // namespace

namespace BugReporter {

void SetReportAppFacts(const ReportAppFacts& facts)
{
    // Held until the whole struct is assigned, so a reader gets either the old facts or the new
    // ones, never a mixture.
    QMutexLocker lock(&gReportFactsMutex);
    gReportFacts = facts;
}

ReportAppFacts GetReportAppFacts()
{
    // The returned copy is made before the lock is released, so the caller can read it without
    // locking.
    QMutexLocker lock(&gReportFactsMutex);
    return gReportFacts;
}

UserResult<QString> GetSystemProfile(bool detailed, bool anonymous)
{
    const Platform::HostReport& host = Platform::Host();
    // One copy for the whole report, so its version and description lines agree even if the facts
    // are set again meanwhile.
    const ReportAppFacts app = GetReportAppFacts();
    const QString loginName = Platform::Facts().ShortUserName();
    // Serves the heap and object lines only; AddMemorySection takes its own readings later, so the
    // figures of the two sections need not be from the same moment.
    const Platform::ProcessMemoryFacts own = host.OwnMemory();
    QStringList lines;

    lines << QStringLiteral("==> Basic Information <==")
          << QStringLiteral("Current date: ") + DateTexts::ISO8601TimeStamp(QDateTime::currentDateTime())
          << QStringLiteral("Version: ")
                 + QStringList{NumberText(app.MajorVersion), NumberText(app.MinorVersion), NumberText(app.BugVersion),
                               NumberText(app.NonReleaseVersion)}
                       .join(QLatin1Char('.'))
          << QStringLiteral("Sandboxed: ") + TextValues::ToEnglish(SystemQueries::IsSandboxed())
          << QStringLiteral("Qt Widgets Build: ") + TextValues::ToEnglish(true)
          << QStringLiteral("Available Disk Space: ") + SizeText(double(host.StartupVolumeFreeBytes()))
          << QStringLiteral("Available RAM: ") + SizeText(host.Memory().AvailableBytes)
          << QStringLiteral("Heap Memory Used: ") + SizeText(own.HeapBytesInUse)
          << QStringLiteral("Open Objects: ") + NumberText(own.OpenObjectCount)
          << QStringLiteral("Compiler Version: Qt ") + QStringLiteral(QT_VERSION_STR)
          << QStringLiteral("User Data Folder: ") + host.UserLibraryFolder();

    // The empty string becomes a blank line between the sections once the lines are joined.
    lines << QString() << QStringLiteral("==> Version Information <==")
          << QStringLiteral("Description: ") + app.Description << QStringLiteral("Version: ") + app.VersionText
          << QStringLiteral("Copyright: ") + app.Copyright
          << QStringLiteral("Build Date: ") + DateTexts::ISO8601TimeStamp(app.BuildDate);

    // An anonymous report keeps each label and drops its value, so the layout is the same either
    // way. The command line, like the data folder and the executable's path, is written in both
    // cases and relies on the scrub at the end.
    lines << QString() << QStringLiteral("==> Host Information <==")
          << QStringLiteral("Computer name: ") + (anonymous ? QString() : host.ComputerName())
          << QStringLiteral("Short Username: ") + (anonymous ? QString() : loginName)
          << QStringLiteral("User Name: ") + (anonymous ? QString() : host.FullUserName())
          << QStringLiteral("Command Line: ") + host.CommandLine()
          << QStringLiteral("OS Name: ") + Platform::Facts().SystemName()
          << QStringLiteral("OS Version: ") + SystemQueries::GetSystemVersion(false)
          << QStringLiteral("Model: ") + host.ModelIdentifier()
          << QStringLiteral("Hardware UUID: ") + (anonymous ? QString() : host.HardwareUUID());

    lines << QString() << QStringLiteral("==> Executable Information <==");
    AddExecutableSection(lines, host);

    lines << QString() << QStringLiteral("==> Hardware Information <==")
          << QStringLiteral("CPU Brand: ") + host.CPUBrand()
          << QStringLiteral("MAC Address: ") + (anonymous ? QString() : host.PrimaryMACAddress())
          << QStringLiteral("Machine ID: ") + (anonymous ? QString() : host.MachineID())
          << QStringLiteral("Processor Count: ") + NumberText(host.ProcessorCount());

    lines << QString() << QStringLiteral("==> Memory Information <==");
    AddMemorySection(lines, host);

    lines << QString() << QStringLiteral("==> Network Information <==");
    AddNetworkSection(lines, host, anonymous);

    // Kept aside because the result it belongs to is created only after the scrub; it stays empty
    // when no details are asked for.
    std::optional<UserError> journalError;
    if (detailed) {
        lines << QString() << QStringLiteral("==> Detailed Information <==");
        journalError = AddSystemLog(lines);
        AddProfilerOutput(lines);
    }
    // The scrub below works on this joined text, so a line meant for the report has to be added
    // before this point.
    const QString report = lines.join(QLatin1Char('\n'));
    // The journal and the tools' output may name the user or the machine too.
    UserResult<QString> result(anonymous ? ReportScrubber::ForThisUser().Scrub(report) : report);
    // The error travels beside the text and does not replace it: Value holds the report even when
    // the journal could not be read.
    result.Error = journalError;
    return result;
}

} // namespace BugReporter
