/*
 * Prepares for a crash at launch and turns one into a text report. Initialize allocates the
 * reserve and installs the signal handler; CurrentCrashException copies the exception in flight
 * into a plain record. HandleCrash joins such a record, or just a kind, with stacks and an
 * attached file, then logs the text, marks the run in the preferences, saves the report and emits
 * the request for the form. A shared flag lets only its first call through.
 */
#include "diagnostics/BugReporter.h"

#include "core/CorePreferences.h"
#include "core/DebugLog.h"
#include "diagnostics/BugReporterState.h"
#include "diagnostics/CrashReportFiles.h"
#include "diagnostics/CrashReportRequests.h"
#include "files/CorePreferencesSmartFile.h"
#include "files/FileItems.h"
#include "foundation/RuntimeException.h"
#include "platform/NativeCrashLogs.h"

#include <QCoreApplication>
#include <QTimer>

#include <cxxabi.h>

#include <cstdlib>
#include <exception>
#include <memory>
#include <stdexcept>
#include <system_error>
#include <typeinfo>

namespace {

constexpr size_t kReserveBytes = 1048576;

QString DemangledName(const std::type_info* type)
{
    if (!type) {
        return QStringLiteral("unknown exception");
    }
    int status = 0;
    char* name = abi::__cxa_demangle(type->name(), nullptr, nullptr, &status);
    const QString text = QString::fromUtf8(status == 0 && name ? name : type->name());
    // The demangler allocates its result with malloc, so it is released with free, which also
    // accepts the null of a failed call.
    std::free(name);
    return text;
}

} // namespace

namespace BugReporter::Detail {

std::unique_ptr<char[]> gReserve;
bool gCrashHandled = false;

} // namespace BugReporter::Detail

