#pragma once

#include <QString>
#include <QVariant>
#include <QVariantMap>

#include <functional>
#include <memory>

class HotKeyRegistration;
class QWidget;

namespace Platform {
struct KeyPress;
}

// The one system-wide shortcut that opens the status menu: the current
// combination, its record "MenuShortcut" in the preferences, its
// registration with the desktop, the menu request when it is let go, and
// its recording in the Keyboard pane. A combination is a key code (the
// stored US-keyboard numbering, -1 for none), a modifier mask (256 Command,
// 512 Shift, 2048 Option, 4096 Control) and the key's display text. Every
// failure leaves one sentence in mLastError, which the Keyboard pane shows
// through StatusText. Main thread only.
namespace MenuShortcutController {

// ---- The combination and its record ------------------------------------------

// One of the 16 combinations of the four modifier bits.
bool IsAllowedMask(qint64 mask);
// A combination that can be stored: -1 with mask 0 and no text for none;
// otherwise a key that is no modifier key itself, with Super, Alt or
// Ctrl, and a display text of 1 to 64 printable characters.
bool IsValidSelection(qint64 keyCode, qint64 mask, const QString& display);
bool HasFlag(qint64 value, qint64 flag);
// The modifier keys of the mask as the desktop spells them, Control first
// and Command last, each followed by "+".
QString ModifierTitle(qint64 mask);
// The caption of the shortcut button: "Set Shortcut…" or the combination.
QString ShortcutTitle();
// The sentence under the shortcut button.
QString StatusText();
bool IsRecording();

// A whole number of any numeric kind within the bounds; result untouched
// otherwise.
bool ReadWholeNumber(const QVariant& value, qint64 minimum, qint64 maximum, qint64& result);
// Checks one stored record; the results may be partly written on false.
bool ReadStoredRecord(const QVariant& record, qint64& keyCode, qint64& mask, QString& display);
// The stored combination; none when the key is absent, false when the
// stored value cannot be used.
bool ReadPreferenceSelection(qint64& keyCode, qint64& mask, QString& display);
// Stores the combination; a failed store puts the previous value back.
bool WriteRecord(qint64 keyCode, qint64 mask, const QString& display);
// Writes the previous raw value back, or removes the key when there was
// none; a failure is only logged.
void RestoreStoredRecord(const QVariant& previous);

// The program's preference load and save.
void Load();
void Save();

void SetError(const QString& sentence);
// Asks the Keyboard pane to refresh.
void StateChanged();

// ---- Registration and lifecycle -------------------------------------------------

void Initialize();
void Shutdown();
// Registers one combination; null when the desktop refuses it, with the
// sentence in mLastError.
std::unique_ptr<HotKeyRegistration> CreateRegistration(qint64 keyCode, qint64 mask);
bool CloseRegistration(HotKeyRegistration* registration);
// Registers the current combination when none is live.
void RestoreRegistration();
// Takes over a new combination: registers it, stores it, then lets the old
// one go.
bool ConfigurePhysical(qint64 keyCode, qint64 mask, const QString& display);
void ReconcileAfterPreferencesReload();
bool CanClearShortcut();
bool ClearShortcut();

// ---- Opening the menu -------------------------------------------------------------

void KeyReleased(HotKeyRegistration* registration);
void OpenRequestedMenu();
bool CanRequestMenu();
// A modal window or a window-modal sheet of the program is up; true also
// when that cannot be told.
bool ModalInteractionActive();
// The shortcut holds the status menu shut, clicks included: while quitting
// or recording a new shortcut. The status menu is told at every change; it
// also stays shut while a modal window is up.
bool NativePopupIsBlocked();

// ---- Recording ------------------------------------------------------------------------

bool BeginRecording(QWidget* window);
void CancelRecording();
void StopCapture(bool restore);
void CaptureWatch();
// Looks at one key press of the program; true keeps it from its window.
bool RecordedEvent(const Platform::KeyPress& event);
qint64 ShortcutModifierMask(const Platform::KeyPress& event);
QString DisplayForEvent(const Platform::KeyPress& event);
void CompleteCapture();
void ReleaseGuardTick();
// The window that shows the shortcut's state; changed() runs, later and once
// for a burst, after each change while the window lives.
void ObserveKeyboardWindow(QWidget* window, std::function<void()> changed);
void ForgetKeyboardWindow(QWidget* window);
void QueueKeyboardRefresh();
void NotifyKeyboardWindow();

// ---- State read by others ----------------------------------------------------------

qint64 mKeyCode();
qint64 mModifiers();
QString mDisplay();
QString mLastError();
bool mPreserveStoredConfig();
bool mAwaitingRelease();

} // namespace MenuShortcutController
