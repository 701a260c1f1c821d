/*
 * Builds the menu bar from one static table and routes enabling and commands through it. Instance
 * creates the single object, whose Constructor turns the table into menus and actions; mMenus
 * holds the bar's menus and mItems every built action, in build order. Opening a menu of the bar,
 * or pressing a key that belongs to an item, leads to RunEnablingPass, which switches items off
 * and lets the application object, front window and focused control switch theirs on. A triggered
 * item calls Dispatch, which offers its command to one receiver after another until one takes it.
 * Destroy has to come before a later Instance call can build a new bar.
 */
#include "app/MenuBarMain.h"

#include "app/App.h"
#include "controls/MenuBarApplicationItem.h"
#include "controls/MenuBarItem.h"
#include "controls/MenuBarPreferencesItem.h"
#include "controls/MenuCommandTarget.h"
#include "controls/StandardControlCommands.h"
#include "windows/MainMenuRegistry.h"
#include "windows/WindowBase.h"

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QMenu>

#include <algorithm>

namespace {

const char* const kMenuBar = "";
// AddItem compares a row's ItemClass with the two special names by text; a name that matches
// neither gives a plain MenuBarItem, so a misspelt class name raises no error.
const char* const kItem = "MenuBarItem";
const char* const kApplicationItem = "MenuBarApplicationItem";
const char* const kPreferencesItem = "MenuBarPreferencesItem";

// Set by the first Instance call and nulled by Destroy; this pointer is the sole record of whether
// a bar exists.
MenuBarMain* gInstance = nullptr;

// The window in front: the active one, else the frontmost visible one.
WindowBase* FrontWindow()
{
    // An active window that is not a WindowBase, such as a plain Qt dialog, makes the cast null
    // and the search goes on to the list below, as it does when no window is active.
    if (auto* active = qobject_cast<WindowBase*>(QApplication::activeWindow())) {
        return active;
    }
    const QList<WindowBase*> windows = WindowBase::WindowsFrontToBack();
    for (WindowBase* window : windows) {
        // Hidden windows and those already closed can still be in the list; they must not be asked
        // to enable items or take commands.
        if (window->isVisible() && !window->ClosedForSure()) {
            return window;
        }
    }
    return nullptr;
}

// The table writes key equivalents with Cmd, which is Control on this desktop.
QKeySequence KeysOf(const char* shortcut)
{
    // "Cmd+Shift+G" becomes "Ctrl+Shift+G" and is then parsed; "F3" has no Cmd and passes
    // unchanged. PortableText keeps the parsing independent of the user's language, in which key
    // names may differ.
    QString text = QString::fromUtf8(shortcut);
    text.replace(QStringLiteral("Cmd+"), QStringLiteral("Ctrl+"));
    return QKeySequence::fromString(text, QKeySequence::PortableText);
}

} // namespace

