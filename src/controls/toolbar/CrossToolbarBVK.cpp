/*
 * Puts a toolbar on the main window around this control and turns its button presses into signals
 * for the owner. The first show emits Opening and then RequestToolbarDetails. CreateToolbar builds
 * the native toolbar in xMacToolbar and keeps the item descriptions in xItems, where a press is
 * looked up by name, ignoring letter case. TearDownToolbar lets go of both, after which the
 * getters answer false or 0 and the view setters do nothing.
 */
#include "controls/toolbar/CrossToolbarBVK.h"

#include "controls/MenuPopupBVK.h"
#include "controls/toolbar/FwToolbarBVK.h"
#include "controls/toolbar/NSToolbarBVK.h"
#include "controls/toolbar/NSToolbarItemBVK.h"
#include "foundation/NilObjectException.h"

#include <QCursor>
#include <QMainWindow>
#include <QMenu>

namespace {

constexpr qint64 kPreferenceStyle = 2;

// Null when the control's top-level window is not a QMainWindow; callers have to allow for that.
QMainWindow* MainWindowOf(const QWidget* control)
{
    return qobject_cast<QMainWindow*>(control->window());
}

} // namespace

CrossToolbarBVK::CrossToolbarBVK(QWidget* parent)
    : QWidget(parent)
{
    // A control without a face: it only needs to be shown with its window.
    setFixedSize(0, 0);
    setFocusPolicy(Qt::NoFocus);
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

CrossToolbarBVK::~CrossToolbarBVK()
{
    // The items must not report to a facade that is gone.
    if (xMacToolbar) {
        // The toolbar is normally a child of the window and can outlive this control. Items
        // already destroyed show up as null pointers and are skipped.
        for (const QPointer<NSToolbarItemBVK>& item : std::as_const(xMacToolbar->xItems)) {
            if (item) {
                item->ButtonInterface = nullptr;
            }
        }
    }
}

void CrossToolbarBVK::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (!mOpened) {
        mOpened = true;
        emit Opening();
        emit RequestToolbarDetails();
    }
}

void CrossToolbarBVK::Event_Closing()
{
    // The owner is told first, while the toolbar and its items can still be reached.
    emit Closing();
    TearDownToolbar();
}

void CrossToolbarBVK::CreateToolbar(FwToolbarBVK* fwToolbar, const QString& identifier, bool allowCustomization,
                                    bool autosave, qint64 displayMode, qint64 sizeMode, bool visible,
                                    const Items& items)
{
    if (fwToolbar) {
        fwToolbar->close();
    }
    QMainWindow* window = MainWindowOf(this);
    // A toolbar built before is replaced on the window below, not detached.
    auto* toolbar = new NSToolbarBVK(identifier, window ? static_cast<QWidget*>(window) : this);
    if (xMacToolbar) {
        xMacToolbar->hide();
        // Deleted later, not at once, because this call may itself come from a click in the old
        // toolbar.
        xMacToolbar->deleteLater();
    }
    xMacToolbar = toolbar;
    toolbar->AllowsUserCustomization = allowCustomization;
    toolbar->AutosavesConfiguration = autosave;
    toolbar->SetDisplayMode(displayMode);
    toolbar->SetSizeMode(sizeMode);
    // Cut to a whole number: a ratio of 1.5 gives 1 and 2.0 gives 2. SetButtonIcon picks the
    // picture by this value.
    Scaling = static_cast<qint64>(devicePixelRatioF());
    for (const std::shared_ptr<CrossToolbarItemBVK>& item : items) {
        toolbar->AddItemBVK(this, item);
        xItems.append(item);
    }
    // Checked after the toolbar and items are stored, so a caller that catches the exception finds
    // both still set, with the toolbar hidden, until TearDownToolbar.
    if (!window) {
        toolbar->hide();
        throw NilObjectException(QStringLiteral("The toolbar's control is on no window."));
    }
    window->addToolBar(Qt::TopToolBarArea, toolbar);
    mWindowToolbarStyle = kPreferenceStyle;
    toolbar->setVisible(visible);
}

