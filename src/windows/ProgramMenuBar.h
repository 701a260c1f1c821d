#pragma once

#include <QList>
#include <QMenuBar>

class QMenu;

// A window's own menu bar over the program's shared menus. Its titles are
// actions of its own: Qt's accessibility keeps one interface per action,
// tied to the first bar that showed it, so a title shared by several bars
// would be read as another window's, and as nothing once that window closed.
// The menus' own title actions stay in no bar, so the window attaches the
// items' keys itself.
class ProgramMenuBar : public QMenuBar {
    Q_OBJECT
public:
    ProgramMenuBar(const QList<QMenu*>& menus, QWidget* parent);
};