// Built once, on the first call, and kept for the life of the program. Order matters: items appear
// in row order, and a submenu's row must stand before the rows that name it as Parent, because
// BuildMenu goes through the table once. EditFindSubMenu therefore precedes EditFind. Names must
// be unique among menus, since FindMenu looks them up by name. A new menu of the bar also needs
// its own BuildMenu call, made from Constructor.
const std::vector<MenuBarMain::ItemSpec>& MenuBarMain::Table()
{
    static const std::vector<ItemSpec> table = {
        {.Parent = kMenuBar,
         .Name = "FileMenu",
         .Caption = "&File",
         .Shortcut = "",
         .Submenu = false,
         .ItemClass = kItem,
         .AutoEnabled = true},
        {.Parent = "FileMenu",
         .Name = "FileImportConfiguration",
         .Caption = "Import Menu Configuration…",
         .Shortcut = "",
         .Submenu = false,
         .ItemClass = kItem,
         .AutoEnabled = false},
        {.Parent = "FileMenu",
         .Name = "FileClose",
         .Caption = "Close",
         .Shortcut = "Cmd+W",
         .Submenu = false,
         .ItemClass = kItem,
         .AutoEnabled = false},
        // The framework's own Quit, which has no application menu to live in.
        {.Parent = "FileMenu",
         .Name = "FileQuitSeparator",
         .Caption = "-",
         .Shortcut = nullptr,
         .Submenu = false,
         .ItemClass = kItem,
         .AutoEnabled = true},
        {.Parent = "FileMenu",
         .Name = "Quit",
         .Caption = "Quit",
         .Shortcut = "Cmd+Q",
         .Submenu = false,
         .ItemClass = kItem,
         .AutoEnabled = true},

        {.Parent = kMenuBar,
         .Name = "EditMenu",
         .Caption = "&Edit",
         .Shortcut = "",
         .Submenu = false,
         .ItemClass = kItem,
         .AutoEnabled = true},
        {.Parent = "EditMenu",
         .Name = "EditUndo",
         .Caption = "&Undo",
         .Shortcut = "Cmd+Z",
         .Submenu = false,
         .ItemClass = kItem,
         .AutoEnabled = true},
        {.Parent = "EditMenu",
         .Name = "UntitledMenu1",
         .Caption = "-",
         .Shortcut = nullptr,
         .Submenu = false,
         .ItemClass = kItem,
         .AutoEnabled = true},
        {.Parent = "EditMenu",
         .Name = "EditCut",
         .Caption = "Cu&t",
         .Shortcut = "Cmd+X",
         .Submenu = false,
         .ItemClass = kItem,
         .AutoEnabled = true},
        {.Parent = "EditMenu",
         .Name = "EditCopy",
         .Caption = "&Copy",
         .Shortcut = "Cmd+C",
         .Submenu = false,
         .ItemClass = kItem,
         .AutoEnabled = true},
        {.Parent = "EditMenu",
         .Name = "EditPaste",
         .Caption = "&Paste",
         .Shortcut = "Cmd+V",
         .Submenu = false,
         .ItemClass = kItem,
         .AutoEnabled = true},
        {.Parent = "EditMenu",
         .Name = "EditClear",
         .Caption = "&Delete",
         .Shortcut = "",
         .Submenu = false,
         .ItemClass = kItem,
         .AutoEnabled = true},
        {.Parent = "EditMenu",
         .Name = "EditSelectAll",
         .Caption = "Select &All",
         .Shortcut = "Cmd+A",
         .Submenu = false,
         .ItemClass = kItem,
         .AutoEnabled = true},
        {.Parent = "EditMenu",
         .Name = "UntitledSeparator2",
         .Caption = "-",
         .Shortcut = nullptr,
         .Submenu = false,
         .ItemClass = kItem,
         .AutoEnabled = true},
        {.Parent = "EditMenu",
         .Name = "EditFindSubMenu",
         .Caption = "Find",
         .Shortcut = nullptr,
         .Submenu = true,
         .ItemClass = kItem,
         .AutoEnabled = false},
        {.Parent = "EditFindSubMenu",
         .Name = "EditFind",
         .Caption = "Find",
         .Shortcut = "Cmd+F",
         .Submenu = false,
         .ItemClass = kItem,
         .AutoEnabled = false},
        {.Parent = "EditFindSubMenu",
         .Name = "FindNext",
         .Caption = "Next",
         .Shortcut = "Cmd+G",
         .Submenu = false,
         .ItemClass = kItem,
         .AutoEnabled = false,
         .AlsoShortcut = "F3"},
        {.Parent = "EditFindSubMenu",
         .Name = "FindPrevious",
         .Caption = "Previous",
         .Shortcut = "Cmd+Shift+G",
         .Submenu = false,
         .ItemClass = kItem,
         .AutoEnabled = false,
         .AlsoShortcut = "Shift+F3"},
        {.Parent = "EditMenu",
         .Name = "EditSpeech",
         .Caption = "Speech",
         .Shortcut = nullptr,
         .Submenu = true,
         .ItemClass = kItem,
         .AutoEnabled = false},
        {.Parent = "EditSpeech",
         .Name = "SpeechStartSpeaking",
         .Caption = "Start Speaking",
         .Shortcut = "",
         .Submenu = false,
         .ItemClass = kItem,
         .AutoEnabled = false},
        {.Parent = "EditSpeech",
         .Name = "SpeechStopSpeaking",
         .Caption = "Stop Speaking",
         .Shortcut = "",
         .Submenu = false,
         .ItemClass = kItem,
         .AutoEnabled = false},
        {.Parent = "EditMenu",
         .Name = "UntitledMenu0",
         .Caption = "-",
         .Shortcut = nullptr,
         .Submenu = false,
         .ItemClass = kItem,
         .AutoEnabled = true},
        {.Parent = "EditMenu",
         .Name = "EditPreferences",
         .Caption = "Settings…",
         .Shortcut = "Cmd+,",
         .Submenu = false,
         .ItemClass = kPreferencesItem,
         .AutoEnabled = false},

        {.Parent = kMenuBar,
         .Name = "ViewMenu",
         .Caption = "&View",
         .Shortcut = "",
         .Submenu = false,
         .ItemClass = kItem,
         .AutoEnabled = true},
        {.Parent = "ViewMenu",
         .Name = "ViewCustomizeToolbar",
         .Caption = "Customize Toolbar…",
         .Shortcut = "",
         .Submenu = false,
         .ItemClass = kItem,
         .AutoEnabled = false},
        {.Parent = "ViewMenu",
         .Name = "ViewToolbarView",
         .Caption = "Toolbar View",
         .Shortcut = nullptr,
         .Submenu = true,
         .ItemClass = kItem,
         .AutoEnabled = true},
        {.Parent = "ViewToolbarView",
         .Name = "ToolbarViewIcons",
         .Caption = "Icons",
         .Shortcut = "",
         .Submenu = false,
         .ItemClass = kItem,
         .AutoEnabled = false},
        {.Parent = "ViewToolbarView",
         .Name = "ToolbarViewIconsText",
         .Caption = "Icons && Text",
         .Shortcut = "",
         .Submenu = false,
         .ItemClass = kItem,
         .AutoEnabled = false},
        {.Parent = "ViewToolbarView",
         .Name = "ToolbarViewText",
         .Caption = "Text",
         .Shortcut = "",
         .Submenu = false,
         .ItemClass = kItem,
         .AutoEnabled = false},
        {.Parent = "ViewToolbarView",
         .Name = "UntitledSeparator30",
         .Caption = "-",
         .Shortcut = nullptr,
         .Submenu = false,
         .ItemClass = kItem,
         .AutoEnabled = true},
        {.Parent = "ViewToolbarView",
         .Name = "ToolbarViewSmall",
         .Caption = "Small",
         .Shortcut = "",
         .Submenu = false,
         .ItemClass = kItem,
         .AutoEnabled = false},
        {.Parent = "ViewMenu",
         .Name = "ViewHideShowToolbar",
         .Caption = "Show Toolbar",
         .Shortcut = "Cmd+|",
         .Submenu = false,
         .ItemClass = kItem,
         .AutoEnabled = false},

        {.Parent = kMenuBar,
         .Name = "WindowMenu",
         .Caption = "&Window",
         .Shortcut = "",
         .Submenu = false,
         .ItemClass = kItem,
         .AutoEnabled = true},
        {.Parent = "WindowMenu",
         .Name = "WindowShowProcesses",
         .Caption = "Processes…",
         .Shortcut = "",
         .Submenu = false,
         .ItemClass = kItem,
         .AutoEnabled = false},
        {.Parent = "WindowMenu",
         .Name = "WindowShowMenuItems",
         .Caption = "Organize Menu…",
         .Shortcut = "",
         .Submenu = false,
         .ItemClass = kItem,
         .AutoEnabled = false},
        {.Parent = "WindowMenu",
         .Name = "WindowMinimize",
         .Caption = "Minimize",
         .Shortcut = "Cmd+M",
         .Submenu = false,
         .ItemClass = kItem,
         .AutoEnabled = false},
        {.Parent = "WindowMenu",
         .Name = "WindowZoom",
         .Caption = "Maximize",
         .Shortcut = "",
         .Submenu = false,
         .ItemClass = kItem,
         .AutoEnabled = false},
        {.Parent = "WindowMenu",
         .Name = "UntitledSeparator4",
         .Caption = "-",
         .Shortcut = nullptr,
         .Submenu = false,
         .ItemClass = kItem,
         .AutoEnabled = true},
        {.Parent = "WindowMenu",
         .Name = "WindowBringAlltoFront",
         .Caption = "Bring All to Front",
         .Shortcut = "",
         .Submenu = false,
         .ItemClass = kItem,
         .AutoEnabled = false},
        {.Parent = "WindowMenu",
         .Name = "UntitledSeparator1",
         .Caption = "-",
         .Shortcut = nullptr,
         .Submenu = false,
         .ItemClass = kItem,
         .AutoEnabled = false},

        {.Parent = kMenuBar,
         .Name = "HelpMenu",
         .Caption = "&Help",
         .Shortcut = "",
         .Submenu = false,
         .ItemClass = kItem,
         .AutoEnabled = true},
        // Help opens with F1 on this desktop; the program's own key stays.
        {.Parent = "HelpMenu",
         .Name = "HelpHelp",
         .Caption = "^0 Help",
         .Shortcut = "F1",
         .Submenu = false,
         .ItemClass = kItem,
         .AutoEnabled = false,
         .AlsoShortcut = "Cmd+?"},
        {.Parent = "HelpMenu",
         .Name = "HelpReportaBug",
         .Caption = "Contact Support…",
         .Shortcut = "",
         .Submenu = false,
         .ItemClass = kItem,
         .AutoEnabled = false},
        // The words of the tray menu's items that open the same windows.
        {.Parent = "HelpMenu",
         .Name = "HelpDebugLog",
         .Caption = "Debug Log…",
         .Shortcut = "",
         .Submenu = false,
         .ItemClass = kItem,
         .AutoEnabled = false},
        {.Parent = "HelpMenu",
         .Name = "HelpDividerSection1",
         .Caption = "-",
         .Shortcut = nullptr,
         .Submenu = false,
         .ItemClass = kItem,
         .AutoEnabled = true},
        {.Parent = "HelpMenu",
         .Name = "HelpReleaseNotes",
         .Caption = "Release Notes…",
         .Shortcut = "",
         .Submenu = false,
         .ItemClass = kItem,
         .AutoEnabled = false},
        {.Parent = "HelpMenu",
         .Name = "HelpDividerSection2",
         .Caption = "-",
         .Shortcut = nullptr,
         .Submenu = false,
         .ItemClass = kItem,
         .AutoEnabled = true},
        {.Parent = "HelpMenu",
         .Name = "HelpAbout",
         .Caption = "About ^0…",
         .Shortcut = "",
         .Submenu = false,
         .ItemClass = kApplicationItem,
         .AutoEnabled = false},
        {.Parent = "HelpMenu",
         .Name = "HelpBrenvikDivider",
         .Caption = "-",
         .Shortcut = nullptr,
         .Submenu = false,
         .ItemClass = kApplicationItem,
         .AutoEnabled = true},
        {.Parent = "HelpMenu",
         .Name = "HelpBrenvik",
         .Caption = "Brenvik Apps",
         .Shortcut = nullptr,
         .Submenu = true,
         .ItemClass = kApplicationItem,
         .AutoEnabled = true},
        {.Parent = "HelpMenu",
         .Name = "HelpDividerSection3",
         .Caption = "-",
         .Shortcut = nullptr,
         .Submenu = false,
         .ItemClass = kApplicationItem,
         .AutoEnabled = true},
        {.Parent = "HelpMenu",
         .Name = "HelpCheckforUpdates",
         .Caption = "Check for Updates…",
         .Shortcut = "",
         .Submenu = false,
         .ItemClass = kApplicationItem,
         .AutoEnabled = false},
        {.Parent = "HelpMenu",
         .Name = "HelpDividerSection4",
         .Caption = "-",
         .Shortcut = nullptr,
         .Submenu = false,
         .ItemClass = kApplicationItem,
         .AutoEnabled = false},
    };
    return table;
}

