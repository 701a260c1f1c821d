#pragma once

#include <QString>
#include <QVariant>

class DualPicture;
class QAction;
class QMenu;

// Helpers that build menu items while a menu is made. Main thread only.
//
// An item is a QAction: its tag is data(), its name objectName(). Whether the
// item is enabled on its own at every opening of the menu (auto-enabled) and
// its index are kept as the action's properties of these names.
namespace ExtensionMenu {

inline constexpr char kAutoEnabledProperty[] = "AutoEnabled";
inline constexpr char kIndexProperty[] = "Index";

// Appends a disabled separator that is not auto-enabled. Throws
// NilObjectException for a null menu.
void AddSeparator(QMenu* menu);

// Makes an item and appends it. The caption is shown as plain text (an "&"
// stays an "&"). The icon is the pair's 2x image at half its pixel size. The
// index is stored only when it is not -1. Throws NilObjectException for a null
// menu or a pair without a 2x image; nothing is added then.
QAction* Append(QMenu* menu, const QString& text, const QVariant& tag, bool enabled, DualPicture* icon = nullptr,
                bool checkMark = false, const QString& name = QString(), bool autoEnabled = true, int index = -1);

// Sets the item's icon from the pair's 2x image (a 32 x 32 image gives a
// 16-point icon), or clears it for a null pair. Throws NilObjectException for
// a null item or a pair without a 2x image.
void Icon(QAction* item, DualPicture* pair);

} // namespace ExtensionMenu
