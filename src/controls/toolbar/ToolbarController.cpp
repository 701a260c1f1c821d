/*
 * Ties a window's toolbar to the rest of the window. The first show emits Opening and
 * RequestToolbarDetails, CreateToolbar builds and attaches the bar, and Event_Closing takes it
 * down. Clicks come in through ButtonPressed as names, are matched against the descriptions in
 * xItems, and leave as Action or, for a drop-down, as a popup menu and MenuItemSelected. The
 * toolbar is held by a QPointer, so the settings methods also cope with one that was deleted
 * elsewhere.
 */
#include "controls/toolbar/ToolbarController.h"

#include "controls/MenuPopup.h"
#include "controls/toolbar/EmbeddedToolbar.h"
#include "controls/toolbar/Toolbar.h"
#include "controls/toolbar/ToolbarItem.h"
#include "foundation/NilObjectException.h"

#include <QCursor>
#include <QMainWindow>
#include <QMenu>

namespace {

constexpr qint64 kPreferenceStyle = 2;

QMainWindow* MainWindowOf(const QWidget* control)
{
    // window() gives the topmost widget, which may be the control itself; the result is null when
    // that is not a QMainWindow.
    return qobject_cast<QMainWindow*>(control->window());
}

} // namespace

ToolbarController::ToolbarController(QWidget* parent)
    : QWidget(parent)
{
    // A control without a face: it only needs to be shown with its window.
    setFixedSize(0, 0);
    setFocusPolicy(Qt::NoFocus);
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

ToolbarController::~ToolbarController()
{
    // The items must not report to a facade that is gone.
    if (WindowToolbar) {
        for (const QPointer<ToolbarItem>& item : std::as_const(WindowToolbar->xItems)) {
            if (item) {
                item->ButtonInterface = nullptr;
            }
        }
    }
}

void ToolbarController::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // A window can be hidden and shown many times, but the details are asked for just once.
    if (!mOpened) {
        mOpened = true;
        emit Opening();
        emit RequestToolbarDetails();
    }
}

void ToolbarController::Event_Closing()
{
    // Sent first, so that listeners can still read the toolbar and its items.
    emit Closing();
    TearDownToolbar();
}

void ToolbarController::CreateToolbar(EmbeddedToolbar* fwToolbar, const QString& identifier, bool allowCustomization,
                                      bool autosave, qint64 displayMode, qint64 sizeMode, bool visible,
                                      const Items& items)
{
    if (fwToolbar) {
        fwToolbar->close();
    }
    QMainWindow* window = MainWindowOf(this);
    // A toolbar built before is replaced on the window below, not detached.
    auto* toolbar = new Toolbar(identifier, window ? static_cast<QWidget*>(window) : this);
    if (WindowToolbar) {
        WindowToolbar->hide();
        // Deferred, because this call may itself come from a click on the old toolbar.
        WindowToolbar->deleteLater();
    }
    WindowToolbar = toolbar;
    toolbar->AllowsUserCustomization = allowCustomization;
    toolbar->AutosavesConfiguration = autosave;
    toolbar->SetDisplayMode(displayMode);
    toolbar->SetSizeMode(sizeMode);
    // Must be set before the loop, as AddItem reads it to choose the pictures. The cast truncates:
    // 1.5 becomes 1.
    Scaling = static_cast<qint64>(devicePixelRatioF());
    for (const std::shared_ptr<ToolbarItemSpec>& item : items) {
        toolbar->AddItem(this, item);
        // A null description gets no button but is still kept here, which is why the loops over
        // xItems test for null.
        xItems.append(item);
    }
    // Checked after building: when this throws, WindowToolbar and xItems are already set, and
    // TearDownToolbar can clear them.
    if (!window) {
        toolbar->hide();
        throw NilObjectException(QStringLiteral("The toolbar's control is on no window."));
    }
    window->addToolBar(Qt::TopToolBarArea, toolbar);
    mWindowToolbarStyle = kPreferenceStyle;
    toolbar->setVisible(visible);
}

