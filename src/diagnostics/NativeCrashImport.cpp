/*
 * Finds the newest recent native crash log of this program, copies its text into the crash report
 * store and offers it to the report windows. CrashLogCheck locates the folder, NewestLog picks one
 * log by name and file facts, and ImportChosen reads, copies and announces it. The original is
 * only read, and its facts are compared before and after the copy, so a log still being written
 * waits for a later launch. A receipt kept in the preferences, hashed from the log's facts and
 * first bytes, is how a log already imported is recognised.
 */
#include "diagnostics/NativeCrashImport.h"

#include "core/CorePreferences.h"
#include "core/CorePreferencesDomain.h"
#include "core/DebugLog.h"
#include "diagnostics/BugReporter.h"
#include "diagnostics/CrashReportFiles.h"
#include "diagnostics/CrashReportRequests.h"
#include "files/CorePreferencesSmartFile.h"
#include "files/FileItems.h"
#include "foundation/TextEncoding.h"
#include "platform/NativeCrashLogs.h"
#include "platform/ProductIdentity.h"
#include "platform/SmallFile.h"

#include <QBuffer>
#include <QCryptographicHash>
#include <QDateTime>
#include <QDir>
#include <QDirIterator>

#include <exception>
#include <functional>
#include <queue>
#include <vector>

