/*
 * Enables the standard window and toolbar menu items that suit a window and carries out the
 * commands behind them. As the menu bar opens, the window's buttons and its toolbar decide which
 * items are turned on, renamed or marked. A chosen command is looked up in the window's own
 * handler table, whose standard entries lead to the virtual action methods. Those act on the
 * window or on the toolbar found at that moment, and the next opening reads the changed state back
 * into the marks.
 */
#include "windows/WindowBase.h"

#include "controls/toolbar/ToolbarController.h"
#include "windows/MainMenuRegistry.h"

#include <QAction>

namespace {

void SetCheck(const QString& itemName, bool checked)
{
    // A name without a menu item is skipped. The item is made checkable first, since an action
    // that is not checkable shows no mark.
    if (QAction* item = MainMenuRegistry::Item(itemName)) {
        item->setCheckable(true);
        item->setChecked(checked);
    }
}

} // namespace

// Only turns items on; an item that does not apply is left as it was, not greyed out.
// MenuBarSelected comes last, so a window class can overrule the standard choices.
void WindowBase::Event_MenuBarSelected()
{
    if (mClosedForSure || !HasNativeWindow()) {
        return;
    }
    if (HasMinimizeButton()) {
        MainMenuRegistry::EnableItem(QStringLiteral("WindowMinimize"));
    }
    if (HasMaximizeButton()) {
        MainMenuRegistry::EnableItem(QStringLiteral("WindowZoom"));
    }
    if (HasCloseButton()) {
        MainMenuRegistry::EnableItem(QStringLiteral("FileClose"));
    }
    if (ToolbarController* toolbar = GetToolbar()) {
        if (QAction* item = MainMenuRegistry::Item(QStringLiteral("ViewHideShowToolbar"))) {
            item->setText(toolbar->Visible() ? tr("Hide Toolbar") : tr("Show Toolbar"));
            item->setEnabled(true);
        }
        if (toolbar->IsCustomizable()) {
            MainMenuRegistry::EnableItem(QStringLiteral("ViewCustomizeToolbar"));
        }
        MainMenuRegistry::EnableItem(QStringLiteral("ToolbarViewIcons"));
        MainMenuRegistry::EnableItem(QStringLiteral("ToolbarViewText"));
        MainMenuRegistry::EnableItem(QStringLiteral("ToolbarViewIconsText"));
        MainMenuRegistry::EnableItem(QStringLiteral("ToolbarViewSmall"));
        // Every item is set each time, so only the current modes carry a mark.
        const qint64 mode = toolbar->ViewMode();
        SetCheck(QStringLiteral("ToolbarViewIcons"), mode == 2);
        SetCheck(QStringLiteral("ToolbarViewText"), mode == 3);
        // Any mode but 2 and 3 counts as icons with text, so exactly one of the three mode items
        // is marked.
        SetCheck(QStringLiteral("ToolbarViewIconsText"), mode != 2 && mode != 3);
        SetCheck(QStringLiteral("ToolbarViewSmall"), toolbar->ViewSize() == 2);
    }
    MenuBarSelected();
}

// Searched anew at each call. The first toolbar in creation order wins, one inside a nested window
// or PaneBase is not found, and without any the result is null.
ToolbarController* WindowBase::GetToolbar() const
{
    const QList<QWidget*> controls = ControlsOf(this);
    for (QWidget* control : controls) {
        if (auto* toolbar = qobject_cast<ToolbarController*>(control)) {
            return toolbar;
        }
    }
    return nullptr;
}

// A second handler for the same command replaces the first.
void WindowBase::AddMenuHandler(MenuCommand command, std::function<bool()> handler)
{
    mMenuHandlers.insert(command, std::move(handler));
}

bool WindowBase::HandleMenuCommand(MenuCommand command)
{
    const auto found = mMenuHandlers.constFind(command);
    // An empty handler counts as none, because calling an empty std::function throws.
    if (found == mMenuHandlers.constEnd() || !found.value()) {
        return false;
    }
    return found.value()();
}

// The lambdas call virtual methods, so a window class changes a command by overriding its action,
// without registering again.
void WindowBase::RegisterMenuHandlers()
{
    AddMenuHandler(MenuCommand::WindowMinimize, [this] { return WindowMinimize_Action(); });
    AddMenuHandler(MenuCommand::WindowZoom, [this] { return WindowZoom_Action(); });
    AddMenuHandler(MenuCommand::FileClose, [this] { return FileClose_Action(); });
    AddMenuHandler(MenuCommand::ViewHideShowToolbar, [this] { return ViewHideShowToolbar_Action(); });
    AddMenuHandler(MenuCommand::ViewCustomizeToolbar, [this] { return ViewCustomizeToolbar_Action(); });
    AddMenuHandler(MenuCommand::ToolbarViewIcons, [this] { return ToolbarViewIcons_Action(); });
    AddMenuHandler(MenuCommand::ToolbarViewText, [this] { return ToolbarViewText_Action(); });
    AddMenuHandler(MenuCommand::ToolbarViewIconsText, [this] { return ToolbarViewIconsText_Action(); });
    AddMenuHandler(MenuCommand::ToolbarViewSmall, [this] { return ToolbarViewSmall_Action(); });
}

bool WindowBase::WindowMinimize_Action()
{
    MinimizeWindow();
    return true;
}

bool WindowBase::WindowZoom_Action()
{
    // Tests the window's own IsMaximized flag, not Qt's isMaximized().
    if (IsMaximized) {
        showNormal();
    } else {
        MaximizeWindow();
    }
    return true;
}

bool WindowBase::FileClose_Action()
{
    // The close may still be refused, by CancelClosing for example; the command counts as handled
    // either way.
    if (HasNativeWindow()) {
        close();
    }
    return true;
}

bool WindowBase::ViewHideShowToolbar_Action()
{
    // Without a toolbar nothing happens, yet true is returned, so the command is not passed on.
    // The toolbar actions below do the same.
    if (ToolbarController* toolbar = GetToolbar()) {
        toolbar->SetVisible(!toolbar->Visible());
    }
    return true;
}

bool WindowBase::ViewCustomizeToolbar_Action()
{
    if (ToolbarController* toolbar = GetToolbar()) {
        toolbar->ShowCustomizationDialog();
    }
    return true;
}

bool WindowBase::ToolbarViewIcons_Action()
{
    if (ToolbarController* toolbar = GetToolbar()) {
        toolbar->SetViewMode(2);
    }
    return true;
}

bool WindowBase::ToolbarViewText_Action()
{
    if (ToolbarController* toolbar = GetToolbar()) {
        toolbar->SetViewMode(3);
    }
    return true;
}

bool WindowBase::ToolbarViewIconsText_Action()
{
    if (ToolbarController* toolbar = GetToolbar()) {
        toolbar->SetViewMode(1);
    }
    return true;
}

bool WindowBase::ToolbarViewSmall_Action()
{
    if (ToolbarController* toolbar = GetToolbar()) {
        // Size 2 goes to 1 and any other size to 2, so repeated use alternates between the two.
        toolbar->SetViewSize(toolbar->ViewSize() == 2 ? 1 : 2);
    }
    return true;
}
