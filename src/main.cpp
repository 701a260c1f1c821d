#include "app/App.h"
#include "app/MenuBarMain.h"
#include "app/ProgramEntry.h"
#include "core/DebugLog.h"
#include "platform/Backends.h"
#include "platform/CrashExit.h"
#include "platform/NativeCrashLogs.h"

#include <QThread>

#include <exception>

namespace {

// An exception outside every event handler, or on another thread, ends the
// program as one inside them does: children stopped, exit code 1.
[[noreturn]] void Terminated()
{
    QString message = QStringLiteral("an exception of unknown kind");
    if (const std::exception_ptr current = std::current_exception()) {
        try {
            std::rethrow_exception(current);
        } catch (const std::exception& exception) {
            message = QString::fromUtf8(exception.what());
        } catch (...) {
        }
    }
    App* app = App::Instance();
    if (app && QThread::currentThread() == app->thread()) {
        app->Event_UnhandledException(QStringLiteral("RuntimeException"), message);
    } else {
        // No window can open from here: the next start imports the log.
        DebugLogging::LogDebugLine(QStringLiteral("Vantrel crashed: RuntimeException: ") + message);
        Platform::NativeCrashes().WriteCrashLog(QStringLiteral("Exception Type: RuntimeException\nMessage: ")
                                                + message);
    }
    Platform::Crash().StopChildTools();
    Platform::Crash().ExitNow(1);
    std::_Exit(1);
}

} // namespace

int main(int argc, char** argv)
{
    // --help, --version and a wrong option are answered without a display,
    // and before a running copy could be asked to show itself.
    if (const std::optional<int> answered = ProgramEntry::AnswerCommandLine(argc, argv)) {
        return *answered;
    }
    Platform::CatchQuitSignalsEarly();
    Platform::ProbeBusesEarly();
    App app(argc, argv);
    Platform::InstallLinuxBackends();
    std::set_terminate(Terminated);
    int code = 0;
    try {
        ProgramEntry::EarlyStartup();
        // The opening runs before the loop: the loop's start introduces the
        // program to screen readers, which waits on the session bus, and the
        // icon need not wait for that.
        app.Event_Opening();
        code = app.exec();
    } catch (const std::exception& exception) {
        app.Event_UnhandledException(QStringLiteral("RuntimeException"), QString::fromUtf8(exception.what()));
        code = 1;
    }
    code = ProgramEntry::FinishRun(code);
    MenuBarMain::Destroy();
    return code;
}
