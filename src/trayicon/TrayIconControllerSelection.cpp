// Loading the selected icon, and saving a new one with read-back and
// rollback of the previous stored value.
#include "trayicon/TrayIconController.h"

#include "core/CorePreferencesDomain.h"
#include "foundation/PlatformWords.h"
#include "foundation/PlistConversion.h"
#include "foundation/RuntimeException.h"
#include "platform/PreferenceDomain.h"
#include "trayicon/TrayIconControllerState.h"

namespace TrayIconController {

using Detail::S;

namespace {

const QString kUnsynchronized = QStringLiteral("The icon preference could not be synchronized.");

bool Synchronize()
{
    return CorePreferences::SynchronizeDomain(Detail::Domain(), false, true);
}

// Reads the value in the store's own form, so a rollback can write back what was there and a save
// can be compared with what was really stored.
Platform::PlistValue StoredRaw()
{
    return Platform::Preferences().CopyValue(Detail::Key(), Detail::Domain());
}

} // namespace

QString Detail::SavedIconUnavailable()
{
    return QStringLiteral("The saved icon is unavailable on this ") + PlatformWords::OperatingSystem()
           + QStringLiteral(" version. Its setting has been kept and the default icon is shown.");
}

QString Detail::ChooserTitle()
{
    QStringList words = PlatformWords::MenuBarIcon().split(QLatin1Char(' '));
    for (QString& word : words) {
        // Raises only the first letter and keeps the rest, so a phrase like "menu bar icon" would
        // give "Choose Menu Bar Icon".
        word = word.left(1).toUpper() + word.mid(1);
    }
    return QStringLiteral("Choose ") + words.join(QLatin1Char(' '));
}

void Load()
{
    // Set before anything is read, so a failed load also counts as loaded: StatusText, SelectedID
    // and CurrentImage do not retry it, and only another call of Load does.
    S().Loaded = true;
    S().Selected = DefaultChoice();
    S().CurrentImage.reset();
    S().Status.clear();
    S().LastError.clear();
    try {
        if (!Synchronize()) {
            InvalidSetting(kUnsynchronized);
        }
        // A successful synchronization is what lets SelectChoice save again after an incomplete
        // rollback; if it fails, the flag stays as it was.
        S().RollbackFailed = false;
        const QVariant stored = CorePreferences::AppGetKey(Detail::Domain(), Detail::Key());
        // No stored record is the normal first-run case: the default stays selected and no status
        // is set.
        if (!stored.isValid()) {
            return;
        }
        S().Selected = ChoiceFromRecord(stored);
    } catch (const RuntimeException& exception) {
        S().Status = exception.Message()
                     + QStringLiteral(" The default icon is shown; selecting another icon replaces this setting.");
        S().LastError = S().Status;
        S().Selected = DefaultChoice();
    }
}

// Draws the choice, writes its record, reads it back, and only then makes it the selection. On
// failure the previous stored value is put back, LastError says why, and the selection in memory
// is unchanged.
bool SelectChoice(const TrayIconChoiceRef& choice)
{
    S().LastError.clear();
    if (S().RollbackFailed) {
        SetError(
            QStringLiteral("Reload preferences before changing the icon after an incomplete preference rollback."));
        return false;
    }
    if (S().Saving) {
        SetError(QStringLiteral("An icon preference save is already in progress."));
        return false;
    }
    S().Saving = true;
    bool written = false;
    bool verified = false;
    Platform::PlistValue previous;
    QString failure;
    TrayIconImageRef image;
    double height = 0;
    double widthLimit = 0;
    // Holds an exception that is not a RuntimeException until the rollback has run and Saving is
    // cleared; it is then rethrown to the caller.
    std::exception_ptr escaping;
    try {
        ValidateChoice(choice.get());
        height = choice->Kind() == QLatin1String("default") ? 18.0 : StatusIconPoints();
        widthLimit = StatusTextWidthLimit();
        // Drawn before the store is touched, so a choice that cannot be shown here leaves the
        // saved preference alone.
        image = NativeForChoice(choice.get(), height);
        if (!image) {
            InvalidSetting(QStringLiteral("This icon is unavailable on this ") + PlatformWords::OperatingSystem()
                           + QStringLiteral(" version. Choose another icon."));
        }
        if (!Synchronize()) {
            InvalidSetting(kUnsynchronized);
        }
        // A value copy: the store's later changes never reach it.
        previous = StoredRaw();
        QVariantMap record;
        record.insert(QStringLiteral("version"), 1.0);
        record.insert(QStringLiteral("id"), choice->ID());
        record.insert(QStringLiteral("kind"), choice->Kind());
        record.insert(QStringLiteral("value"), choice->Value());
        // Set before the write, not after it: a write that reports failure may still have changed
        // the store, so it must be rolled back too.
        written = true;
        if (!CorePreferences::AppSetKey(Detail::Domain(), Detail::Key(), record)) {
            InvalidSetting(QStringLiteral("The icon preference could not be saved."));
        }
        // The record is converted to the store's form so that both sides compare alike. A nil on
        // either side is refused first, so two missing values cannot pass as a match.
        const Platform::PlistValue meant = PlistConversion::ValueAsPlist(record);
        const Platform::PlistValue readBack = StoredRaw();
        if (meant.IsNil() || readBack.IsNil()) {
            InvalidSetting(QStringLiteral("The saved icon could not be verified."));
        }
        if (meant != readBack) {
            InvalidSetting(QStringLiteral("The saved icon preference did not match the selected icon."));
        }
        verified = true;
    } catch (const RuntimeException& exception) {
        failure = exception.Message();
    } catch (...) {
        escaping = std::current_exception();
    }
    // The order of the tests matters: the restore runs only when a write was attempted and not
    // verified. A failure before the write skips it, since previous may not have been read yet.
    if (written && !verified && !RestoreRawPreference(previous)) {
        S().RollbackFailed = true;
        failure += QStringLiteral(
            " The previous icon preference could not be fully restored. Reload preferences before trying again.");
    }
    S().Saving = false;
    if (escaping) {
        std::rethrow_exception(escaping);
    }
    if (!verified) {
        SetError(failure);
        return false;
    }
    // The height and width limit are kept with the image because CurrentImage compares them with
    // the tray's present geometry to decide whether it can reuse the picture.
    S().Selected = choice;
    S().CurrentImage = image;
    S().CurrentPoints = height;
    S().CurrentWidthLimit = widthLimit;
    S().Loaded = true;
    S().Status.clear();
    return true;
}

// Empty text means going back to the default icon, not saving an empty label.
bool SelectText(const QString& text)
{
    if (text.isEmpty()) {
        return SelectChoice(DefaultChoice());
    }
    return SelectChoice(std::make_shared<TrayIconChoice>(QStringLiteral("text"), QStringLiteral("text"), text,
                                                         QStringLiteral("Custom Text"), QString()));
}

QString StatusText()
{
    if (!S().Loaded) {
        Load();
    }
    return S().Status;
}

QString SelectedID()
{
    if (!S().Loaded) {
        Load();
    }
    return S().Selected ? S().Selected->ID() : QStringLiteral("default");
}

// Does not load on demand as StatusText does: Load clears LastError, so loading here could wipe
// out the sentence being asked for.
QString LastError()
{
    return S().LastError;
}

void SetError(const QString& sentence)
{
    S().LastError = sentence;
}

// Returns true only when the store, read again, holds the previous value. A nil previous means the
// key was absent, so restoring it means removing the key.
bool RestoreRawPreference(const Platform::PlistValue& previous)
{
    try {
        bool done = false;
        if (!previous.IsNil()) {
            Platform::Preferences().SetValue(Detail::Key(), previous, Detail::Domain());
            done = Synchronize();
        } else {
            done = CorePreferences::AppRemoveKey(Detail::Domain(), Detail::Key());
        }
        if (!done) {
            return false;
        }
        const Platform::PlistValue stored = StoredRaw();
        if (previous.IsNil()) {
            return stored.IsNil();
        }
        return !stored.IsNil() && stored == previous;
    } catch (const RuntimeException&) {
        // SelectChoice calls this outside its try block, so a RuntimeException becomes a plain
        // failure here; otherwise Saving would stay set and block later saves.
        return false;
    }
}

} // namespace TrayIconController