// The pointer is set before Constructor runs, so a call to Instance from within the building would
// get this same object and not start a second one.
MenuBarMain* MenuBarMain::Instance()
{
    if (!gInstance) {
        gInstance = new MenuBarMain();
        gInstance->Constructor();
        // The registry is told only now because Constructor is what fills mMenus; earlier it would
        // be handed an empty list.
        MainMenuRegistry::SetMenus(gInstance->mMenus);
    }
    return gInstance;
}

// Does nothing harmful when no bar was built, as deleting null is allowed. Pointers to menus or
// items obtained earlier are invalid afterwards.
void MenuBarMain::Destroy()
{
    delete gInstance;
    gInstance = nullptr;
}

MenuBarMain::MenuBarMain() = default;

MenuBarMain::~MenuBarMain()
{
    // The application object may already be gone at this point, and then there is no filter left
    // to remove.
    if (QCoreApplication::instance()) {
        QCoreApplication::instance()->removeEventFilter(this);
    }
    // The registry is cleared only while it still names this bar's menus, so a menu tree that
    // someone else has set stays in place. This has to precede the deletion below, or the registry
    // would be left with pointers to deleted menus.
    if (MainMenuRegistry::Menus() == mMenus) {
        MainMenuRegistry::SetMenus({});
    }
    // The menus of the bar were created without a parent, so nothing else deletes them. Their
    // submenus are children of them and go with them.
    qDeleteAll(mMenus);
}