namespace BugReporter {

using namespace Detail;

std::optional<CrashException> CurrentCrashException()
{
    const std::exception_ptr current = std::current_exception();
    if (!current) {
        return std::nullopt;
    }
    CrashException info;
    try {
        // An exception_ptr gives no access to its object, so the exception is thrown again to be
        // caught by type. The order matters: system_error is a std::exception too, and the general
        // handler placed first would lose its error number.
        std::rethrow_exception(current);
    } catch (const RuntimeException& exception) {
        info.TypeName = DemangledName(&typeid(exception));
        info.Message = exception.Message();
        info.ErrorNumber = exception.ErrorNumber();
    } catch (const std::system_error& exception) {
        info.TypeName = DemangledName(&typeid(exception));
        info.Message = QString::fromUtf8(exception.what());
        info.ErrorNumber = exception.code().value();
    } catch (const std::exception& exception) {
        info.TypeName = DemangledName(&typeid(exception));
        info.Message = QString::fromUtf8(exception.what());
    } catch (...) {
        // A thrown int, for example, lands here: it has no message to read, but the C++ runtime
        // still knows its type.
        info.TypeName = DemangledName(abi::__cxa_current_exception_type());
    }
    return info;
}

void Initialize()
{
    // The reserve also marks that set-up was done. HandleCrash releases it, so a call after that
    // would run the set-up again.
    if (!gReserve) {
        // Left unwritten, so the pages are only promised, not resident: the
        // reserve is address space to give back, not memory held all day.
        gReserve.reset(new char[kReserveBytes]);
        if (Platform::ServiceSlot<Platform::NativeCrashLogs>::IsInstalled()) {
            Platform::NativeCrashes().InstallFatalSignalHandler();
        }
        RaiseTestException();
    }
}

void RaiseTestException()
{
    // End-to-end runs crash the real program through its own event loop:
    // an exception no handler catches, as a fault in any event would raise.
    const QString message = qEnvironmentVariable(kTestExceptionVariable);
    // The timer needs an application object to deliver the event, so the variable has an effect
    // only if that object exists before Initialize runs.
    if (!message.isEmpty() && QCoreApplication::instance()) {
        QTimer::singleShot(kTestExceptionDelayMs, QCoreApplication::instance(),
                           [message] { throw std::runtime_error(message.toStdString()); });
    }
}

QString GetExceptionName(const CrashException& exception)
{
    return exception.TypeName;
}

QString Log(const QString& line)
{
    DebugLogging::LogDebugLine(line);
    return line;
}

void HandleCrash(const QString& kind, const std::optional<CrashException>& exception, const QFileInfo& attachedFile,
                 const QString& extraDetails)
{
    if (gCrashHandled) {
        return;
    }
    QStringList lines;
    // Set before the work below, so a crash raised while this one is being reported returns at the
    // check above instead of starting a second report.
    gCrashHandled = true;

    const bool haveNativeStack = Platform::ServiceSlot<Platform::NativeCrashLogs>::IsInstalled();
    // Without an exception, the stack is the handler's own.
    const QStringList exceptionStack = exception         ? exception->Stack
                                       : haveNativeStack ? Platform::NativeCrashes().CurrentCallStack()
                                                         : QStringList();

    // What ties the report to one build, as the native crash logs say it.
    const QString version = QCoreApplication::applicationVersion();
    lines.append(QStringLiteral("Version: ") + (version.isEmpty() ? QStringLiteral("unknown") : version));
    lines.append(QStringLiteral("Build ID: ")
                 + (haveNativeStack ? Platform::NativeCrashes().ProgramBuildID() : QStringLiteral("none")));
    lines.append(QStringLiteral("------> Exception Stack: Begin <------"));
    if (exception) {
        // Lines passed through Log reach the debug log at once, before the attached file is read;
        // the complete text follows there later.
        lines.append(Log(QStringLiteral("Exception Type: ") + GetExceptionName(*exception)));
        lines.append(Log(QStringLiteral("Message: ") + exception->Message));
        lines.append(Log(QStringLiteral("Error Number: ") + QString::number(exception->ErrorNumber)));
    } else {
        lines.append(Log(QStringLiteral("Exception Type: ") + kind));
    }
    lines.append(Log(QString()));
    // An exception that recorded no stack adds nothing here; the native stack below is written
    // regardless of it.
    lines.append(exceptionStack);
    lines.append(QStringLiteral("------> Exception Stack: End <------"));
    lines.append(Log(QString()));

    lines.append(QStringLiteral("------> Native Stack: Begin <------"));
    if (haveNativeStack) {
        // Taken inside the handler, so it shows how control reached HandleCrash, which need not be
        // where the exception was thrown.
        lines.append(Platform::NativeCrashes().CurrentCallStack());
    }
    lines.append(QStringLiteral("------> Native Stack: End <------"));

    // A default-constructed QFileInfo has an empty path and stands for no attachment. If the file
    // cannot be read, its name still stays in the report.
    if (!attachedFile.filePath().isEmpty()) {
        lines.append(QStringLiteral("Crash Report: ") + attachedFile.fileName());
        QString content;
        if (FileItems::ReadContentsDecoded(attachedFile, content, std::nullopt, false, true)) {
            lines.append(content.split(QLatin1Char('\n')));
        }
    }
    if (!extraDetails.isEmpty()) {
        lines.append(Log(QString()));
        lines.append(Log(QStringLiteral("------> Extra Details <------")));
        lines.append(Log(extraDetails));
    }

    // Given back before the join, the log entry and the file, which need memory for the whole text
    // once more.
    gReserve.reset();
    const QString text = lines.join(QLatin1Char('\n'));
    DebugLogging::LogDebugLine(text);

    // Marked before the report is saved, so the next launch can learn of the crash even if no file
    // could be written.
    CorePreferences::SetPrefsValue(PreferenceKeys::GlobalCrashedLastRun, true);
    const QFileInfo saved = SaveCrashReportToDisk(text);
    // Without a saved file, LastCrashReport keeps the value it had.
    if (!saved.filePath().isEmpty()) {
        CorePreferences::SetPrefsValue(PreferenceKeys::LastCrashReport, FileReference::Create(saved));
    }

    // Comes last because a directly connected slot runs inside the emit and can hold it until the
    // form closes; by then the report is logged and the attempt to save it is over.
    emit CrashReportRequests::Instance().crashReportWanted(text);
}

} // namespace BugReporter
