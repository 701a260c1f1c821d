// Registration of the shortcut with the desktop, and the module's lifecycle.
#include "shortcut/MenuShortcutController.h"

#include "core/DebugLog.h"
#include "foundation/DeferredCalls.h"
#include "shortcut/MenuShortcutControllerState.h"
#include "shortcut/MenuShortcutTexts.h"

#include <exception>

namespace MenuShortcutController {

using Detail::S;

namespace {

QString MessageOf(const std::exception& exception)
{
    return QString::fromUtf8(exception.what());
}

// Swaps in a new registration and selection; the old registration goes.
void TakeOver(std::unique_ptr<HotKeyRegistration> registration, qint64 keyCode, qint64 mask, const QString& display)
{
    // The old registration is held here until the new state is complete, and closed before
    // StateChanged tells anyone. An empty new registration is valid: it is how a cleared shortcut
    // arrives.
    std::unique_ptr<HotKeyRegistration> old = std::move(S().HotKey);
    S().HotKey = std::move(registration);
    S().KeyCode = keyCode;
    S().Modifiers = mask;
    S().Display = display;
    S().PreserveStoredConfig = false;
    S().LastError.clear();
    CloseRegistration(old.get());
    StateChanged();
}

} // namespace

// Returns a registration only when it holds a non-zero handle. A code outside 0 to 65535 gives
// null without a message; the other null results set an error first. The caller owns the result,
// and S().HotKey is not touched.
std::unique_ptr<HotKeyRegistration> CreateRegistration(qint64 keyCode, qint64 mask)
{
    if (keyCode < 0 || keyCode > 65535) {
        return nullptr;
    }
    auto registration = std::make_unique<HotKeyRegistration>(keyCode, mask, true);
    if (registration->Handle() != 0) {
        return registration;
    }
    if (registration->Unavailable()) {
        SetError(Texts::Unavailable());
        return nullptr;
    }
    SetError(Texts::Refused());
    if (!registration->FailureReason().isEmpty()) {
        DebugLogging::LogDebugLine(QStringLiteral("Vantrel shortcut registration failed: ")
                                   + registration->FailureReason());
    }
    return nullptr;
}

// Null counts as closed. On failure the object stays with its owner, and only BeginRecording lets
// the false result stop it.
bool CloseRegistration(HotKeyRegistration* registration)
{
    if (!registration) {
        return true;
    }
    try {
        registration->Close();
        return true;
    } catch (const std::exception& exception) {
        DebugLogging::LogDebugLine(QStringLiteral("Vantrel could not release a shortcut registration: ")
                                   + MessageOf(exception));
        return false;
    }
}

// Registers the selection held in the state. It does nothing when a registration is live or no key
// is chosen, so callers need not check first. After a failure the selection is kept and HotKey
// stays empty.
void RestoreRegistration()
{
    if (S().Closing || !S().Initialized || S().HotKey || S().KeyCode < 0) {
        return;
    }
    try {
        S().HotKey = CreateRegistration(S().KeyCode, S().Modifiers);
    } catch (const std::exception& exception) {
        DebugLogging::LogDebugLine(QStringLiteral("Vantrel could not restore its shortcut: ") + MessageOf(exception));
    }
    // Without system-wide shortcuts at all, saying so says more than that the
    // old one failed.
    if (!S().HotKey && S().LastError != Texts::Unavailable()) {
        SetError(Texts::NotRestored());
    }
}

void Initialize()
{
    if (S().Initialized) {
        return;
    }
    if (!S().Loaded) {
        Load();
    }
    // Both flags must be set before RestoreRegistration, which returns at once while Initialized
    // is false or Closing is true.
    S().Initialized = true;
    S().Closing = false;
    Detail::TellPopupBlock();
    RestoreRegistration();
    // A missing watcher is only logged: the shortcut works without it, and a recording still ends
    // by its deadline or when its window loses focus.
    try {
        auto observer = std::make_unique<ShortcutSleepWatcher>();
        QString error;
        if (observer->Observe(error)) {
            S().SleepObserver = std::move(observer);
        } else if (!error.isEmpty()) {
            DebugLogging::LogDebugLine(QStringLiteral("Vantrel could not observe shortcut recording interruption: ")
                                       + error);
        }
    } catch (const std::exception& exception) {
        DebugLogging::LogDebugLine(QStringLiteral("Vantrel could not observe shortcut recording interruption: ")
                                   + MessageOf(exception));
    }
    StateChanged();
}

void Shutdown()
{
    // Set first, because it keeps StopCapture from registering the shortcut again and from
    // starting the release guard. KeyCode and Modifiers stay, so a later Initialize can register
    // the same selection.
    S().Closing = true;
    Detail::TellPopupBlock();
    DeferredCalls::Cancel(Detail::NotifyKeyboardCall());
    S().KeyboardWindow = nullptr;
    S().KeyboardWindowChanged = nullptr;
    S().HasKeyboardWindow = false;
    StopCapture(false);
    S().PopupPending = false;
    DeferredCalls::Cancel(Detail::OpenRequestedMenuCall());
    // StopCapture does not cancel this one, and a guard from an earlier recording may still be
    // waiting.
    DeferredCalls::Cancel(Detail::ReleaseGuardCall());
    CloseRegistration(S().HotKey.get());
    S().HotKey.reset();
    S().SleepObserver.reset();
    S().Initialized = false;
    StateChanged();
}

// Registers first, then saves, then takes over. The current selection and HotKey are untouched
// until TakeOver, so a failure at either earlier step leaves them as they were.
bool ConfigurePhysical(qint64 keyCode, qint64 mask, const QString& display)
{
    if (!S().Initialized || S().Closing || !IsValidSelection(keyCode, mask, display)) {
        return false;
    }
    std::unique_ptr<HotKeyRegistration> registration;
    // A negative code clears the shortcut: nothing is registered, but the empty selection is still
    // written and taken over.
    if (keyCode >= 0) {
        try {
            registration = CreateRegistration(keyCode, mask);
        } catch (const std::exception& exception) {
            SetError(QStringLiteral("That shortcut could not be activated. Your previous shortcut has been kept."));
            DebugLogging::LogDebugLine(QStringLiteral("Vantrel shortcut registration failed: ") + MessageOf(exception));
            return false;
        }
        if (!registration) {
            return false;
        }
    }
    bool stored = false;
    try {
        stored = WriteRecord(keyCode, mask, display);
    } catch (const std::exception& exception) {
        DebugLogging::LogDebugLine(QStringLiteral("Vantrel shortcut save failed: ") + MessageOf(exception));
    }
    if (!stored) {
        // The new combination is already held by now and has to be released, since the selection
        // on record is still the old one.
        CloseRegistration(registration.get());
        SetError(QStringLiteral("The new shortcut could not be saved. Your previous shortcut has been kept."));
        return false;
    }
    TakeOver(std::move(registration), keyCode, mask, display);
    return true;
}

// Also true without a key when stored data was kept because it could not be used; clearing then
// replaces that data.
bool CanClearShortcut()
{
    return S().KeyCode >= 0 || S().PreserveStoredConfig;
}

bool ClearShortcut()
{
    if (!S().Initialized || S().Closing) {
        return false;
    }
    // Stops without restoring, as the shortcut is about to go anyway.
    if (S().Recording || S().Recorder) {
        StopCapture(false);
    }
    const bool cleared = ConfigurePhysical(-1, 0, QString());
    // A recording has already dropped the registration, so a failed clear must bring it back. If
    // it is still live, this does nothing.
    if (!cleared) {
        RestoreRegistration();
    }
    return cleared;
}

void ReconcileAfterPreferencesReload()
{
    if (!S().Initialized) {
        Load();
        return;
    }
    if (S().Closing) {
        return;
    }
    // Brings the old shortcut back first, so that the failure paths below have a working one to
    // keep.
    CancelRecording();
    qint64 keyCode = -1;
    qint64 mask = 0;
    QString display;
    bool readable = false;
    try {
        readable = ReadPreferenceSelection(keyCode, mask, display);
    } catch (const std::exception& exception) {
        DebugLogging::LogDebugLine(QStringLiteral("Vantrel could not decode an imported shortcut: ")
                                   + MessageOf(exception));
    }
    if (!readable) {
        S().PreserveStoredConfig = true;
        SetError(QStringLiteral(
            "The imported shortcut could not be read. Your existing shortcut is unchanged; its imported data has been kept."));
        return;
    }
    // The same combination needs no second registration. Only the display text is adopted, and
    // RestoreRegistration acts only if the shortcut is not live.
    if (keyCode == S().KeyCode && mask == S().Modifiers) {
        S().Display = display;
        S().PreserveStoredConfig = false;
        S().LastError.clear();
        RestoreRegistration();
        StateChanged();
        return;
    }
    std::unique_ptr<HotKeyRegistration> registration;
    if (keyCode >= 0) {
        try {
            registration = CreateRegistration(keyCode, mask);
        } catch (const std::exception& exception) {
            DebugLogging::LogDebugLine(QStringLiteral("Vantrel could not activate an imported shortcut: ")
                                       + MessageOf(exception));
        }
        // The flag records that the stored selection differs from the active one, which stays
        // registered.
        if (!registration) {
            S().PreserveStoredConfig = true;
            SetError(
                QStringLiteral("The imported shortcut could not be registered. Your existing shortcut is unchanged."));
            return;
        }
    }
    // Nothing is written here, unlike in ConfigurePhysical, because the selection has just been
    // read from the preferences.
    TakeOver(std::move(registration), keyCode, mask, display);
}

} // namespace MenuShortcutController
