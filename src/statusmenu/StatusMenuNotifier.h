#pragma once

#include <QObject>

#include <memory>

class FolderMenuTarget;

// What the status menu tells the parts built on it (the folder submenus and
// the tray-icon chooser), whichever status item is current. One object for
// the life of the program: a status item's destructor may run after the
// application's children are gone and still tells that its menu closed.
// Main thread only.
class StatusMenuNotifier : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

signals:
    // A menu is about to be built from a fresh snapshot.
    void MenuAboutToBuild();
    // The open menu closed, or its status item went while it was open.
    void MenuClosed();
    // The tray moved or resized the icon.
    void GeometryChanged();
    // The icon left the tray.
    void IconRemoved();
    // A folder or file of a folder submenu was chosen; the menu has closed.
    void FolderChosen(const std::shared_ptr<FolderMenuTarget>& target);
};
