/*
 * Holds the shared shortcut state, checks combinations, words them for the user, and moves them
 * between that state and the preferences. Reading and writing both end in IsValidSelection, so the
 * same rules hold in each direction. Load has to run before Save, which does nothing until then. A
 * stored value that cannot be read is kept rather than overwritten, by way of
 * PreserveStoredConfig, which Save respects.
 */
#include "shortcut/MenuShortcutController.h"

#include "core/CorePreferencesDomain.h"
#include "core/DebugLog.h"
#include "core/PreferenceKeys.h"
#include "foundation/PlatformWords.h"
#include "platform/GlobalHotKeys.h"
#include "shortcut/MenuShortcutControllerState.h"
#include "shortcut/MenuShortcutTexts.h"

#include <QElapsedTimer>

#include <cmath>
#include <exception>

namespace MenuShortcutController {

namespace Detail {

// Built on first use, so it does not depend on the order in which other files' static objects are
// made.
State& S()
{
    static State state;
    return state;
}

// An empty function means the real timer; setting one replaces the time source for Now.
std::function<double()>& Clock()
{
    static std::function<double()> clock;
    return clock;
}

double Now()
{
    if (Clock()) {
        return Clock()();
    }
    static QElapsedTimer monotonic;
    if (!monotonic.isValid()) {
        monotonic.start();
    }
    // The result is in microseconds since the first call that used the timer: 2,500,000 ns gives
    // 2500.0. Being monotonic, it is not moved by changes to the system clock.
    return double(monotonic.nsecsElapsed()) / 1000.0;
}

} // namespace Detail

using Detail::S;

namespace {

const QString& kKey = PreferenceKeys::MenuShortcut.Name;

// Each modifier is a bit of its own and together they sum to 6912, the upper bound
// ReadStoredRecord uses.
constexpr qint64 kCommand = 256;
constexpr qint64 kShift = 512;
constexpr qint64 kOption = 2048;
constexpr qint64 kControl = 4096;

// The program's own domain.
QString Domain()
{
    return QString();
}

QString ExceptionMessage(const std::exception& exception)
{
    return QString::fromUtf8(exception.what());
}

} // namespace

// ---- The combination --------------------------------------------------------------

bool IsAllowedMask(qint64 mask)
{
    // A bit outside the four fails: 2304 (2048 + 256) passes, while 1024 does not, although it
    // lies below 6912.
    return mask >= 0 && (mask & ~(kCommand | kShift | kOption | kControl)) == 0;
}

bool IsValidSelection(qint64 keyCode, qint64 mask, const QString& display)
{
    if (!IsAllowedMask(mask)) {
        return false;
    }
    // No shortcut has exactly one valid form, so a leftover mask or text beside -1 is refused.
    if (keyCode == -1) {
        return mask == 0 && display.isEmpty();
    }
    // 54 to 63 are the modifier keys themselves.
    if (keyCode < 0 || keyCode > 65535 || (keyCode >= 54 && keyCode <= 63)) {
        return false;
    }
    // Shift alone is not enough: mask 512 is refused, while 768 (Shift with Command) passes.
    if (!HasFlag(mask, kCommand) && !HasFlag(mask, kOption) && !HasFlag(mask, kControl)) {
        return false;
    }
    // The length counts UTF-16 units, so a character outside the basic plane counts as two of the
    // 64.
    if (display.isEmpty() || display.size() > 64) {
        return false;
    }
    for (const QChar character : display) {
        if (character.unicode() < 32 || character.unicode() == 127) {
            return false;
        }
    }
    return true;
}

bool HasFlag(qint64 value, qint64 flag)
{
    return (value & flag) != 0;
}

QString ModifierTitle(qint64 mask)
{
    // A Linux desktop spells the keys out, each followed by "+".
    QString title;
    title += HasFlag(mask, kControl) ? PlatformWords::ControlKey() + QLatin1Char('+') : QString();
    title += HasFlag(mask, kOption) ? PlatformWords::OptionKey() + QLatin1Char('+') : QString();
    title += HasFlag(mask, kShift) ? PlatformWords::ShiftKey() + QLatin1Char('+') : QString();
    title += HasFlag(mask, kCommand) ? PlatformWords::CommandKey() + QLatin1Char('+') : QString();
    return title;
}

QString ShortcutTitle()
{
    if (S().KeyCode < 0) {
        return QStringLiteral("Set Shortcut…");
    }
    // With mask 2304 and display "K" this gives the Option word, "+", the Command word, "+", then
    // "K".
    return ModifierTitle(S().Modifiers) + S().Display;
}

QString StatusText()
{
    // The order of these tests is the order of importance: an error hides every other sentence,
    // and recording hides the rest.
    if (!S().LastError.isEmpty()) {
        return S().LastError;
    }
    if (S().Recording) {
        return QStringLiteral("Press a combination using ") + PlatformWords::ShortcutModifiers()
               + QStringLiteral(". Escape cancels.");
    }
    // Has to come before the test for a missing key, because Load sets KeyCode to -1 for an
    // unreadable record and the user would then be told only that none is set.
    if (S().PreserveStoredConfig) {
        return QStringLiteral("The saved shortcut is unavailable. Set a new shortcut, or Clear to remove it.");
    }
    if (!Platform::HotKeys().IsAvailable()) {
        return Texts::Unavailable();
    }
    if (S().KeyCode < 0) {
        return QStringLiteral("Click Set Shortcut, then press a key combination using ")
               + PlatformWords::ShortcutModifiers() + QStringLiteral(".");
    }
    if (S().HotKey) {
        return QStringLiteral("Click the shortcut to change it. Clear removes it.");
    }
    // Reached when a combination is set and the desktop offers shortcuts, but no registration is
    // live.
    return QStringLiteral(
        "This shortcut is unavailable. Click it to choose another combination, or Clear to remove it.");
}

bool IsRecording()
{
    return S().Recording;
}

// ---- The record -------------------------------------------------------------------

bool ReadWholeNumber(const QVariant& value, qint64 minimum, qint64 maximum, qint64& result)
{
    // The type is checked first because QVariant would also convert booleans and numeric text to a
    // double.
    switch (value.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Float:
    case QMetaType::Double:
        break;
    default:
        return false;
    }
    const double number = value.toDouble();
    // Refuses infinities, NaN, values out of bounds and fractions: 2.0 is read as 2, but 2.5
    // fails.
    if (!std::isfinite(number) || number < double(minimum) || number > double(maximum)
        || number != std::floor(number)) {
        return false;
    }
    result = qint64(number);
    return true;
}

bool ReadStoredRecord(const QVariant& record, qint64& keyCode, qint64& mask, QString& display)
{
    if (record.typeId() != QMetaType::QVariantMap) {
        return false;
    }
    const QVariantMap fields = record.toMap();
    qint64 version = 0;
    // Equal bounds mean that version 2 is the only one accepted.
    if (!fields.contains(QStringLiteral("version"))
        || !ReadWholeNumber(fields.value(QStringLiteral("version")), 2, 2, version)) {
        return false;
    }
    // The range is just a first sieve. A value such as 1024 passes here and is refused by
    // IsValidSelection at the end.
    if (!fields.contains(QStringLiteral("modifiers"))
        || !ReadWholeNumber(fields.value(QStringLiteral("modifiers")), 0, 6912, mask)) {
        return false;
    }
    // Version and modifiers are known to be present by now, so a size of 4 plus these two names
    // rules out any additional field.
    if (fields.size() != 4 || !fields.contains(QStringLiteral("keyCode"))
        || !fields.contains(QStringLiteral("display"))) {
        return false;
    }
    if (!ReadWholeNumber(fields.value(QStringLiteral("keyCode")), -1, 65535, keyCode)) {
        return false;
    }
    const QVariant text = fields.value(QStringLiteral("display"));
    if (text.typeId() != QMetaType::QString) {
        return false;
    }
    display = text.toString();
    return IsValidSelection(keyCode, mask, display);
}

bool ReadPreferenceSelection(qint64& keyCode, qint64& mask, QString& display)
{
    const QVariant stored = CorePreferences::AppGetKey(Domain(), kKey);
    // An absent key is a normal state and counts as success with no shortcut, unlike a present
    // value of the wrong type.
    if (!stored.isValid()) {
        keyCode = -1;
        mask = 0;
        display.clear();
        return true;
    }
    if (stored.typeId() != QMetaType::QVariantMap) {
        return false;
    }
    return ReadStoredRecord(stored, keyCode, mask, display);
}

bool WriteRecord(qint64 keyCode, qint64 mask, const QString& display)
{
    if (!IsValidSelection(keyCode, mask, display)) {
        return false;
    }
    // Having no shortcut is stored as a full record too, with -1, 0 and empty text, rather than by
    // removing the key.
    QVariantMap record;
    record.insert(QStringLiteral("version"), qint64(2));
    record.insert(QStringLiteral("keyCode"), keyCode);
    record.insert(QStringLiteral("modifiers"), mask);
    record.insert(QStringLiteral("display"), display);
    // Read before the write and kept raw, so that even a value this code cannot decode can be put
    // back.
    const QVariant previous = CorePreferences::AppGetKey(Domain(), kKey);
    bool stored = false;
    try {
        stored = CorePreferences::AppSetKey(Domain(), kKey, record);
    } catch (...) {
        // RestoreStoredRecord catches standard exceptions itself, so a second failure of that kind
        // does not replace the one thrown on here.
        RestoreStoredRecord(previous);
        throw;
    }
    if (!stored) {
        RestoreStoredRecord(previous);
        return false;
    }
    return true;
}

void RestoreStoredRecord(const QVariant& previous)
{
    try {
        // An invalid QVariant means the key did not exist, so undoing the write means removing it.
        const bool restored = previous.isValid() ? CorePreferences::AppSetKey(Domain(), kKey, previous)
                                                 : CorePreferences::AppRemoveKey(Domain(), kKey);
        if (!restored) {
            DebugLogging::LogDebugLine(
                QStringLiteral("Vantrel could not synchronize the previous shortcut preferences after a failed save."));
        }
    } catch (const std::exception& exception) {
        DebugLogging::LogDebugLine(
            QStringLiteral("Vantrel could not restore the previous shortcut preferences after a failed save: ")
            + ExceptionMessage(exception));
    }
}

void Load()
{
    // After initialization a registration may be live, so a reload is reconciled with it instead
    // of resetting the fields below.
    if (S().Initialized) {
        ReconcileAfterPreferencesReload();
        return;
    }
    S().Loaded = true;
    S().KeyCode = -1;
    S().Modifiers = 0;
    S().Display.clear();
    S().LastError.clear();
    S().PreserveStoredConfig = false;
    // Clears the fields again because a failed read may have filled some of them. The flag then
    // keeps Save from storing "none" over the unreadable record.
    const auto unreadable = [] {
        S().KeyCode = -1;
        S().Modifiers = 0;
        S().Display.clear();
        S().PreserveStoredConfig = true;
        SetError(QStringLiteral("The saved shortcut could not be read. Record a new shortcut to replace it."));
    };
    try {
        if (!ReadPreferenceSelection(S().KeyCode, S().Modifiers, S().Display)) {
            unreadable();
        }
    } catch (const std::exception& exception) {
        unreadable();
        DebugLogging::LogDebugLine(QStringLiteral("Vantrel shortcut preferences could not be decoded: ")
                                   + ExceptionMessage(exception));
    }
    StateChanged();
}

void Save()
{
    // Nothing is written before Load, since the fields would not yet reflect the stored record,
    // nor over a preserved record, nor in the middle of a recording.
    if (!S().Loaded || S().PreserveStoredConfig || S().Recording) {
        return;
    }
    const QString failed = QStringLiteral(
        "The shortcut preferences could not be saved. Your current shortcut remains active.");
    try {
        // Covers a refused write; a thrown one gives the same sentence below, plus a log line.
        // Neither changes the combination in memory.
        if (!WriteRecord(S().KeyCode, S().Modifiers, S().Display)) {
            SetError(failed);
        }
    } catch (const std::exception& exception) {
        SetError(failed);
        DebugLogging::LogDebugLine(QStringLiteral("Vantrel shortcut preferences could not be saved: ")
                                   + ExceptionMessage(exception));
    }
}

void SetError(const QString& sentence)
{
    S().LastError = sentence;
    StateChanged();
}

void StateChanged()
{
    QueueKeyboardRefresh();
}

// ---- State read by others ------------------------------------------------------

qint64 mKeyCode()
{
    return S().KeyCode;
}

qint64 mModifiers()
{
    return S().Modifiers;
}

QString mDisplay()
{
    return S().Display;
}

QString mLastError()
{
    return S().LastError;
}

bool mPreserveStoredConfig()
{
    return S().PreserveStoredConfig;
}

bool mAwaitingRelease()
{
    return S().AwaitingRelease;
}

} // namespace MenuShortcutController