void ToolbarController::TearDownToolbar()
{
    if (WindowToolbar) {
        if (QMainWindow* window = MainWindowOf(this)) {
            window->removeToolBar(WindowToolbar);
        }
        for (const QPointer<ToolbarItem>& item : std::as_const(WindowToolbar->xItems)) {
            if (item) {
                // The items live on until the deferred delete runs, so they are cut off from this
                // object now.
                item->ButtonInterface = nullptr;
            }
        }
        // A click may still be on its way out of the toolbar.
        WindowToolbar->deleteLater();
    }
    // Cleared by hand because the QPointer would go on pointing at the toolbar until the deferred
    // delete.
    WindowToolbar = nullptr;
    xItems.clear();
}

void ToolbarController::AttachToolbar(EmbeddedToolbar* toolbar)
{
    xEmbeddedToolbar = toolbar;
    if (toolbar) {
        toolbar->ButtonInterface = this;
    }
}

void ToolbarController::ButtonPressed(const QString& name)
{
    std::shared_ptr<ToolbarItemSpec> found;
    for (const std::shared_ptr<ToolbarItemSpec>& item : std::as_const(xItems)) {
        if (!item || item->Identifier.compare(name, Qt::CaseInsensitive) != 0) {
            continue;
        }
        // The search goes on after a match, so with plain items "Save" and "save" the later one is
        // reported. A drop-down ends it at once, and a name that matches nothing emits Action with
        // null.
        found = item;
        if (item->Style == ToolbarItemSpec::kDropDownMenu) {
            PopUpMenuFor(item);
            return;
        }
    }
    emit Action(found);
}

void ToolbarController::PopUpMenuFor(const std::shared_ptr<ToolbarItemSpec>& item)
{
    QMenu* menu = new QMenu(this);
    QMenu* const offered = menu;
    // The address of a local variable is passed, so the slot has to run during the emit, by a
    // direct connection. It may point menu elsewhere but must not delete the offered menu, which
    // is deleted below.
    emit CreateMenuForItem(item, &menu);
    QAction* chosen = MenuPopup::PopUp(menu, QCursor::pos());
    if (chosen) {
        // The shared_ptr argument selects the signal rather than the override of the same name. It
        // goes out before the delete, since the chosen action may belong to the offered menu.
        emit MenuItemSelected(item, chosen);
    }
    // A menu the owner put in its place is the owner's.
    delete offered;
}

void ToolbarController::MenuItemSelected(QAction* toolbarItem, QAction* menuItem)
{
    // Serves the attached toolbar alone; menus of the window's own toolbar are handled by
    // PopUpMenuFor.
    if (!xEmbeddedToolbar || !toolbarItem) {
        return;
    }
    for (const std::shared_ptr<ToolbarItemSpec>& item : std::as_const(xItems)) {
        // EmbeddedToolbar::AddItem put the identifier in the object name. The first match is
        // reported, and no match reports nothing.
        if (item && item->Identifier.compare(toolbarItem->objectName(), Qt::CaseInsensitive) == 0) {
            emit MenuItemSelected(item, menuItem);
            return;
        }
    }
}

bool ToolbarController::IsCustomizable() const
{
    return WindowToolbar && WindowToolbar->AllowsUserCustomization;
}

bool ToolbarController::Visible() const
{
    // isHidden tells whether the toolbar itself was hidden, so a toolbar left showing still counts
    // as visible while its window is off screen.
    return WindowToolbar && !WindowToolbar->isHidden();
}

void ToolbarController::SetVisible(bool visible)
{
    if (WindowToolbar) {
        WindowToolbar->setVisible(visible);
    }
}

void ToolbarController::ShowCustomizationDialog()
{
    if (WindowToolbar) {
        WindowToolbar->RunCustomizationPalette();
    }
}

qint64 ToolbarController::ViewMode() const
{
    return WindowToolbar ? WindowToolbar->DisplayMode() : 0;
}

void ToolbarController::SetViewMode(qint64 mode)
{
    if (WindowToolbar) {
        WindowToolbar->SetDisplayMode(mode);
    }
}

qint64 ToolbarController::ViewSize() const
{
    return WindowToolbar ? WindowToolbar->SizeMode() : 0;
}

void ToolbarController::SetViewSize(qint64 size)
{
    if (WindowToolbar) {
        WindowToolbar->SetSizeMode(size);
    }
}