namespace {

QString Sha256Hex(const QByteArray& bytes)
{
    return QString::fromLatin1(QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex().toUpper());
}

// Fixed notation, so equal times give equal text in the hashed identity: 1741338302.5 becomes
// "1741338302.500000".
QString SixDecimals(double seconds)
{
    return QString::number(seconds, 'f', 6);
}

// The scan's pick: its path and the facts read when it was picked.
struct ScanChoice {
    QString Path;
    Platform::NativeFileFacts Facts;
};

// The names that sort last among those that qualify, at most the cap: the
// program's logs carry their moment in their names, so these are the newest.
// Only names are held while the folder is listed, however many it holds.
QStringList NewestNames(const QString& folder, const QString& applicationName)
{
    // std::greater puts the smallest name on top, which is the one to give up when a later name
    // meets a full queue. With a cap of 2, the names a, c, b leave b and c.
    std::priority_queue<QString, std::vector<QString>, std::greater<>> newest;
    QDirIterator entries(folder, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    while (entries.hasNext()) {
        entries.next();
        const QString name = entries.fileName();
        if (!NativeCrashImport::NameQualifies(name, applicationName)) {
            continue;
        }
        if (newest.size() < size_t(NativeCrashImport::kMaxLogsLookedAt)) {
            newest.push(name);
        } else if (newest.top() < name) {
            newest.pop();
            newest.push(name);
        }
    }
    QStringList names;
    names.reserve(qsizetype(newest.size()));
    for (; !newest.empty(); newest.pop()) {
        names.append(newest.top());
    }
    return names; // oldest first: of two equal times the later one wins
}

// The threshold and the facts' times are seconds since the epoch. Links, aliases, files whose
// alias state is unknown and anything not a regular file are passed over; none is returned when no
// log is recent enough.
std::optional<ScanChoice> NewestLog(const QDir& folder, const QString& applicationName, double threshold)
{
    std::optional<ScanChoice> chosen;
    double best = -1.0;
    for (const QString& name : NewestNames(folder.path(), applicationName)) {
        const QString path = folder.filePath(name);
        // An exception while one log is inspected skips that log only, and the loop goes on with
        // the next.
        try {
            Platform::NativeFileFacts facts;
            if (!Platform::NativeCrashes().ReadFacts(path, facts) || !facts.Regular || facts.SymbolicLink
                || !facts.AliasKnown || facts.Alias) {
                continue;
            }
            // A creation time of 0 counts as missing, and the modification time takes its place.
            const double time = facts.Created != 0 ? facts.Created : facts.Modified;
            // With a threshold of 100, the times 90, 120, 120 and 110 leave the second 120 chosen:
            // 90 is too old, the equal time replaces the first, and 110 is less than the best.
            if (time >= threshold && time >= best) {
                best = time;
                chosen = ScanChoice{path, facts};
            }
        } catch (const std::exception& exception) {
            DebugLogging::LogDebugLine(QStringLiteral("Crash report inspection failed; the original was preserved: ")
                                       + QString::fromUtf8(exception.what()));
        }
    }
    return chosen;
}

// The receipt of the log as it is now, from its facts and its first
// kilobytes: the same log is known again without reading it whole.
std::optional<QString> ReceiptOf(const QString& path, const QString& identity, const Platform::NativeFileFacts& scanned)
{
    QByteArray head;
    Platform::NativeFileFacts opened;
    // The file numbers come back with the bytes, so a head read from another file that has since
    // taken this path is refused.
    if (!Platform::NativeCrashes().ReadHead(path, NativeCrashImport::kReceiptHeadBytes, head, opened)
        || opened.FileSystemNumber != scanned.FileSystemNumber || opened.FileNumber != scanned.FileNumber) {
        return std::nullopt;
    }
    return NativeCrashImport::HeadReceipt(identity, opened.FileSystemNumber, opened.FileNumber, head);
}

// Still the same regular file the scan found.
bool SameFile(const QString& path, const Platform::NativeFileFacts& scanned)
{
    Platform::NativeFileFacts now;
    return Platform::NativeCrashes().ReadFacts(path, now) && now.Regular && !now.SymbolicLink
           && now.FileNumber == scanned.FileNumber && now.FileSystemNumber == scanned.FileSystemNumber;
}

// Tells whether the log was written to since the snapshot, by exact comparison of both times and
// the length. Identity is not tested here, which is why both calls come straight after SameFile.
bool Unchanged(const QString& path, const Platform::NativeFileFacts& snapshot)
{
    Platform::NativeFileFacts now;
    return Platform::NativeCrashes().ReadFacts(path, now) && now.Created == snapshot.Created
           && now.Modified == snapshot.Modified && now.Length == snapshot.Length;
}

// The log's text, its encoding found from a byte-order mark or its content;
// none when it cannot be read or holds more than the cap allows.
std::optional<QString> ReadLogText(const QString& path, const Platform::NativeFileFacts& scanned)
{
    const Platform::SmallFile read = Platform::ReadSmallFile(path, NativeCrashImport::kMaxLogBytes);
    // Only a log over the size cap gets a debug line here; other failures just give no text.
    if (read.Result != Platform::SmallFile::Outcome::Read) {
        if (read.TooLarge) {
            DebugLogging::LogDebugLine(QStringLiteral("The native crash report ") + QFileInfo(path).fileName()
                                       + QStringLiteral(" is larger than 8 MiB and was not imported."));
        }
        return std::nullopt;
    }
    // The file read must be the one the scan found.
    if (qint64(read.Device) != scanned.FileSystemNumber || qint64(read.Inode) != scanned.FileNumber) {
        return std::nullopt;
    }
    QByteArray bytes = read.Bytes;
    QBuffer stream(&bytes);
    stream.open(QIODevice::ReadOnly);
    // Both reads share one stream, so the mark has to be taken before the remainder. The mark then
    // goes to the detection along with the bytes.
    const std::optional<TextEncoding> mark = FileItems::ReadEncodingBits(&stream);
    const EncodedText contents = FileItems::ReadRemainder(&stream, std::nullopt);
    const TextEncoding encoding = FileItems::DetectTextEncoding(contents.Bytes, mark);
    return TextEncodings::Decode(encoding, contents.Bytes);
}

// Imports one log and stores its receipt only after the copy is verified. Apart from a log already
// known, each earlier return leaves the stored receipt as it was, so a later launch can try again.
// Exceptions are left to CrashLogCheck.
void ImportChosen(const ScanChoice& choice)
{
    // 1. The snapshot both stability tests compare with.
    Platform::NativeFileFacts snapshot;
    if (!Platform::NativeCrashes().ReadFacts(choice.Path, snapshot)) {
        return;
    }
    const QString fileName = QFileInfo(choice.Path).fileName();

    // 2. Offered once: known again by its facts and first kilobytes.
    const QString identity = NativeCrashImport::ReportIdentity(fileName, snapshot.Created, snapshot.Modified,
                                                               snapshot.Length);
    // The preference holds a single token, so only the last imported log is remembered.
    const QString previousToken = CorePreferences::GetPrefsStrValue(PreferenceKeys::LastNativeCrashImportToken);
    const std::optional<QString> token = ReceiptOf(choice.Path, identity, choice.Facts);
    // No token means that the head could not be read or that the path now leads to another file.
    if (!token || previousToken == *token) {
        return;
    }

    // 3.-4. The text, then the same file, unchanged.
    const std::optional<QString> text = ReadLogText(choice.Path, choice.Facts);
    // An empty log would give no copy, so it stops here without a receipt.
    if (!text || text->isEmpty()) {
        return;
    }
    if (!SameFile(choice.Path, choice.Facts)) {
        return;
    }
    if (!Unchanged(choice.Path, snapshot)) {
        DebugLogging::LogDebugLine(QStringLiteral(
            "The native crash report is still changing; its original was preserved for the next launch."));
        return;
    }
    // The older receipt covers the whole text, so it can be compared only now that the text is
    // read. Storing the new token lets the next launch stop at the head check above.
    if (previousToken == NativeCrashImport::ReceiptToken(identity, *text)) {
        // Imported by a version that read the whole log for its receipt.
        CorePreferences::SetPrefsValue(PreferenceKeys::LastNativeCrashImportToken, *token);
        return;
    }

    // 6.-7. The copy, verified.
    QFileInfo copy = BugReporter::SaveCrashReportToDisk(*text);
    // Drops cached facts, so that the tests below see the disk. An empty path is how
    // SaveCrashReportToDisk reports that nothing was saved.
    copy.refresh();
    if (copy.filePath().isEmpty() || !copy.exists() || copy.isDir()) {
        return;
    }
    EncodedText copied;
    if (!FileItems::ReadContentsDecoded(copy, copied, std::nullopt, false, false, true, false)) {
        return;
    }
    // Compared as UTF-8, which the store writes, and not with the log's own bytes, which may be in
    // another encoding.
    if (copied.Bytes != text->toUtf8()) {
        DebugLogging::LogDebugLine(QStringLiteral(
            "The crash report copy could not be verified; the original was preserved and will be retried."));
        return;
    }

    // 8.-9. The original did not move or change meanwhile.
    if (!SameFile(choice.Path, choice.Facts)) {
        // The copy already written stays in the store. As no receipt is set, a later launch may
        // make another one.
        return;
    }
    if (!Unchanged(choice.Path, snapshot)) {
        DebugLogging::LogDebugLine(QStringLiteral(
            "The native crash report changed while copying; its original was preserved for the next launch."));
        return;
    }

    // 10. The receipt; without it the log may come again, with a new copy.
    CorePreferences::SetPrefsValue(PreferenceKeys::LastCrashReport, FileReference::Create(copy));
    CorePreferences::SetPrefsValue(PreferenceKeys::LastNativeCrashImportToken, *token);
    const bool synchronized = CorePreferences::SynchronizeDomain(ProductIdentity::BundleIdentifier(), false, true);
    // The token counts only if the preferences were written out and still hold it. Otherwise the
    // earlier token is put back, while the copy stays recorded as the last report and is still
    // offered in this run.
    if (!synchronized || CorePreferences::GetPrefsStrValue(PreferenceKeys::LastNativeCrashImportToken) != *token) {
        CorePreferences::SetPrefsValue(PreferenceKeys::LastNativeCrashImportToken, previousToken);
        DebugLogging::LogDebugLine(QStringLiteral("The imported crash report was saved, but its receipt could not be "
                                                  "persisted; it may be offered again."));
    }

    // 11.
    emit CrashReportRequests::Instance().lastRunReportWanted(*text);
}

} // namespace

namespace NativeCrashImport {

bool NameQualifies(const QString& fileName, const QString& applicationName)
{
    if (!fileName.endsWith(QLatin1String(".ips"), Qt::CaseInsensitive)
        && !fileName.endsWith(QLatin1String(".crash"), Qt::CaseInsensitive)) {
        return false;
    }
    const qsizetype prefix = applicationName.size();
    // There must be room for a separator and a digit, which also keeps both at() calls below in
    // range. For the name "App", "App-2025.ips" has "-" at 3 and "2" at 4 and qualifies;
    // "AppHelper-2025.ips" has "H" at 3 and does not.
    if (fileName.size() < prefix + 2 || !fileName.startsWith(applicationName, Qt::CaseSensitive)) {
        return false;
    }
    const QChar separator = fileName.at(prefix);
    const QChar digit = fileName.at(prefix + 1);
    return (separator == QLatin1Char('-') || separator == QLatin1Char('_')) && digit >= QLatin1Char('0')
           && digit <= QLatin1Char('9');
}

QString ReportIdentity(const QString& fileName, double created, double modified, quint64 length)
{
    // A file name cannot hold U+0000, so the joined fields cannot run into one another.
    const QChar nul(0);
    return fileName + nul + SixDecimals(created) + nul + SixDecimals(modified) + nul + QString::number(length);
}

QString ReceiptToken(const QString& identity, const QString& text)
{
    const QString digest = Sha256Hex(text.toUtf8());
    return Sha256Hex((identity + QChar(0) + digest).toUtf8());
}

// The file numbers and the head tell apart two logs that share name, times and length. A change
// beyond the head shows only through the times or the length in the identity.
QString HeadReceipt(const QString& identity, qint64 fileSystemNumber, qint64 fileNumber, const QByteArray& head)
{
    const QChar nul(0);
    return Sha256Hex(
        (identity + nul + QString::number(fileSystemNumber) + nul + QString::number(fileNumber) + nul + Sha256Hex(head))
            .toUtf8());
}

} // namespace NativeCrashImport

namespace BugReporter {

void CrashLogCheck()
{
    // The receipt is kept in the preferences; without them a log already offered could not be
    // recognised.
    if (!CorePreferences::HasInitialized()) {
        return;
    }
    const QString applicationName = ProductIdentity::Name();
    // With an empty name, NameQualifies would accept a log of any program that starts with a
    // separator and a digit, such as "-1.crash".
    if (applicationName.isEmpty() || !Platform::ServiceSlot<Platform::NativeCrashLogs>::IsInstalled()) {
        return;
    }
    const QString logs = Platform::NativeCrashes().LogsFolder();
    if (logs.isEmpty() || !QFileInfo(logs).isDir()) {
        return;
    }
    const QFileInfo folder = FileItems::GetSubFolderItem(QFileInfo(logs), {QStringLiteral("DiagnosticReports")});
    if (folder.filePath().isEmpty() || !folder.exists() || !folder.isDir()) {
        return;
    }
    const QDateTime threshold = QDateTime::currentDateTime().addDays(-NativeCrashImport::kLookBackDays);
    // The threshold is turned from milliseconds into seconds to match the file facts, keeping the
    // fraction: 1741338302500 becomes 1741338302.5.
    const std::optional<ScanChoice> choice = NewestLog(QDir(folder.filePath()), applicationName,
                                                       double(threshold.toMSecsSinceEpoch()) / 1000.0);
    if (!choice) {
        return;
    }
    // A std::exception from any step of the import ends here with a debug line and does not reach
    // the caller.
    try {
        ImportChosen(*choice);
    } catch (const std::exception& exception) {
        DebugLogging::LogDebugLine(QStringLiteral("Crash report import failed; the original was preserved: ")
                                   + QString::fromUtf8(exception.what()));
    }
}

} // namespace BugReporter
