// Recording a new shortcut in the Keyboard pane, and keeping that pane
// current.
#include "shortcut/MenuShortcutController.h"

#include "core/DebugLog.h"
#include "foundation/DeferredCalls.h"
#include "foundation/PlatformWords.h"
#include "foundation/RuntimeException.h"
#include "platform/GlobalHotKeys.h"
#include "platform/KeyRecorder.h"
#include "shortcut/MenuShortcutControllerState.h"
#include "statusmenu/StatusMenuItem.h"
#include "statusmenu/TrayStatusItem.h"

#include <exception>

namespace MenuShortcutController {

using Detail::S;

namespace {

// One minute on the microsecond clock of Detail::Now: 60000000 / 1000000 = 60 seconds from the
// start of a recording to its deadline.
constexpr double kRecordingMicroseconds = 60000000.0;
constexpr int kWatchMs = 100;
constexpr int kReleaseGuardMs = 50;

// The same codes stand in kKeySymbols as ⎋, ⌫ and ⌦. RecordedEvent treats them as commands only
// when no modifier is held.
constexpr qint64 kEscape = 53;
constexpr qint64 kDelete = 51;
constexpr qint64 kForwardDelete = 117;

struct KeySymbol {
    qint64 KeyCode;
    const char* Display;
};

// DisplayForEvent searches this table before it looks at the typed characters, so a listed key
// gets its symbol whatever text its press carries.
constexpr KeySymbol kKeySymbols[] = {
    {.KeyCode = 36, .Display = "↩"},  {.KeyCode = 48, .Display = "⇥"},  {.KeyCode = 49, .Display = "␣"},
    {.KeyCode = 51, .Display = "⌫"},  {.KeyCode = 53, .Display = "⎋"},  {.KeyCode = 76, .Display = "⌅"},
    {.KeyCode = 115, .Display = "↖"}, {.KeyCode = 116, .Display = "⇞"}, {.KeyCode = 117, .Display = "⌦"},
    {.KeyCode = 119, .Display = "↘"}, {.KeyCode = 121, .Display = "⇟"}, {.KeyCode = 123, .Display = "←"},
    {.KeyCode = 124, .Display = "→"}, {.KeyCode = 125, .Display = "↓"}, {.KeyCode = 126, .Display = "↑"},
};

// Function keys type the characters U+F704 (F1) to U+F726 (F35).
constexpr char32_t kF1 = 63236;
constexpr char32_t kF35 = 63270;

QString KeyNumber(qint64 keyCode)
{
    return QStringLiteral("Key %1").arg(keyCode);
}

} // namespace

namespace Detail {

QString CaptureWatchCall()
{
    return QStringLiteral("MenuShortcutController.CaptureWatch");
}

QString CompleteCaptureCall()
{
    return QStringLiteral("MenuShortcutController.CompleteCapture");
}

QString ReleaseGuardCall()
{
    return QStringLiteral("MenuShortcutController.ReleaseGuard");
}

QString NotifyKeyboardCall()
{
    return QStringLiteral("MenuShortcutController.NotifyKeyboard");
}

} // namespace Detail

// Works as a toggle: a call during a recording cancels it and returns false. True means that a new
// recording has begun; after a failure the old selection is still in KeyCode and Modifiers, ready
// to be registered again.
bool BeginRecording(QWidget* window)
{
    if (S().Recording) {
        CancelRecording();
        return false;
    }
    if (!S().Initialized || S().Closing || !window) {
        return false;
    }
    S().LastError.clear();
    S().PopupPending = false;
    DeferredCalls::Cancel(Detail::OpenRequestedMenuCall());
    if (TrayStatusItem* item = StatusMenuItem::eStatusItem()) {
        item->CancelMenuRequests();
    }
    // The current shortcut has to let go before the recorder listens, so that its own combination
    // can be pressed and recorded again. If it cannot be closed, HotKey keeps its object and no
    // recording starts.
    if (!CloseRegistration(S().HotKey.get())) {
        SetError(QStringLiteral("Your current shortcut could not be paused. Try recording again."));
        return false;
    }
    S().HotKey.reset();
    bool installed = false;
    try {
        // Takes the top-level window, because RecordedEvent compares it with the window of each
        // key press and CaptureWatch asks whether it is active.
        S().RecorderWindow = window->window();
        S().Recorder = std::make_unique<ShortcutKeyMonitor>();
        QString error;
        installed = S().Recorder->addLocalMonitorForEventsMatchingMask(ShortcutKeyMonitor::kKeyDownMask, error);
        if (!installed && !error.isEmpty()) {
            DebugLogging::LogDebugLine(QStringLiteral("Vantrel could not begin shortcut recording: ") + error);
        }
    } catch (const std::exception& exception) {
        DebugLogging::LogDebugLine(QStringLiteral("Vantrel could not begin shortcut recording: ")
                                   + QString::fromUtf8(exception.what()));
        installed = false;
    }
    // RecorderWindow is a weak pointer, so it is checked along with the monitor. The error is set
    // before RestoreRegistration, which may report a failure of its own afterwards.
    if (!installed || !S().RecorderWindow) {
        S().Recorder.reset();
        S().RecorderWindow = nullptr;
        SetError(QStringLiteral(
            "Shortcut recording could not start. Your previous shortcut has been restored if available."));
        RestoreRegistration();
        return false;
    }
    S().Recording = true;
    Detail::TellPopupBlock();
    S().CaptureQueued = false;
    S().PendingAction.clear();
    S().PendingError.clear();
    S().CaptureDeadline = Detail::Now() + kRecordingMicroseconds;
    // Stays set for the whole recording. StopCapture starts the release guard, and
    // ReleaseGuardTick clears the flag once the modifiers are up.
    S().AwaitingRelease = true;
    DeferredCalls::CallLater(Detail::CaptureWatchCall(), kWatchMs, [] { CaptureWatch(); });
    StateChanged();
    return true;
}

// Polls every kWatchMs by queueing itself again. The recording is cancelled when its window is
// gone or no longer active, or when the deadline is reached; the chain ends by itself once
// Recording is false.
void CaptureWatch()
{
    if (!S().Recording) {
        return;
    }
    QWidget* window = S().RecorderWindow.data();
    const bool mayGoOn = window && window->isActiveWindow();
    if (!mayGoOn || Detail::Now() >= S().CaptureDeadline) {
        CancelRecording();
        return;
    }
    DeferredCalls::CallLater(Detail::CaptureWatchCall(), kWatchMs, [] { CaptureWatch(); });
}

// Returns true when the press belongs to the recording and should not reach its window, and false
// to let it pass. It only fills the Pending fields; CompleteCapture acts on them later.
bool RecordedEvent(const Platform::KeyPress& event)
{
    if (!S().Recording) {
        return false;
    }
    if (!S().RecorderWindow || event.Window.data() != S().RecorderWindow.data()) {
        return false;
    }
    // Swallows repeats of a held key, and any press that follows an accepted one, so the Pending
    // fields cannot change before CompleteCapture reads them.
    if (S().CaptureQueued || event.IsRepeat) {
        return true;
    }
    try {
        const qint64 mask = ShortcutModifierMask(event);
        S().PendingAction = QStringLiteral("record");
        S().PendingError.clear();
        // Negative codes mean "no shortcut" in this module, so such a press must not be stored as
        // a selection. The handler below turns the exception into a cancel with a message.
        if (event.KeyCode < 0) {
            throw RuntimeException(QStringLiteral("the key has no key code"));
        }
        if (event.KeyCode == kEscape && mask == 0) {
            S().PendingAction = QStringLiteral("cancel");
        } else if ((event.KeyCode == kDelete || event.KeyCode == kForwardDelete) && mask == 0) {
            S().PendingAction = QStringLiteral("clear");
        } else {
            S().PendingCode = event.KeyCode;
            S().PendingMask = mask;
            S().PendingDisplay = DisplayForEvent(event);
            // Leaves before anything is queued: the recording stays open and the user can try
            // another combination until the deadline.
            if (!IsValidSelection(S().PendingCode, S().PendingMask, S().PendingDisplay)) {
                SetError(QStringLiteral("Include ") + PlatformWords::ShortcutModifiers()
                         + QStringLiteral(" with a key, or press Escape to cancel."));
                return true;
            }
        }
    } catch (const std::exception& exception) {
        S().PendingAction = QStringLiteral("cancel");
        S().PendingError = QStringLiteral("That key could not be recorded.");
        DebugLogging::LogDebugLine(QStringLiteral("Vantrel shortcut recording failed: ")
                                   + QString::fromUtf8(exception.what()));
    }
    // CompleteCapture destroys the monitor whose callback is running right now, so it has to wait
    // until this function has returned.
    S().CaptureQueued = true;
    DeferredCalls::CallLater(Detail::CompleteCaptureCall(), 1, [] { CompleteCapture(); });
    return true;
}

// Drops every modifier bit but these four, so a mask of 0 means that none of them is held,
// whatever other bits the event carries.
qint64 ShortcutModifierMask(const Platform::KeyPress& event)
{
    return event.Modifiers
           & (Platform::HotKeyModifier::Command | Platform::HotKeyModifier::Shift | Platform::HotKeyModifier::Option
              | Platform::HotKeyModifier::Control);
}

// Tries the symbol table, then the typed characters, then the characters without modifiers, and
// falls back on the key number. Code 36 gives "↩" even though its press may carry text.
QString DisplayForEvent(const Platform::KeyPress& event)
{
    for (const KeySymbol& symbol : kKeySymbols) {
        if (symbol.KeyCode == event.KeyCode) {
            return QString::fromUtf8(symbol.Display);
        }
    }
    QString characters = event.Characters;
    if (characters.isEmpty()) {
        characters = event.CharactersIgnoringModifiers;
    }
    if (characters.isEmpty()) {
        return KeyNumber(event.KeyCode);
    }
    const char32_t first = characters.toUcs4().value(0);
    // kF1 - 1 is 63235, so 63236 gives F1 and 63270 gives F35.
    if (first >= kF1 && first <= kF35) {
        return QStringLiteral("F%1").arg(first - (kF1 - 1));
    }
    // Leaves out control characters, 127 (delete) and everything from 63232 up, none of which
    // makes a readable label. Only the first character is tested, but the whole text is put in
    // upper case: "a" (97) is shown as "A".
    if (first >= 32 && first <= 63231 && first != 127) {
        return characters.toUpper();
    }
    return KeyNumber(event.KeyCode);
}

// Carries out the action that RecordedEvent chose. The guard makes a late call harmless after the
// recording has been stopped.
void CompleteCapture()
{
    if (!S().Recording || !S().CaptureQueued) {
        return;
    }
    const QString action = S().PendingAction;
    const QString pendingError = S().PendingError;
    if (action == QLatin1String("cancel")) {
        S().LastError.clear();
    }
    // Does not restore the old shortcut yet, since a successful "record" or "clear" replaces it
    // and would only have to release it again.
    StopCapture(false);
    bool takenOver = false;
    if (action == QLatin1String("record")) {
        takenOver = ConfigurePhysical(S().PendingCode, S().PendingMask, S().PendingDisplay);
    } else if (action == QLatin1String("clear")) {
        takenOver = ConfigurePhysical(-1, 0, QString());
    }
    // A cancel and a failed change both arrive here with HotKey empty, so the selection still held
    // in KeyCode and Modifiers is registered again.
    if (!takenOver) {
        RestoreRegistration();
    }
    if (!pendingError.isEmpty()) {
        // The restoration above may have left an error as well; both sentences are then shown, the
        // capture error first.
        SetError(S().LastError.isEmpty() ? pendingError : pendingError + QLatin1Char(' ') + S().LastError);
    }
    StateChanged();
}

// Ends the capture without touching the selection. Callers pass false when they register a
// shortcut themselves afterwards or are shutting down.
void StopCapture(bool restore)
{
    S().Recording = false;
    Detail::TellPopupBlock();
    S().CaptureQueued = false;
    // Both steps belong to this recording; left in the queue, they could act on one begun right
    // after it.
    DeferredCalls::Cancel(Detail::CaptureWatchCall());
    DeferredCalls::Cancel(Detail::CompleteCaptureCall());
    try {
        S().Recorder.reset();
    } catch (const std::exception& exception) {
        DebugLogging::LogDebugLine(QStringLiteral("Vantrel could not release its local shortcut recorder: ")
                                   + QString::fromUtf8(exception.what()));
    }
    S().RecorderWindow = nullptr;
    if (restore && !S().Closing) {
        RestoreRegistration();
    }
    if (!S().Closing) {
        DeferredCalls::CallLater(Detail::ReleaseGuardCall(), kReleaseGuardMs, [] { ReleaseGuardTick(); });
    }
}

// Does nothing when no capture is under way, so the sleep watcher and a preferences reload can
// call it at any time. Otherwise the old shortcut is registered again.
void CancelRecording()
{
    if (!S().Recording && !S().Recorder) {
        return;
    }
    S().LastError.clear();
    StopCapture(true);
    StateChanged();
}

// Looks every kReleaseGuardMs whether the modifiers from the recording are still held. If they
// cannot be read, AwaitingRelease is cleared at once, so it does not stay set for good. A new
// recording ends the chain and sets the flag itself.
void ReleaseGuardTick()
{
    if (S().Closing || S().Recording) {
        return;
    }
    int held = 0;
    QString error;
    if (!Platform::HotKeys().HeldModifiers(held, error)) {
        DebugLogging::LogDebugLine(QStringLiteral("Vantrel could not check released shortcut modifiers: ") + error);
        S().AwaitingRelease = false;
        return;
    }
    // Wrapped in a KeyPress so that ShortcutModifierMask applies the same four-modifier filter as
    // during the recording.
    Platform::KeyPress now;
    now.Modifiers = held;
    if (ShortcutModifierMask(now) == 0) {
        S().AwaitingRelease = false;
    } else {
        DeferredCalls::CallLater(Detail::ReleaseGuardCall(), kReleaseGuardMs, [] { ReleaseGuardTick(); });
    }
}

// ---- The Keyboard pane -----------------------------------------------------------

void ObserveKeyboardWindow(QWidget* window, std::function<void()> changed)
{
    if (!window || S().Closing) {
        return;
    }
    S().KeyboardWindow = window;
    S().KeyboardWindowChanged = std::move(changed);
    // Kept beside the weak pointer, which turns null by itself when the window is destroyed; the
    // flag then shows that there is still a registration to drop.
    S().HasKeyboardWindow = true;
    QueueKeyboardRefresh();
}

void ForgetKeyboardWindow(QWidget* window)
{
    if (!S().HasKeyboardWindow) {
        return;
    }
    // A window that has since been replaced by another must not remove its successor. A pointer
    // that is already null counts as a match and is tidied up.
    if (!S().KeyboardWindow || S().KeyboardWindow.data() == window) {
        DeferredCalls::Cancel(Detail::NotifyKeyboardCall());
        S().KeyboardWindow = nullptr;
        S().KeyboardWindowChanged = nullptr;
        S().HasKeyboardWindow = false;
    }
}

void QueueKeyboardRefresh()
{
    if (S().Closing || !S().HasKeyboardWindow) {
        return;
    }
    if (!S().KeyboardWindow) {
        S().HasKeyboardWindow = false;
        return;
    }
    DeferredCalls::CallLater(Detail::NotifyKeyboardCall(), 1, [] { NotifyKeyboardWindow(); });
}

// Checks everything again, because shutdown or the end of the window may come between the queueing
// and this call.
void NotifyKeyboardWindow()
{
    if (S().Closing || !S().HasKeyboardWindow) {
        return;
    }
    if (!S().KeyboardWindow) {
        S().HasKeyboardWindow = false;
        return;
    }
    if (S().KeyboardWindowChanged) {
        // A copy: the window may let go of the controller while it refreshes.
        const std::function<void()> changed = S().KeyboardWindowChanged;
        changed();
    }
}

} // namespace MenuShortcutController
