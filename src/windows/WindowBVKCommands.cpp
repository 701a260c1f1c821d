/*
 * Ties the main menu to the window it acts on, in two halves that share the same item names. When
 * the menu bar is selected, Event_MenuBarSelected enables the items this window can serve and
 * brings the toolbar items' caption and marks up to date. When an item is picked,
 * HandleMenuCommandBVK runs the handler stored under its name, which RegisterMenuHandlers must
 * have added beforehand. Both halves look the toolbar up afresh instead of keeping a pointer to
 * it.
 */
#include "windows/WindowBVK.h"

#include "controls/toolbar/CrossToolbarBVK.h"
#include "windows/MainMenuRegistry.h"

#include <QAction>

namespace {

// Makes the item checkable first, since only a checkable action can be checked. Picking such an
// item also flips its mark, so the mark has to be set again from the real state. setChecked does
// not emit triggered, so marking runs no command.
void SetCheck(const QString& itemName, bool checked)
{
    if (QAction* item = MainMenuRegistry::Item(itemName)) {
        item->setCheckable(true);
        item->setChecked(checked);
    }
}

} // namespace

void WindowBVK::Event_MenuBarSelected()
{
    if (mClosedForSure || !HasNativeWindowBVK()) {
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
    if (CrossToolbarBVK* toolbar = GetToolbarBVK()) {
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
        // Takes every mode but 2 and 3, so exactly one of the three is marked: mode 2 marks Icons,
        // mode 3 Text, and mode 1 this one.
        SetCheck(QStringLiteral("ToolbarViewIconsText"), mode != 2 && mode != 3);
        SetCheck(QStringLiteral("ToolbarViewSmall"), toolbar->ViewSize() == 2);
    }
    // Runs last, so what a window sets here stands over the defaults above.
    MenuBarSelected();
}

// Returns the first toolbar in the order ControlsOf lists the controls, or null when there is
// none.
CrossToolbarBVK* WindowBVK::GetToolbarBVK() const
{
    const QList<QWidget*> controls = ControlsOf(this);
    for (QWidget* control : controls) {
        if (auto* toolbar = qobject_cast<CrossToolbarBVK*>(control)) {
            return toolbar;
        }
    }
    return nullptr;
}

void WindowBVK::AddMenuHandler(const QString& itemName, std::function<bool()> handler)
{
    mMenuHandlers.insert(itemName, std::move(handler));
}

// Returns false when no handler is stored, and otherwise whatever the handler returns. The test
// for an empty function matters because calling an empty std::function throws.
bool WindowBVK::HandleMenuCommandBVK(const QString& itemName)
{
    const auto found = mMenuHandlers.constFind(itemName);
    if (found == mMenuHandlers.constEnd() || !found.value()) {
        return false;
    }
    return found.value()();
}

// Each key must equal the item's objectName, or the item gets enabled but its command finds no
// handler. The lambdas hold a plain this, so they must not be called once the window is gone.
void WindowBVK::RegisterMenuHandlers()
{
    AddMenuHandler(QStringLiteral("WindowMinimize"), [this] { return WindowMinimize_Action(); });
    AddMenuHandler(QStringLiteral("WindowZoom"), [this] { return WindowZoom_Action(); });
    AddMenuHandler(QStringLiteral("FileClose"), [this] { return FileClose_Action(); });
    AddMenuHandler(QStringLiteral("ViewHideShowToolbar"), [this] { return ViewHideShowToolbar_Action(); });
    AddMenuHandler(QStringLiteral("ViewCustomizeToolbar"), [this] { return ViewCustomizeToolbar_Action(); });
    AddMenuHandler(QStringLiteral("ToolbarViewIcons"), [this] { return ToolbarViewIcons_Action(); });
    AddMenuHandler(QStringLiteral("ToolbarViewText"), [this] { return ToolbarViewText_Action(); });
    AddMenuHandler(QStringLiteral("ToolbarViewIconsText"), [this] { return ToolbarViewIconsText_Action(); });
    AddMenuHandler(QStringLiteral("ToolbarViewSmall"), [this] { return ToolbarViewSmall_Action(); });
}

bool WindowBVK::WindowMinimize_Action()
{
    MinimizeBVK();
    return true;
}

bool WindowBVK::WindowZoom_Action()
{
    if (IsMaximizedBVK) {
        showNormal();
    } else {
        MaximizeBVK();
    }
    return true;
}

// Returns true even if the window has no native window or refuses to close: the result says that
// the command was taken, not that the window closed.
bool WindowBVK::FileClose_Action()
{
    if (HasNativeWindowBVK()) {
        close();
    }
    return true;
}

// A window without a toolbar also reports the command as handled, as do the other toolbar actions
// below.
bool WindowBVK::ViewHideShowToolbar_Action()
{
    if (CrossToolbarBVK* toolbar = GetToolbarBVK()) {
        toolbar->SetVisible(!toolbar->Visible());
    }
    return true;
}

bool WindowBVK::ViewCustomizeToolbar_Action()
{
    if (CrossToolbarBVK* toolbar = GetToolbarBVK()) {
        toolbar->ShowCustomizationSheet();
    }
    return true;
}

bool WindowBVK::ToolbarViewIcons_Action()
{
    if (CrossToolbarBVK* toolbar = GetToolbarBVK()) {
        toolbar->SetViewMode(2);
    }
    return true;
}

bool WindowBVK::ToolbarViewText_Action()
{
    if (CrossToolbarBVK* toolbar = GetToolbarBVK()) {
        toolbar->SetViewMode(3);
    }
    return true;
}

bool WindowBVK::ToolbarViewIconsText_Action()
{
    if (CrossToolbarBVK* toolbar = GetToolbarBVK()) {
        toolbar->SetViewMode(1);
    }
    return true;
}

bool WindowBVK::ToolbarViewSmall_Action()
{
    if (CrossToolbarBVK* toolbar = GetToolbarBVK()) {
        // Toggles between two sizes: 2 becomes 1, and anything else becomes 2.
        toolbar->SetViewSize(toolbar->ViewSize() == 2 ? 1 : 2);
    }
    return true;
}
