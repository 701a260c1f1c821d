#include "windows/CoreBasicUIExtensions.h"

#include <QAction>
#include <QApplication>
#include <QGuiApplication>
#include <QMenu>
#include <QPalette>
#include <QScreen>
#include <QWidget>

namespace CoreBasicUI {

bool ParentsEnabledBVK(const QWidget* control)
{
    const QWidget* current = control;
    while (current) {
        // The control's own switch, not Qt's inherited state.
        if (current->testAttribute(Qt::WA_ForceDisabled)) {
            return false;
        }
        if (current->isWindow()) {
            return true;
        }
        const QWidget* parent = current->parentWidget();
        if (!parent || parent->isWindow()) {
            return true;
        }
        current = parent;
    }
    return true;
}

void RemoveMenuItemBVK(QMenu* menu, QAction* item)
{
    if (!menu || !item) {
        return;
    }
    const QList<QAction*> items = menu->actions();
    for (qsizetype i = items.size() - 1; i >= 0; --i) {
        if (items.at(i) == item) {
            menu->removeAction(item);
        }
    }
}

QScreen* ScreenBVK(const QWidget* window)
{
    if (!window) {
        return nullptr;
    }
    const QPoint corner = window->geometry().topLeft();
    const QList<QScreen*> screens = QGuiApplication::screens();
    for (QScreen* screen : screens) {
        const QRect bounds = screen->geometry();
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

} // namespace CoreBasicUI
