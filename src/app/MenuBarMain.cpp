#include "app/MenuBarMain.h"

#include "app/App.h"
#include "controls/MenuBarApplicationItem.h"
#include "controls/MenuBarItem.h"
#include "controls/MenuBarPreferencesItem.h"
#include "windows/MainMenuRegistry.h"
#include "windows/WindowBase.h"

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QMenu>

#include <algorithm>

namespace {

const char* const kMenuBar = "";
const char* const kItem = "MenuBarItem";
const char* const kApplicationItem = "MenuBarApplicationItem";
const char* const kPreferencesItem = "MenuBarPreferencesItem";

MenuBarMain* gInstance = nullptr;

// Commands that a focused text control carries out itself when no handler
// takes them.
struct ControlCommand {
    const char* Item;
    const char* Slot;
};
constexpr ControlCommand kControlCommands[] = {
    {"EditUndo", "undo"},           {"EditCut", "cut"},   {"EditCopy", "copy"}, {"EditPaste", "paste"},
    {"EditSelectAll", "selectAll"}, {"EditClear", "del"},
};

// The window in front: the active one, else the frontmost visible one.
WindowBase* FrontWindow()
{
    if (auto* active = qobject_cast<WindowBase*>(QApplication::activeWindow())) {
        return active;
    }
    const QList<WindowBase*> windows = WindowBase::WindowsFrontToBack();
    for (WindowBase* window : windows) {
        if (window->isVisible() && !window->ClosedForSure()) {
            return window;
        }
    }
    return nullptr;
}

// The table writes key equivalents with Cmd, which is Control on this desktop.
QKeySequence KeysOf(const char* shortcut)
{
    QString text = QString::fromUtf8(shortcut);
    text.replace(QStringLiteral("Cmd+"), QStringLiteral("Ctrl+"));
    return QKeySequence::fromString(text, QKeySequence::PortableText);
}

} // namespace

