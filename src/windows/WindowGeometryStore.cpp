/*
 * Keeps one window's frame, toolbar state and last pane together as a single dictionary in the
 * preferences. Saving builds a fresh record and looks at the stored one only when the frame on
 * screen is not the one to remember; loading turns each entry into a typed field with a default.
 * The frame travels as decimal text, so an empty text can stand for "not stored".
 */
#include "windows/WindowGeometryStore.h"

#include "controls/toolbar/ToolbarController.h"
#include "core/CorePreferences.h"
#include "windows/WindowBase.h"

namespace {

// The stored value as an integer, or the fallback when it is missing or is
// not a whole number.
qint64 IntegerOr(const QVariantMap& record, const QString& key, qint64 fallback)
{
    const QVariant value = record.value(key);
    if (!value.isValid()) {
        return fallback;
    }
    bool ok = false;
    const qint64 number = value.toLongLong(&ok);
    // A text such as "12" converts to 12, while "wide" clears ok and gives the fallback.
    return ok ? number : fallback;
}

QString TextOf(const QVariantMap& record, const QString& key)
{
    const QVariant value = record.value(key);
    // Missing and inconvertible values both end up as an empty text; a stored number 300 comes
    // back as "300".
    if (!value.isValid() || !value.canConvert<QString>()) {
        return QString();
    }
    return value.toString();
}

} // namespace

namespace WindowGeometryStore {

void SetPrefsValue(WindowBase* window, const QString& key, qint64 lastPanel)
{
    if (!window) {
        return;
    }
    QVariantMap record;
    // In these two states the rectangle on screen is not the one the window returns to.
    const bool keepsNormalFrame = window->IsMinimized() || window->isFullScreen();
    if (!keepsNormalFrame) {
        qint64 top = 0;
        qint64 left = 0;
        qint64 width = 0;
        qint64 height = 0;
        window->GetWindowRect(top, left, width, height);
        record.insert(QStringLiteral("Width"), QString::number(width));
        record.insert(QStringLiteral("Height"), QString::number(height));
        record.insert(QStringLiteral("Top"), QString::number(top));
        record.insert(QStringLiteral("Left"), QString::number(left));
    } else {
        // Has to be read before the write below, which replaces the whole record. With nothing
        // stored, empty texts are written back and still read as "not stored".
        const WindowPrefs before = GetPrefsWindowValue(key);
        record.insert(QStringLiteral("Width"), before.Width);
        record.insert(QStringLiteral("Height"), before.Height);
        record.insert(QStringLiteral("Top"), before.Top);
        record.insert(QStringLiteral("Left"), before.Left);
    }
    // Without a toolbar the three entries are left out, so the next read gives size 1, mode 1 and
    // visible, whatever was stored earlier.
    if (ToolbarController* toolbar = window->GetToolbar()) {
        record.insert(QStringLiteral("ToolbarViewSize"), toolbar->ViewSize());
        record.insert(QStringLiteral("ToolbarViewMode"), toolbar->ViewMode());
        record.insert(QStringLiteral("ToolbarVisible"), toolbar->Visible());
    }
    if (lastPanel != 0) {
        record.insert(QStringLiteral("LastPanel"), lastPanel);
    }
    CorePreferences::SetPrefsDictionaryValue(PreferenceKeys::WindowRecord(key), record);
}

WindowPrefs GetPrefsWindowValue(const QString& key)
{
    QVariantMap record;
    // Before the preferences are loaded the record stays empty and takes the same path as a
    // missing one: empty frame texts, size and mode 1, toolbar visible, pane 0.
    if (CorePreferences::HasInitialized()) {
        record = CorePreferences::GetPrefsDictionaryValue(PreferenceKeys::WindowRecord(key)).value_or(QVariantMap());
    }
    WindowPrefs prefs;
    prefs.Top = TextOf(record, QStringLiteral("Top"));
    prefs.Left = TextOf(record, QStringLiteral("Left"));
    prefs.Width = TextOf(record, QStringLiteral("Width"));
    prefs.Height = TextOf(record, QStringLiteral("Height"));
    prefs.ToolbarViewSize = IntegerOr(record, QStringLiteral("ToolbarViewSize"), 1);
    prefs.ToolbarViewMode = IntegerOr(record, QStringLiteral("ToolbarViewMode"), 1);
    const QVariant visible = record.value(QStringLiteral("ToolbarVisible"));
    // Only a real boolean counts; a text "false" or a number 0 is treated as missing and gives
    // true.
    prefs.ToolbarVisible = visible.typeId() == QMetaType::Bool ? visible.toBool() : true;
    prefs.LastPanel = IntegerOr(record, QStringLiteral("LastPanel"), 0);
    return prefs;
}

} // namespace WindowGeometryStore