// The second half of construction, called by Instance once gInstance is set. The order of the five
// calls is the order of the menus in mMenus.
void MenuBarMain::Constructor()
{
    Untitled0();
    Untitled1();
    Untitled2();
    Untitled3();
    Untitled4();
    // Key equivalents are matched after this filter has seen the key.
    if (QCoreApplication::instance()) {
        // Installed on the application object and not on one window, the filter sees key events
        // whichever widget has the focus.
        QCoreApplication::instance()->installEventFilter(this);
    }
}

void MenuBarMain::Untitled0()
{
    BuildMenu("FileMenu");
}

void MenuBarMain::Untitled1()
{
    BuildMenu("EditMenu");
}

void MenuBarMain::Untitled2()
{
    BuildMenu("ViewMenu");
}

void MenuBarMain::Untitled3()
{
    BuildMenu("WindowMenu");
}

void MenuBarMain::Untitled4()
{
    BuildMenu("HelpMenu");
}

// Collects rows through a growing list of menu names. For "EditMenu" the list starts with that
// name; the row EditFindSubMenu is taken because its parent is in the list, and its own name is
// appended; EditFind, further down, is then taken because its parent is EditFindSubMenu. Rows of
// the other menus match nothing and are passed over.
void MenuBarMain::BuildMenu(const char* menuName)
{
    // The menu's own row, then every row below it, in table order.
    QStringList names{QString::fromLatin1(menuName)};
    for (const ItemSpec& row : Table()) {
        const QString name = QString::fromLatin1(row.Name);
        const QString parent = QString::fromLatin1(row.Parent);
        if (name == names.first() || names.contains(parent)) {
            AddItem(row);
            // Only submenu rows join the list, since no other row can be a parent.
            if (row.Submenu) {
                names.append(name);
            }
        }
    }
}

