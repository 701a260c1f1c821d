#pragma once

#include "controls/MenuCommand.h"

#include <QApplication>
#include <QDateTime>
#include <QHash>
#include <QPointer>
#include <QString>

#include <functional>
#include <memory>

class ApplicationEntry;
class ToolbarController;
class MenuConfigurationDocument;
class WindowBase;
class ProcessEntry;

namespace Platform {
enum class QuitSignal;
} // namespace Platform

enum class StatusMenuProgramCommand;

namespace AppTesting {
void Reset();
int RunPendingCalls();
int PendingCallDelay(const QString& operation);
} // namespace AppTesting

// The one application object: it runs the start-up sequence, answers the
// application-level menu commands, opens the program's main windows, passes
// reloaded preferences and appearance changes on, and brings the program
// down in order from every quit source. Main thread only.
class App : public QApplication {
    Q_OBJECT
public:
    App(int& argc, char** argv);
    ~App() override;

    // The running application object; null before it is made.
    static App* Instance();

    // The short version, "1.0".
    QString Version() const { return ShortVersion; }

    // ---- Version data ---------------------------------------------------------
    int MajorVersion = 0;
    int MinorVersion = 0;
    int BugVersion = 0;
    int NonReleaseVersion = 0;
    int StageCode = 0;
    QString LongVersion;
    QString ShortVersion;
    QString PackageInfo;
    void SetVersionData(int major, int minor, int bug, int nonRelease, int stageCode, const QString& longVersion,
                        const QString& shortVersion, const QString& packageInfo);

    // The version data of VantrelVersion.h.
    void SetBuildVersionData();

    // The moment the program was built, in local time; a new object at
    // every call.
    static QDateTime BuildDateTime();

    // Set only when a start-up step failed, just before the program quits;
    // no part of the quit then saves the preferences.
    bool QuitWithoutSaving = false;
    // The code the program exits with when its event loop ends.
    int ExitCode() const { return mExitCode; }
    // A start that failed before the program could work (no tray for its
    // icon) exits with this code, for the session or script that ran it.
    static constexpr int kFailedStartExitCode = 1;

    // ---- Events -----------------------------------------------------------------
    // The start-up sequence; run once the event loop turns.
    void Event_Opening();
    // The quit check of every quit request: true cancels this quit.
    bool Event_CancelClosing();
    // The closing steps of a quit that went on.
    void Event_Closing();
    // A second launch of the program asked this running one, through the
    // single-instance channel, to show itself. True when handled.
    bool Event_SecondLaunch();
    // An exception that nothing caught: a crash record, then exit code 1.
    bool Event_UnhandledException(const QString& kind, const QString& message);
    // The desktop switched between light and dark.
    void Event_AppearanceChanged();
    // The enabling pass at every opening of the menu bar.
    void Event_MenuBarSelected();

    // ---- Application menu handlers ----------------------------------------------
    bool EditPreferences_Action();
    bool HelpAbout_Action();
    bool HelpCheckforUpdates_Action();
    bool HelpHelp_Action();
    bool WindowBringAlltoFront_Action();
    bool HelpReportaBug_Action();
    bool HelpReleaseNotes_Action();
    bool Quit_Action();
    bool HelpDebugLog_Action();
    bool WindowShowProcesses_Action();
    bool WindowShowMenuItems_Action();
    bool FileImportConfiguration_Action();