void CrossToolbarBVK::TearDownToolbar()
{
    if (xMacToolbar) {
        if (QMainWindow* window = MainWindowOf(this)) {
            window->removeToolBar(xMacToolbar);
        }
        // deleteLater leaves the toolbar alive until control returns to the event loop, so its
        // items are cut off from this control now.
        for (const QPointer<NSToolbarItemBVK>& item : std::as_const(xMacToolbar->xItems)) {
            if (item) {
                item->ButtonInterface = nullptr;
            }
        }
        // A click may still be on its way out of the toolbar.
        xMacToolbar->deleteLater();
    }
    xMacToolbar = nullptr;
    xItems.clear();
}

// Links both ways: the toolbar reports to this control, and MenuItemSelected works only while a
// toolbar is attached. Null just drops the reference.
void CrossToolbarBVK::AttachWinToolbarBVK(FwToolbarBVK* toolbar)
{
    xWinToolbar = toolbar;
    if (toolbar) {
        toolbar->ButtonInterface = this;
    }
}

void CrossToolbarBVK::ButtonPressed(const QString& name)
{
    std::shared_ptr<CrossToolbarItemBVK> found;
    for (const std::shared_ptr<CrossToolbarItemBVK>& item : std::as_const(xItems)) {
        if (!item || item->Identifier.compare(name, Qt::CaseInsensitive) != 0) {
            continue;
        }
        // The search goes on after an ordinary match, so among equal names the last one is
        // reported. A drop-down item ends it at once with its menu and no Action.
        found = item;
        if (item->Style == CrossToolbarItemBVK::kDropDownMenu) {
            PopUpMenuFor(item);
            return;
        }
    }
    // Also sent when no item has the name; the pointer is null then, and handlers must check it.
    emit Action(found);
}

void CrossToolbarBVK::PopUpMenuFor(const std::shared_ptr<CrossToolbarItemBVK>& item)
{
    QMenu* menu = new QMenu(this);
    QMenu* const offered = menu;
    // The owner may fill the offered menu or point the variable at one of its own.
    emit CreateMenuForItem(item, &menu);
    QAction* chosen = MenuPopupBVK::PopUp(menu, QCursor::pos());
    if (chosen) {
        // Sent before the offered menu is deleted, because the chosen action may belong to it.
        // Handlers should not keep the pointer.
        emit MenuItemSelected(item, chosen);
    }
    // A menu the owner put in its place is the owner's.
    delete offered;
}

void CrossToolbarBVK::MenuItemSelected(QAction* toolbarItem, QAction* menuItem)
{
    if (!xWinToolbar || !toolbarItem) {
        return;
    }
    for (const std::shared_ptr<CrossToolbarItemBVK>& item : std::as_const(xItems)) {
        // The toolbar action's object name serves as the item's identifier. Without a match
        // nothing is emitted.
        if (item && item->Identifier.compare(toolbarItem->objectName(), Qt::CaseInsensitive) == 0) {
            emit MenuItemSelected(item, menuItem);
            return;
        }
    }
}

bool CrossToolbarBVK::IsCustomizable() const
{
    return xMacToolbar && xMacToolbar->AllowsUserCustomization;
}

bool CrossToolbarBVK::Visible() const
{
    // isHidden, not isVisible: a toolbar switched on in a window that is not on screen yet still
    // counts as visible.
    return xMacToolbar && !xMacToolbar->isHidden();
}

void CrossToolbarBVK::SetVisible(bool visible)
{
    if (xMacToolbar) {
        xMacToolbar->setVisible(visible);
    }
}

void CrossToolbarBVK::ShowCustomizationSheet()
{
    if (xMacToolbar) {
        xMacToolbar->RunCustomizationPalette();
    }
}

qint64 CrossToolbarBVK::ViewMode() const
{
    return xMacToolbar ? xMacToolbar->DisplayMode() : 0;
}

void CrossToolbarBVK::SetViewMode(qint64 mode)
{
    // The mode is not remembered without a toolbar, and CreateToolbar sets the one it is given.
    if (xMacToolbar) {
        xMacToolbar->SetDisplayMode(mode);
    }
}

qint64 CrossToolbarBVK::ViewSize() const
{
    return xMacToolbar ? xMacToolbar->SizeMode() : 0;
}

void CrossToolbarBVK::SetViewSize(qint64 size)
{
    if (xMacToolbar) {
        xMacToolbar->SetSizeMode(size);
    }
}