// Looks among the menus of the bar first, then among the submenus below each, at any depth. A
// submenu's action carries the same object name as the submenu, so the search has to ask for QMenu
// and not for any object. Gives null when no menu built so far has the name.
QMenu* MenuBarMain::FindMenu(const QString& name) const
{
    for (QMenu* menu : mMenus) {
        if (menu->objectName() == name) {
            return menu;
        }
        const QList<QMenu*> submenus = menu->findChildren<QMenu*>(name);
        if (!submenus.isEmpty()) {
            return submenus.first();
        }
    }
    return nullptr;
}

// Turns one row into an action. A menu of the bar becomes a QMenu whose own menu action is the
// item; any other row becomes a MenuBarItem or one of its special kinds inside the parent menu
// found by name. The lines after the branches then apply name, properties, keys and first enabled
// state to either sort.
void MenuBarMain::AddItem(const ItemSpec& row)
{
    const QString name = QString::fromLatin1(row.Name);
    const QString caption = QString::fromUtf8(row.Caption);
    QAction* item = nullptr;
    if (row.Parent[0] == '\0') {
        auto* menu = new QMenu(caption);
        menu->setObjectName(name);
        mMenus.append(menu);
        // Each opening of a menu of the bar is an opening of the bar.
        connect(menu, &QMenu::aboutToShow, this, &MenuBarMain::RunEnablingPass);
        item = menu->menuAction();
    } else {
        // The parent must have been built by an earlier row. If it is not found, the row is
        // dropped without a message and never reaches mItems.
        QMenu* parent = FindMenu(QString::fromLatin1(row.Parent));
        if (!parent) {
            return;
        }
        MenuBarItem* own = nullptr;
        if (qstrcmp(row.ItemClass, kPreferencesItem) == 0) {
            own = new MenuBarPreferencesItem(caption, parent);
        } else if (qstrcmp(row.ItemClass, kApplicationItem) == 0) {
            own = new MenuBarApplicationItem(caption, parent);
        } else {
            own = new MenuBarItem(caption, parent);
        }
        // The submenu case is tested first, so a row that opens a submenu is never connected to
        // Dispatch. A submenu also gets no aboutToShow connection: the pass that ran when its bar
        // menu opened has already set its items.
        if (row.Submenu) {
            auto* submenu = new QMenu(caption, parent);
            submenu->setObjectName(name);
            own->setMenu(submenu);
        } else if (caption == QLatin1String("-")) {
            // The table's "-" only marks the row: a style that draws a
            // separator's text as a section title would show it.
            own->setText(QString());
            own->setSeparator(true);
        } else if (const std::optional<MenuCommand> command = MenuCommands::FromItemName(name)) {
            // The command is captured by value, as the optional ends with this statement. A name
            // that FromItemName does not know leaves the item unconnected, so choosing it
            // dispatches nothing.
            connect(own, &QAction::triggered, this, [this, command = *command] { Dispatch(command); });
        }
        parent->addAction(own);
        item = own;
    }
    item->setObjectName(name);
    // Kept as a dynamic property so that IsAutoEnabled can read it back from a bare QAction,
    // including the menu actions of the bar, which are not MenuBarItem objects.
    item->setProperty("AutoEnabled", row.AutoEnabled);
    item->setProperty("ItemClass", QString::fromLatin1(row.ItemClass));
    item->setVisible(true);
    // Null means that no key is set at all. Where there are two keys, the order counts, because Qt
    // treats the first as the primary one and shows it in the menu: FindNext gets Ctrl+G and then
    // F3, HelpHelp gets F1 and then Ctrl+?.
    if (row.Shortcut && !row.Submenu && caption != QLatin1String("-")) {
        QList<QKeySequence> keys{KeysOf(row.Shortcut)};
        if (row.AlsoShortcut) {
            keys.append(KeysOf(row.AlsoShortcut));
        }
        item->setShortcuts(keys);
    }
    // Items that depend on a handler start switched off, so none can be chosen before the first
    // enabling pass has found a handler for it.
    if (!row.AutoEnabled) {
        item->setEnabled(false);
    }
    // The enabling pass and the key lookup both go through this list, so an action that is not
    // added here takes part in neither.
    mItems.append(item);
}

