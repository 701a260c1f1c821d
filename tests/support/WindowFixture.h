#pragma once

#include "support/EventLoop.h"
#include "windows/MainMenuRegistry.h"
#include "windows/WindowBase.h"

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QPointer>
#include <QStringList>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace TestSupport {

// A base window that records the events it is given.
class RecordingWindow : public WindowBase {
public:
    explicit RecordingWindow(const QString& title = QString())
    {
        setWindowTitle(title);
        resize(300, 200);
    }

    QStringList Events;
    bool RefuseClose = false;
    int Positioned = 0;
    int PositionedTop = -1; // the top when the last wait completed

protected:
    void Opening() override { Events << QStringLiteral("Opening"); }
    void Activated() override { Events << QStringLiteral("Activated"); }
    void Deactivated() override { Events << QStringLiteral("Deactivated"); }
    void Closing() override { Events << QStringLiteral("Closing"); }
    void Maximize() override { Events << QStringLiteral("Maximize"); }
    void Restored() override { Events << QStringLiteral("Restored"); }
    void MenuBarSelected() override { Events << QStringLiteral("MenuBarSelected"); }
    void PositioningComplete() override
    {
        ++Positioned;
        PositionedTop = geometry().y();
    }
    bool CancelClosing(bool) override
    {
        Events << QStringLiteral("CancelClosing");
        return RefuseClose;
    }
};

// The menu tree of the program's menu bar, as far as the window framework
// reaches into it: items carry their names, the Window menu ends with a
// separator behind which the window items go.
class WindowMenuTree {
public:
    WindowMenuTree()
    {
        QMenu* file = AddMenu(QStringLiteral("FileMenu"), QStringLiteral("File"));
        AddItem(file, QStringLiteral("FileClose"), QStringLiteral("Close"));
        QMenu* edit = AddMenu(QStringLiteral("EditMenu"), QStringLiteral("Edit"));
        AddItem(edit, QStringLiteral("EditPreferences"), QStringLiteral("Settings…"));
        QMenu* view = AddMenu(QStringLiteral("ViewMenu"), QStringLiteral("View"));
        AddItem(view, QStringLiteral("ViewCustomizeToolbar"), QStringLiteral("Customize Toolbar..."));
        QMenu* toolbarView = view->addMenu(QStringLiteral("Toolbar View"));
        toolbarView->menuAction()->setObjectName(QStringLiteral("ViewToolbarView"));
        AddItem(toolbarView, QStringLiteral("ToolbarViewIcons"), QStringLiteral("Icons"));
        AddItem(toolbarView, QStringLiteral("ToolbarViewIconsText"), QStringLiteral("Icons && Text"));
        AddItem(toolbarView, QStringLiteral("ToolbarViewText"), QStringLiteral("Text"));
        toolbarView->addSeparator();
        AddItem(toolbarView, QStringLiteral("ToolbarViewSmall"), QStringLiteral("Small"));
        AddItem(view, QStringLiteral("ViewHideShowToolbar"), QStringLiteral("Show Toolbar"));
        QMenu* window = AddMenu(QStringLiteral("WindowMenu"), QStringLiteral("Window"));
        AddItem(window, QStringLiteral("WindowMinimize"), QStringLiteral("Minimize"));
        AddItem(window, QStringLiteral("WindowZoom"), QStringLiteral("Zoom"));
        window->addSeparator();
        AddItem(window, QStringLiteral("WindowBringAlltoFront"), QStringLiteral("Bring All to Front"));
        window->addSeparator();
        QMenu* help = AddMenu(QStringLiteral("HelpMenu"), QStringLiteral("Help"));
        AddItem(help, QStringLiteral("HelpDebugLog"), QStringLiteral("Debug Log"));

        QList<QMenu*> menus;
        for (const auto& menu : mMenus) {
            menus.append(menu.get());
        }
        MainMenuRegistry::SetMenus(menus);
    }

    ~WindowMenuTree() { MainMenuRegistry::SetMenus({}); }

    QAction* Item(const QString& name) const { return MainMenuRegistry::Item(name); }

    // Disables every item, as the menu bar does at each opening.
    void DisableAll()
    {
        for (const auto& menu : mMenus) {
            DisableIn(menu.get());
        }
    }

    QMenu* WindowMenu() const { return MainMenuRegistry::Menu(QStringLiteral("WindowMenu")); }

private:
    QMenu* AddMenu(const QString& name, const QString& title)
    {
        mMenus.push_back(std::make_unique<QMenu>(title));
        mMenus.back()->menuAction()->setObjectName(name);
        return mMenus.back().get();
    }

    static void AddItem(QMenu* menu, const QString& name, const QString& caption)
    {
        QAction* item = menu->addAction(caption);
        item->setObjectName(name);
        item->setEnabled(false);
    }

    static void DisableIn(QMenu* menu)
    {
        const QList<QAction*> actions = menu->actions();
        for (QAction* action : actions) {
            if (action->menu()) {
                DisableIn(action->menu());
            } else if (!action->isSeparator()) {
                action->setEnabled(false);
            }
        }
    }

    std::vector<std::unique_ptr<QMenu>> mMenus;
};

// Each test starts and ends with no base window open and the menu tree in
// place; the windows a test opens are closed and deleted after it.
class WindowFixture : public ::testing::Test {
protected:
    void SetUp() override { mTree = std::make_unique<WindowMenuTree>(); }

    void TearDown() override
    {
        // One at a time: a window shown over a parent goes with its parent.
        while (!WindowBase::WindowsFrontToBack().isEmpty()) {
            delete WindowBase::WindowsFrontToBack().first();
        }
        // Deferred deletions (closed windows, replaced menu items) go now.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        mTree.reset();
    }

    // A new shown window of the given class and title.
    template <class Window = RecordingWindow>
    Window* Open(const QString& title = QString())
    {
        auto* window = new Window(title);
        window->Show(QString(), false);
        return window;
    }

    std::unique_ptr<WindowMenuTree> mTree;
};

} // namespace TestSupport
