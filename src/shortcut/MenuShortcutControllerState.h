#pragma once

#include "shortcut/HotKeyRegistration.h"
#include "shortcut/ShortcutKeyMonitor.h"
#include "shortcut/ShortcutSleepWatcher.h"

#include <QPointer>
#include <QString>
#include <QWidget>

#include <functional>
#include <memory>

// The module state of MenuShortcutController, shared by its source files.
namespace MenuShortcutController::Detail {

struct State {
    bool Loaded = false;
    bool Initialized = false;
    bool Closing = false;
    bool PreserveStoredConfig = false;
    qint64 KeyCode = -1;
    qint64 Modifiers = 0;
    QString Display;
    QString LastError;
    std::unique_ptr<HotKeyRegistration> HotKey;
    bool PopupPending = false;
    bool ReportedModalError = false;
    bool Recording = false;
    bool CaptureQueued = false;
    double CaptureDeadline = 0;
    std::unique_ptr<ShortcutKeyMonitor> Recorder;
    QPointer<QWidget> RecorderWindow;
    qint64 PendingCode = -1;
    qint64 PendingMask = 0;
    QString PendingDisplay;
    QString PendingAction;
    QString PendingError;
    bool AwaitingRelease = false;
    std::unique_ptr<ShortcutSleepWatcher> SleepObserver;
    // Weak: the module never keeps the window alive.
    QPointer<QWidget> KeyboardWindow;
    std::function<void()> KeyboardWindowChanged;
    bool HasKeyboardWindow = false;
};

State& S();

// Tells the status menu whether the shortcut holds it shut
// (NativePopupIsBlocked). Called at every change of Closing or Recording.
void TellPopupBlock();

// The deferred steps, each cancelled by name.
QString OpenRequestedMenuCall();
QString CaptureWatchCall();
QString CompleteCaptureCall();
QString ReleaseGuardCall();
QString NotifyKeyboardCall();

// The microsecond clock of the recording deadline; a test may put its own
// in place.
double Now();
std::function<double()>& Clock();

} // namespace MenuShortcutController::Detail