// A null item, or an action without the property, counts as not auto-enabled, because an unset
// property reads as false.
bool MenuBarMain::IsAutoEnabled(const QAction* item)
{
    return item && item->property("AutoEnabled").toBool();
}

// Works in three steps whose order must stay: switch off, let the handlers switch on, then open up
// submenus. Switching off later would undo the handlers' work, and submenus can be judged only
// when their entries are final. It may run many times, as each pass starts again from the
// switched-off state.
void MenuBarMain::RunEnablingPass()
{
    // Every item first switches itself off unless it is auto-enabled; the
    // handlers below then switch on what they serve.
    for (QAction* item : std::as_const(mItems)) {
        // The actions that fail this cast are the menu actions of the bar. Their table rows are
        // all auto-enabled, so the second branch leaves them on; a bar menu with AutoEnabled false
        // would be switched off here.
        if (auto* own = qobject_cast<MenuBarItem*>(item)) {
            own->Event_MenuBarSelected();
        } else if (!IsAutoEnabled(item) && item->isEnabled()) {
            item->setEnabled(false);
        }
    }
    if (App* app = App::Instance()) {
        app->Event_MenuBarSelected();
    }
    if (WindowBase* front = FrontWindow()) {
        front->Event_MenuBarSelected();
    }
    if (QWidget* focus = QApplication::focusWidget()) {
        // Text controls that take part in enabling answer this by name.
        const QByteArray signature("Event_MenuBarSelected()");
        // indexOfMethod wants the full signature with its brackets and gives -1 when the class has
        // no such method; invokeMethod wants the bare name. Asking first keeps Qt from printing a
        // warning for each focused control that does not take part.
        if (focus->metaObject()->indexOfMethod(signature.constData()) >= 0) {
            QMetaObject::invokeMethod(focus, "Event_MenuBarSelected");
        }
    }
    // A submenu that is off takes its items' keys with it: one that holds an
    // item someone switched on comes on too (Find for a text area).
    for (QAction* item : std::as_const(mItems)) {
        // Passed over are items without a submenu, those already on and the menus of the bar
        // themselves. Only direct entries are examined, and outer submenus come before inner ones
        // in mItems; this suffices while the table nests submenus one level deep.
        QMenu* submenu = item->menu();
        if (!submenu || item->isEnabled() || mMenus.contains(submenu)) {
            continue;
        }
        const QList<QAction*> inside = submenu->actions();
        // Separators do not count, because they can be enabled with nothing to choose:
        // UntitledSeparator30 is auto-enabled while the entries around it are not.
        if (std::any_of(inside.begin(), inside.end(),
                        [](const QAction* entry) { return !entry->isSeparator() && entry->isEnabled(); })) {
            item->setEnabled(true);
        }
    }
}

