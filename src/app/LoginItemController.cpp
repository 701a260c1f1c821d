/*
 * Registers or unregisters the program as a login item and reports its state in words. A failed
 * status read becomes an exception inside, which the outer functions turn into false or
 * kStatusUnknown. Initialize carries the system's state into the StartOnLogin preference, while a
 * preferences reload carries the preference to the system through SetEnabled.
 */
#include "app/LoginItemController.h"

#include "core/CorePreferences.h"
#include "core/DebugLog.h"
#include "core/Startup.h"
#include "foundation/PlatformWords.h"
#include "platform/LoginItem.h"
#include "windows/messages/MsgBox.h"

#include <exception>

namespace LoginItemController {

namespace Detail {

// Cleared at the start of SetEnabled and filled by Fail. ReadStatus and OpenSystemSettings leave
// it alone, so it tells of the last attempted change.
QString mLastError;

} // namespace Detail

using Detail::mLastError;

namespace {

using Status = Platform::LoginItem::Status;

// A status read that fails counts as an exception of the service.
class StatusReadFailed : public std::exception {
public:
    explicit StatusReadFailed(const QString& message)
        : mMessage(message.toUtf8())
    {
    }
    const char* what() const noexcept override { return mMessage.constData(); }

private:
    // Kept as a member because what() returns a bare pointer, which has to stay valid as long as
    // the exception.
    QByteArray mMessage;
};

qint64 ReadServiceStatus(Platform::LoginItem& service)
{
    qint64 status = kStatusUnknown;
    QString error;
    if (!service.ReadStatus(status, error)) {
        throw StatusReadFailed(error);
    }
    return status;
}

bool AlreadyInState(bool enabled, qint64 status)
{
    // Waiting for approval counts as on, since the registration is already made. For off, only
    // kNotRegistered counts, so kNotFound still leads to an Unregister call.
    return enabled ? (status == Status::kEnabled || status == Status::kRequiresApproval)
                   : status == Status::kNotRegistered;
}

// Returns false so that SetEnabled can record, log and leave in one statement.
bool Fail(const QString& sentence)
{
    mLastError = sentence;
    DebugLogging::LogDebugLine(QStringLiteral("Vantrel login item: ") + mLastError);
    return false;
}

} // namespace

void Initialize()
{
    const qint64 status = ReadStatus();
    // A negative status leaves the preference as it was. A registration still waiting for approval
    // counts as on, as in AlreadyInState.
    if (status >= 0) {
        CorePreferences::SetPrefsValue(PreferenceKeys::StartOnLogin,
                                       status == Status::kEnabled || status == Status::kRequiresApproval);
    }
}

void ReconcileAfterPreferencesReload()
{
    // Until start-up is handled the preference is not pushed to the system, as Initialize works in
    // the other direction.
    if (!Startup::ApplicationStartupHandled()) {
        return;
    }
    if (!SetEnabled(CorePreferences::GetPrefsBoolValue(PreferenceKeys::StartOnLogin))) {
        DebugLogging::LogDebugLine(QStringLiteral("Vantrel login-item update: ") + LastError());
    }
}

bool SetEnabled(bool enabled)
{
    mLastError.clear();
    try {
        Platform::LoginItem& service = Platform::StartupApplications();
        if (!service.HasService()) {
            return Fail(PlatformWords::OperatingSystem() + QStringLiteral(" did not provide a login item service."));
        }
        const qint64 before = ReadServiceStatus(service);
        // Nothing is asked of the system when the state already fits, and LastError stays empty.
        if (AlreadyInState(enabled, before)) {
            return true;
        }
        QString error;
        const bool ok = enabled ? service.Register(error) : service.Unregister(error);
        const qint64 after = ReadServiceStatus(service);
        // A call that reports failure is still accepted in two cases: switching on that ends
        // waiting for approval, and switching off that ends unregistered. For example, Register
        // returning false with kRequiresApproval afterwards gives true, but with kNotFound
        // afterwards it goes on to Fail.
        const bool succeeded = ok || (enabled && after == Status::kRequiresApproval)
                               || (!enabled && after == Status::kNotRegistered);
        if (succeeded) {
            DebugLogging::LogDebugLine(QStringLiteral("Vantrel login item updated; state ") + QString::number(after)
                                       + QStringLiteral("."));
            return true;
        }
        return Fail(error.isEmpty() ? QStringLiteral("The login item could not be updated.") : error);
    } catch (const std::exception& exception) {
        // The second status read can land here after the change was made, so false does not prove
        // that the system's state is unchanged.
        return Fail(QString::fromUtf8(exception.what()));
    }
}

qint64 ReadStatus()
{
    try {
        Platform::LoginItem& service = Platform::StartupApplications();
        if (!service.HasService()) {
            return kStatusUnknown;
        }
        return ReadServiceStatus(service);
    } catch (const std::exception& exception) {
        // Logged but not put in LastError, so reading the status does not overwrite the reason a
        // change failed.
        DebugLogging::LogDebugLine(QStringLiteral("Vantrel login item status: ") + QString::fromUtf8(exception.what()));
        return kStatusUnknown;
    }
}

QString StatusText(qint64 status)
{
    // kStatusReadNow asks for a fresh read; another value is put into words as given. A number
    // outside the four named states gives the "unavailable" sentence.
    if (status == kStatusReadNow) {
        status = ReadStatus();
    }
    switch (status) {
    case Status::kNotRegistered:
        return QStringLiteral("Not installed: does not open at login");
    case Status::kEnabled:
        return QStringLiteral("Installed: opens at login");
    case Status::kRequiresApproval:
        return QStringLiteral("Registered: needs approval in ") + PlatformWords::StartupApplications();
    case Status::kNotFound:
        return QStringLiteral("Not installed: move Vantrel to ") + PlatformWords::ApplicationsFolder()
               + QStringLiteral(" and try again");
    default:
        return QStringLiteral("Login item status is unavailable");
    }
}

void OpenSystemSettings()
{
    QString error;
    bool opened = false;
    try {
        opened = Platform::StartupApplications().OpenSettings(error);
    } catch (const std::exception& exception) {
        error = QString::fromUtf8(exception.what());
    }
    if (opened) {
        return;
    }
    // A refusal and an exception both end here. The error text goes to the log, while the user is
    // told which settings to open by hand.
    DebugLogging::LogDebugLine(QStringLiteral("Vantrel could not open ") + PlatformWords::StartupApplications()
                               + QStringLiteral(": ") + error);
    MessageBoxes::MsgBox(QStringLiteral("Open ") + PlatformWords::StartupApplicationsSettings()
                             + QStringLiteral(" to allow Vantrel to open at login."),
                         false, true, false, nullptr);
}

QString LastError()
{
    return mLastError;
}

} // namespace LoginItemController