    // ---- Operations -----------------------------------------------------------------
    // The preferences-loaded broadcast; nothing before start-up has completed.
    void EventLoadedPrefs();
    // Shuts the program's modules down in order; only the closing steps call it.
    void PerformAlmostQuit();
    void ConfigureToolbarAppearance(ToolbarController* toolbar);
    // Symbol images on the main-menu items.
    void ApplyMenuSymbols();
    void ShowApplications();
    void ShowSampleActivity(const std::shared_ptr<ApplicationEntry>& entry);
    // The status menu's own commands (Settings…, About, Quit, …).
    static void RunStatusMenuCommand(StatusMenuProgramCommand command, const std::shared_ptr<ApplicationEntry>& entry);
    // Retries a quit that was held back while a sample ran.
    void CompleteDiagnosticShutdown();
    void ShowImportConfiguration(const std::shared_ptr<MenuConfigurationDocument>& document, const QString& message);
    void ShowApplicationInfo(const std::shared_ptr<ApplicationEntry>& entry);
    void ShowProcessWindow();
    void ShowProcessInfo(const std::shared_ptr<ProcessEntry>& entry);
    void ShowProcessApplicationInfo(const std::shared_ptr<ProcessEntry>& entry);
    void ShowWelcomeAtStartup();
    void ShowWelcome();
    void ShowProcessSample(const std::shared_ptr<ProcessEntry>& entry);

    // ---- Quitting ---------------------------------------------------------------------
    // The program's own quit request: the quit check, then, unless it holds
    // the quit back, the closing steps and the end of the event loop with the
    // code.
    void Quit(int exitCode = 0);
    // A quit that no running sample holds back (the system or the session
    // ends the program).
    void QuitUnheld(int exitCode = 0);
    // The closing steps have begun.
    bool IsClosing() const { return mClosing; }
    // Starts taking quit requests from signals and the session, and
    // appearance changes from the desktop.
    void WatchSystem();
    void StopWatchingSystem();

    // ---- Menu commands ---------------------------------------------------------------
    void AddMenuHandler(MenuCommand command, std::function<bool()> handler);
    // Runs the handler of the command; false when there is none or it passes
    // the command on.
    bool HandleMenuCommand(MenuCommand command);

    // ---- One-shot deferred calls of the operations, by name ---------------------------
    // The application object's own calls of DeferredCalls; replaces a pending
    // call of the same operation.
    void CallLater(const QString& operation, int ms);
    void CancelCallLater(const QString& operation);

protected:
    bool event(QEvent* event) override;
    bool notify(QObject* receiver, QEvent* event) override;

private:
    friend void AppTesting::Reset();
    friend int AppTesting::RunPendingCalls();
    friend int AppTesting::PendingCallDelay(const QString& operation);

    void AppInitFailed(const QString& message);
    // The opening's steps up to the wait for the tray.
    void RunOpeningSteps();
    // The start-up steps from the tray on.
    void OpeningWithTray();
    void OnQuitSignal(Platform::QuitSignal signal);
    // The display is gone and the toolkit ends the process next (exit code
    // 1): what waits to be saved is written first.
    void OnDisplayLost();
    // The questions of a quit the user asked for: each window's unsent
    // text, front to back; false once one keeps its text.
    bool WindowsLetQuitGoOn();
    // The quit waits for the answer of the window's own close question.
    void WaitForTextQuestion(WindowBase* window);
    // The quit's save. For the user's quit a failure asks whether to try
    // again, quit all the same or keep running; false keeps it running.
    // Otherwise a failure is logged and the quit goes on. With the windows
    // open, what they keep as they close is written first.
    bool SavedOrLetGo(bool userQuit, bool windowsOpen);
    // The quit request as the framework runs it; false when it was cancelled.
    bool RunQuitRequest();
    void RunDeferred(const QString& operation);
    void WalkWindowsForPreferences();
    void WalkWindowsForAppearance();

    bool mQuitAfterDiagnostics = false;
    double mDiagnosticQuitDeadline = 0.0;
    bool mAllowExitAfterDiagnosticGrace = false;

    bool mQuitUnheld = false;
    // A question of the quit is on screen; it answers a further request too.
    bool mAskingBeforeQuit = false;
    // The window whose close question the quit waits for.
    QPointer<WindowBase> mQuitWaitsOn;
    bool mSessionEnding = false;
    bool mClosing = false;
    int mExitCode = 0;

    QHash<MenuCommand, std::function<bool()>> mMenuHandlers;
};
