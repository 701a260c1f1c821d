#include "windows/ProgramMenuBar.h"

#include <QAction>
#include <QMenu>

ProgramMenuBar::ProgramMenuBar(const QList<QMenu*>& menus, QWidget* parent)
    : QMenuBar(parent)
{
    for (QMenu* menu : menus) {
        QAction* shared = menu->menuAction();
        auto* title = new QAction(this);
        title->setMenu(menu);
        // Qt makes the newest action that opens a menu its menuAction();
        // the tree keeps its own, by which items are found and changed.
        shared->setMenu(menu);
        const auto follow = [title, shared] {
            title->setText(shared->text());
            title->setEnabled(shared->isEnabled());
            title->setVisible(shared->isVisible());
        };
        follow();
        connect(shared, &QAction::changed, title, follow);
        connect(shared, &QObject::destroyed, title, &QObject::deleteLater);
        addAction(title);
    }
}