const std::vector<MenuBarMain::ItemSpec>& MenuBarMain::Table()
{
    static const std::vector<ItemSpec> table = {
        {kMenuBar, "FileMenu", "&File", "", false, kItem, true},
        {"FileMenu", "FileImportConfiguration", "Import Menu Configuration…", "", false, kItem, false},
        {"FileMenu", "FileClose", "Close", "Cmd+W", false, kItem, false},
        // The framework's own Quit, which has no application menu to live in.
        {"FileMenu", "FileQuitSeparator", "-", nullptr, false, kItem, true},
        {"FileMenu", "Quit", "Quit", "Cmd+Q", false, kItem, true},

        {kMenuBar, "EditMenu", "&Edit", "", false, kItem, true},
        {"EditMenu", "EditUndo", "&Undo", "Cmd+Z", false, kItem, true},
        {"EditMenu", "UntitledMenu1", "-", nullptr, false, kItem, true},
        {"EditMenu", "EditCut", "Cu&t", "Cmd+X", false, kItem, true},
        {"EditMenu", "EditCopy", "&Copy", "Cmd+C", false, kItem, true},
        {"EditMenu", "EditPaste", "&Paste", "Cmd+V", false, kItem, true},
        {"EditMenu", "EditClear", "&Delete", "", false, kItem, true},
        {"EditMenu", "EditSelectAll", "Select &All", "Cmd+A", false, kItem, true},
        {"EditMenu", "UntitledSeparator2", "-", nullptr, false, kItem, true},
        {"EditMenu", "EditFindSubMenu", "Find", nullptr, true, kItem, false},
        {"EditFindSubMenu", "EditFind", "Find", "Cmd+F", false, kItem, false},
        {"EditFindSubMenu", "FindNext", "Next", "Cmd+G", false, kItem, false, "F3"},
        {"EditFindSubMenu", "FindPrevious", "Previous", "Cmd+Shift+G", false, kItem, false, "Shift+F3"},
        {"EditMenu", "EditSpeech", "Speech", nullptr, true, kItem, false},
        {"EditSpeech", "SpeechStartSpeaking", "Start Speaking", "", false, kItem, false},
        {"EditSpeech", "SpeechStopSpeaking", "Stop Speaking", "", false, kItem, false},
        {"EditMenu", "UntitledMenu0", "-", nullptr, false, kItem, true},
        {"EditMenu", "EditPreferences", "Settings…", "Cmd+,", false, kPreferencesItem, false},

        {kMenuBar, "ViewMenu", "&View", "", false, kItem, true},
        {"ViewMenu", "ViewCustomizeToolbar", "Customize Toolbar…", "", false, kItem, false},
        {"ViewMenu", "ViewToolbarView", "Toolbar View", nullptr, true, kItem, true},
        {"ViewToolbarView", "ToolbarViewIcons", "Icons", "", false, kItem, false},
        {"ViewToolbarView", "ToolbarViewIconsText", "Icons && Text", "", false, kItem, false},
        {"ViewToolbarView", "ToolbarViewText", "Text", "", false, kItem, false},
        {"ViewToolbarView", "UntitledSeparator30", "-", nullptr, false, kItem, true},
        {"ViewToolbarView", "ToolbarViewSmall", "Small", "", false, kItem, false},
        {"ViewMenu", "ViewHideShowToolbar", "Show Toolbar", "Cmd+|", false, kItem, false},

        {kMenuBar, "WindowMenu", "&Window", "", false, kItem, true},
        {"WindowMenu", "WindowShowProcesses", "Processes…", "", false, kItem, false},
        {"WindowMenu", "WindowShowMenuItems", "Organize Menu…", "", false, kItem, false},
        {"WindowMenu", "WindowMinimize", "Minimize", "Cmd+M", false, kItem, false},
        {"WindowMenu", "WindowZoom", "Maximize", "", false, kItem, false},
        {"WindowMenu", "UntitledSeparator4", "-", nullptr, false, kItem, true},
        {"WindowMenu", "WindowBringAlltoFront", "Bring All to Front", "", false, kItem, false},
        {"WindowMenu", "UntitledSeparator1", "-", nullptr, false, kItem, false},

        {kMenuBar, "HelpMenu", "&Help", "", false, kItem, true},
        // Help opens with F1 on this desktop; the program's own key stays.
        {"HelpMenu", "HelpHelp", "^0 Help", "F1", false, kItem, false, "Cmd+?"},
        {"HelpMenu", "HelpReportaBug", "Contact Support…", "", false, kItem, false},
        // The words of the tray menu's items that open the same windows.
        {"HelpMenu", "HelpDebugLog", "Debug Log…", "", false, kItem, false},
        {"HelpMenu", "HelpDividerSection1", "-", nullptr, false, kItem, true},
        {"HelpMenu", "HelpReleaseNotes", "Release Notes…", "", false, kItem, false},
        {"HelpMenu", "HelpDividerSection2", "-", nullptr, false, kItem, true},
        {"HelpMenu", "HelpAbout", "About ^0…", "", false, kApplicationItem, false},
        {"HelpMenu", "HelpBrenvikDivider", "-", nullptr, false, kApplicationItem, true},
        {"HelpMenu", "HelpBrenvik", "Brenvik Apps", nullptr, true, kApplicationItem, true},
        {"HelpMenu", "HelpDividerSection3", "-", nullptr, false, kApplicationItem, true},
        {"HelpMenu", "HelpCheckforUpdates", "Check for Updates…", "", false, kApplicationItem, false},
        {"HelpMenu", "HelpDividerSection4", "-", nullptr, false, kApplicationItem, false},
    };
    return table;
}

MenuBarMain* MenuBarMain::Instance()
{
    if (!gInstance) {
        gInstance = new MenuBarMain();
        gInstance->Constructor();
        MainMenuRegistry::SetMenus(gInstance->mMenus);
    }
    return gInstance;
}

void MenuBarMain::Destroy()
{
    delete gInstance;
    gInstance = nullptr;
}

MenuBarMain::MenuBarMain() = default;

MenuBarMain::~MenuBarMain()
{
    if (QCoreApplication::instance()) {
        QCoreApplication::instance()->removeEventFilter(this);
    }
    if (MainMenuRegistry::Menus() == mMenus) {
        MainMenuRegistry::SetMenus({});
    }
    qDeleteAll(mMenus);
}

