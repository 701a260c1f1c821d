/*
 * Gathers stateless helpers for menus, screens, palette colours and activation. Each call reads
 * the current state from Qt or the window list and keeps nothing between calls.
 */
#include "windows/WindowHelpers.h"

#include "platform/DesktopActions.h"
#include "windows/WindowBase.h"

#include <QAction>
#include <QApplication>
#include <QGuiApplication>
#include <QMenu>
#include <QPalette>
#include <QScreen>
#include <QWidget>

namespace WindowHelpers {

void RemoveMenuItem(QMenu* menu, QAction* item)
{
    if (!menu || !item) {
        return;
    }
    const QList<QAction*> items = menu->actions();
    // Works on a copy of the action list, so removals do not disturb the walk. The action is only
    // taken out of the menu, not deleted.
    for (qsizetype i = items.size() - 1; i >= 0; --i) {
        if (items.at(i) == item) {
            menu->removeAction(item);
        }
    }
}

QScreen* Screen(const QWidget* window)
{
    if (!window) {
        return nullptr;
    }
    // geometry() leaves out the window manager's frame, so this is the corner of the content, not
    // of the title bar.
    const QPoint corner = window->geometry().topLeft();
    const QList<QScreen*> screens = QGuiApplication::screens();
    for (QScreen* screen : screens) {
        const QRect bounds = screen->geometry();
        // The right and bottom edges are exclusive: with screens starting at x 0 and 1920, each
        // 1920 wide, x 1920 belongs to the second alone.
        if (corner.x() >= bounds.x() && corner.x() < bounds.x() + bounds.width() && corner.y() >= bounds.y()
            && corner.y() < bounds.y() + bounds.height()) {
            return screen;
        }
    }
    return nullptr;
}

QColor SecondaryLabelColor()
{
    return QApplication::palette().color(QPalette::Active, QPalette::PlaceholderText);
}

QColor DarkHighlightColor()
{
    return QApplication::palette().color(QPalette::Active, QPalette::Highlight);
}

QColor InactiveHighlightColor()
{
    return QApplication::palette().color(QPalette::Inactive, QPalette::Highlight);
}

void ActivateApplication()
{
    Platform::Desktop().ActivateProgram(WindowBase::ApplicationWindows());
}

} // namespace WindowHelpers
