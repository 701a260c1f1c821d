#pragma once

#include "controls/MenuCommand.h"

#include <QList>
#include <QObject>
#include <QString>

#include <vector>

class QAction;
class QEvent;
class QKeySequence;
class QMenu;

// The program's main menu bar: File, Edit, View, Window and Help, built once
// and shown by every program window in a menu bar of its own. Items are
// reached by name (MainMenuItems.h). At every opening of a menu, and before
// a key equivalent is matched, the items that are not auto-enabled are
// switched off and the enabling handlers of the application object, the
// front window and the focused control switch on what applies. A chosen
// item's command goes to the focused control first, then to the front
// window's handler, then to the application's.
// Main thread only.
class MenuBarMain : public QObject {
    Q_OBJECT
public:
    // One item as built, in build order.
    struct ItemSpec {
        const char* Parent; // "" for a menu of the bar
        const char* Name;
        const char* Caption;  // "-" makes a separator
        const char* Shortcut; // nullptr: none set; "" an empty one
        bool Submenu;
        const char* ItemClass;
        bool AutoEnabled;
        // The key a Linux desktop uses for the command, beside the program's
        // own, which the menu shows.
        const char* AlsoShortcut = nullptr;
    };
    static const std::vector<ItemSpec>& Table();

    // The one menu bar, built and installed as the program's menu tree on
    // the first call.
    static MenuBarMain* Instance();
    // Deletes the menu bar; the application object does so before it goes.
    static void Destroy();

    QList<QMenu*> Menus() const { return mMenus; }

    // Whether the item keeps its enabled state between openings.
    static bool IsAutoEnabled(const QAction* item);

    // The enabling pass of one opening of the menu bar.
    void RunEnablingPass();

    // Runs a chosen item's command: the focused control, the front window,
    // Qt's own control commands and the application object are asked in turn.
    void Dispatch(MenuCommand command);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    MenuBarMain();
    ~MenuBarMain() override;

    void Constructor();
    void Untitled0();
    void Untitled1();
    void Untitled2();
    void Untitled3();
    void Untitled4();
    void BuildMenu(const char* menuName);
    void AddItem(const ItemSpec& row);
    QMenu* FindMenu(const QString& name) const;
    bool IsKeyEquivalent(const QKeySequence& keys) const;

    QList<QMenu*> mMenus;
    QList<QAction*> mItems;
    const QEvent* mLastKey = nullptr;
    quint64 mLastKeyTime = 0;
    QKeyCombination mLastKeyCombination;
};