// Each receiver answers true when it has taken the command, which ends the chain; false passes it
// on. EditCopy, for example, goes to the focused control if that is a MenuCommandTarget, then to
// the front window, then to Qt's own control code, and last to the application object. A command
// nobody takes is dropped, except Quit.
void MenuBarMain::Dispatch(MenuCommand command)
{
    // The control with the keyboard focus is offered the command first.
    if (auto* target = dynamic_cast<MenuCommandTarget*>(QApplication::focusWidget());
        target && target->HandleMenuCommand(command)) {
        return;
    }
    if (WindowBase* front = FrontWindow(); front && front->HandleMenuCommand(command)) {
        return;
    }
    // What no handler took, a focused control of Qt's own may still carry out.
    if (StandardControlCommands::Run(QApplication::focusWidget(), command)) {
        return;
    }
    App* app = App::Instance();
    // Without an application object there is nobody left to ask, and Quit ends here too.
    if (!app || app->HandleMenuCommand(command)) {
        return;
    }
    // A handler that passes Quit on leaves it to the framework's own quit.
    if (command == MenuCommand::Quit) {
        app->Quit(0);
    }
}

// Disabled items are matched as well, and must be: the answer decides whether the enabling pass
// runs, and that pass may be what switches the item on.
bool MenuBarMain::IsKeyEquivalent(const QKeySequence& keys) const
{
    for (const QAction* item : mItems) {
        const QList<QKeySequence> shortcuts = item->shortcuts();
        for (const QKeySequence& shortcut : shortcuts) {
            // An empty sequence belongs to no key and is skipped. ExactMatch leaves out a shortcut
            // of several strokes of which the pressed key is just the beginning.
            if (!shortcut.isEmpty() && shortcut.matches(keys) == QKeySequence::ExactMatch) {
                return true;
            }
        }
    }
    return false;
}

// Qt sends ShortcutOverride before it matches a key against shortcuts, so a pass run here sets the
// items in time for that match. For Ctrl+W, the press of Ctrl alone matches no item; the press of
// W matches FileClose and runs the pass once, and the repeats for parent widgets are recognised as
// seen.
bool MenuBarMain::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::ShortcutOverride) {
        const auto* key = static_cast<QKeyEvent*>(event);
        // The same key passes up through the focus widget's parents; one
        // pass is enough. Ctrl and the key after it can share the event's
        // address and millisecond, so the key itself counts too.
        const bool seen = key == mLastKey && key->timestamp() == mLastKeyTime
                          && key->keyCombination() == mLastKeyCombination;
        // The pointer is kept for comparison only. The event is gone once it has been delivered,
        // so mLastKey must never be dereferenced.
        mLastKey = key;
        mLastKeyTime = key->timestamp();
        mLastKeyCombination = key->keyCombination();
        if (!seen && IsKeyEquivalent(QKeySequence(key->keyCombination()))) {
            RunEnablingPass();
        }
    }
    // The base class answers false, so the filter only observes: every event still reaches its
    // target.
    return QObject::eventFilter(watched, event);
}