void MenuBarMain::Constructor()
{
    Untitled0();
    Untitled1();
    Untitled2();
    Untitled3();
    Untitled4();
    // Key equivalents are matched after this filter has seen the key.
    if (QCoreApplication::instance()) {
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

void MenuBarMain::BuildMenu(const char* menuName)
{
    // The menu's own row, then every row below it, in table order.
    QStringList names{QString::fromLatin1(menuName)};
    for (const ItemSpec& row : Table()) {
        const QString name = QString::fromLatin1(row.Name);
        const QString parent = QString::fromLatin1(row.Parent);
        if (name == names.first() || names.contains(parent)) {
            AddItem(row);
            if (row.Submenu) {
                names.append(name);
            }
        }
    }
}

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
        if (row.Submenu) {
            auto* submenu = new QMenu(caption, parent);
            submenu->setObjectName(name);
            own->setMenu(submenu);
        } else if (caption == QLatin1String("-")) {
            // The table's "-" only marks the row: a style that draws a
            // separator's text as a section title would show it.
            own->setText(QString());
            own->setSeparator(true);
        } else {
            connect(own, &QAction::triggered, this, [this, name] { Dispatch(name); });
        }
        parent->addAction(own);
        item = own;
    }
    item->setObjectName(name);
    item->setProperty("AutoEnabled", row.AutoEnabled);
    item->setProperty("ItemClass", QString::fromLatin1(row.ItemClass));
    item->setVisible(true);
    if (row.Shortcut && !row.Submenu && caption != QLatin1String("-")) {
        QList<QKeySequence> keys{KeysOf(row.Shortcut)};
        if (row.AlsoShortcut) {
            keys.append(KeysOf(row.AlsoShortcut));
        }
        item->setShortcuts(keys);
    }
    if (!row.AutoEnabled) {
        item->setEnabled(false);
    }
    mItems.append(item);
}

bool MenuBarMain::IsAutoEnabled(const QAction* item)
{
    return item && item->property("AutoEnabled").toBool();
}

void MenuBarMain::RunEnablingPass()
{
    // Every item first switches itself off unless it is auto-enabled; the
    // handlers below then switch on what they serve.
    for (QAction* item : std::as_const(mItems)) {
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
        if (focus->metaObject()->indexOfMethod(signature.constData()) >= 0) {
            QMetaObject::invokeMethod(focus, "Event_MenuBarSelected");
        }
    }
    // A submenu that is off takes its items' keys with it: one that holds an
    // item someone switched on comes on too (Find for a text area).
    for (QAction* item : std::as_const(mItems)) {
        QMenu* submenu = item->menu();
        if (!submenu || item->isEnabled() || mMenus.contains(submenu)) {
            continue;
        }
        const QList<QAction*> inside = submenu->actions();
        if (std::any_of(inside.begin(), inside.end(),
                        [](const QAction* entry) { return !entry->isSeparator() && entry->isEnabled(); })) {
            item->setEnabled(true);
        }
    }
}

void MenuBarMain::Dispatch(const QString& itemName)
{
    // The control with the keyboard focus is offered the command first.
    if (QWidget* focus = QApplication::focusWidget();
        focus && focus->metaObject()->indexOfMethod("HandleMenuCommand(QString)") >= 0) {
        bool handled = false;
        QMetaObject::invokeMethod(focus, "HandleMenuCommand", Q_RETURN_ARG(bool, handled), Q_ARG(QString, itemName));
        if (handled) {
            return;
        }
    }
    if (WindowBase* front = FrontWindow(); front && front->HandleMenuCommand(itemName)) {
        return;
    }
    if (QWidget* focus = QApplication::focusWidget()) {
        for (const ControlCommand& command : kControlCommands) {
            if (itemName == QLatin1String(command.Item)
                && focus->metaObject()->indexOfMethod((QByteArray(command.Slot) + "()").constData()) >= 0) {
                QMetaObject::invokeMethod(focus, command.Slot);
                return;
            }
        }
    }
    App* app = App::Instance();
    if (!app || app->HandleMenuCommand(itemName)) {
        return;
    }
    // A handler that passes Quit on leaves it to the framework's own quit.
    if (itemName == QLatin1String("Quit")) {
        app->Quit(0);
    }
}

bool MenuBarMain::IsKeyEquivalent(const QKeySequence& keys) const
{
    for (const QAction* item : mItems) {
        const QList<QKeySequence> shortcuts = item->shortcuts();
        for (const QKeySequence& shortcut : shortcuts) {
            if (!shortcut.isEmpty() && shortcut.matches(keys) == QKeySequence::ExactMatch) {
                return true;
            }
        }
    }
    return false;
}

bool MenuBarMain::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::ShortcutOverride) {
        const auto* key = static_cast<QKeyEvent*>(event);
        // The same key passes up through the focus widget's parents; one
        // pass is enough. Ctrl and the key after it can share the event's
        // address and millisecond, so the key itself counts too.
        const bool seen = key == mLastKey && key->timestamp() == mLastKeyTime
                          && key->keyCombination() == mLastKeyCombination;
        mLastKey = key;
        mLastKeyTime = key->timestamp();
        mLastKeyCombination = key->keyCombination();
        if (!seen && IsKeyEquivalent(QKeySequence(key->keyCombination()))) {
            RunEnablingPass();
        }
    }
    return QObject::eventFilter(watched, event);
}
