/*
 * Sets up a document window with a pinned and an excluded item table plus an inspector, and runs
 * its lifecycle. Controls are found by object name instead of being held in fields, so the
 * accessors and the code that creates the controls must agree on those names. Opening sets the
 * size, runs the one-time setup and then reloads the lists. Activation reloads them again, except
 * while a choice is under way or the window is closing. Closing cancels the pending requests
 * before it clears their data and saves the column layouts. Dropped URLs are accepted here and
 * handed on for processing.
 */
#include "programwindows/applications/wndApplications.h"

#include "controls/ApplicationLabelBVK.h"
#include "controls/ApplicationPagePanelBVK.h"
#include "controls/ApplicationTabPanelBVK.h"
#include "controls/CanvasBVK.h"
#include "controls/segmented/SegmentedButtonBVK.h"
#include "controls/text/TextFieldUndo.h"
#include "programwindows/applications/ApplicationsRequestTimers.h"
#include "programwindows/applications/ApplicationsTable.h"

#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMenuBar>
#include <QMimeData>

namespace {

// Size of the content alone; Opening adds the height of the menu bar to it.
constexpr int kItemsContentWidth = 840;
constexpr int kItemsContentHeight = 440;

// findChild searches the whole child tree for an object whose name equals the given one and whose
// type casts to Control. It returns null when either does not match, so renaming a control or
// changing its class means changing its accessor too.
template <class Control>
Control* ControlNamed(const wndApplications* window, const char* name)
{
    return window->findChild<Control*>(QLatin1String(name));
}

} // namespace

wndApplications::wndApplications(QWidget* parent)
    : WindowBVK(parent)
{
    setWindowTitle(QStringLiteral("Menu Items"));
    SetType(kDocument);
    SetHasMinimizeButton(true);
    SetHasMaximizeButton(false);
    // Set before the first show so the Window menu never lists the window.
    IncludeInWindowMenu = false;
    // Without this Qt delivers no drag or drop events to the window, and the two handlers at the
    // end would not run.
    setAcceptDrops(true);
    // Must exist before the window can close, because Closing calls CancelAll through this
    // pointer.
    mRequests = new ApplicationsRequestTimers(this);
    CreateControls();
    resize(kItemsContentWidth, kItemsContentHeight);
}

wndApplications::~wndApplications() = default;

// ---- Accessors ------------------------------------------------------------------------

// clang-format off
ApplicationTabPanelBVK* wndApplications::tabApplications() const { return ControlNamed<ApplicationTabPanelBVK>(this, "tabApplications"); }
ApplicationPagePanelBVK* wndApplications::panPinnedItems() const { return ControlNamed<ApplicationPagePanelBVK>(this, "panPinnedItems"); }
ApplicationLabelBVK* wndApplications::lblApplicationsEmpty() const { return ControlNamed<ApplicationLabelBVK>(this, "lblApplicationsEmpty"); }
ApplicationsTable* wndApplications::lstApplications() const { return ControlNamed<ApplicationsTable>(this, "lstApplications"); }
ApplicationPagePanelBVK* wndApplications::panExcludedItems() const { return ControlNamed<ApplicationPagePanelBVK>(this, "panExcludedItems"); }
ApplicationLabelBVK* wndApplications::lblExcludedEmpty() const { return ControlNamed<ApplicationLabelBVK>(this, "lblExcludedEmpty"); }
ApplicationsTable* wndApplications::lstExcludedApplications() const { return ControlNamed<ApplicationsTable>(this, "lstExcludedApplications"); }
ApplicationPagePanelBVK* wndApplications::panInspector() const { return ControlNamed<ApplicationPagePanelBVK>(this, "panInspector"); }
ApplicationLabelBVK* wndApplications::lblNoSelection() const { return ControlNamed<ApplicationLabelBVK>(this, "lblNoSelection"); }
ApplicationLabelBVK* wndApplications::lblApplicationName() const { return ControlNamed<ApplicationLabelBVK>(this, "lblApplicationName"); }
ApplicationLabelBVK* wndApplications::lblApplicationKind() const { return ControlNamed<ApplicationLabelBVK>(this, "lblApplicationKind"); }
ApplicationLabelBVK* wndApplications::lblApplicationState() const { return ControlNamed<ApplicationLabelBVK>(this, "lblApplicationState"); }
ApplicationLabelBVK* wndApplications::lblApplicationIdentifier() const { return ControlNamed<ApplicationLabelBVK>(this, "lblApplicationIdentifier"); }
ApplicationLabelBVK* wndApplications::lblMenuLabel() const { return ControlNamed<ApplicationLabelBVK>(this, "lblMenuLabel"); }
TextFieldUndo* wndApplications::txtMenuLabel() const { return ControlNamed<TextFieldUndo>(this, "txtMenuLabel"); }
ApplicationLabelBVK* wndApplications::lblSeparator() const { return ControlNamed<ApplicationLabelBVK>(this, "lblSeparator"); }
ApplicationLabelBVK* wndApplications::lblExcludedName() const { return ControlNamed<ApplicationLabelBVK>(this, "lblExcludedName"); }
ApplicationLabelBVK* wndApplications::lblExcludedState() const { return ControlNamed<ApplicationLabelBVK>(this, "lblExcludedState"); }
ApplicationLabelBVK* wndApplications::lblExcludedIdentifier() const { return ControlNamed<ApplicationLabelBVK>(this, "lblExcludedIdentifier"); }
CanvasBVK* wndApplications::cvsApplicationIcon() const { return ControlNamed<CanvasBVK>(this, "cvsApplicationIcon"); }
CanvasBVK* wndApplications::cvsApplicationStatus() const { return ControlNamed<CanvasBVK>(this, "cvsApplicationStatus"); }
CanvasBVK* wndApplications::cvsExcludedIcon() const { return ControlNamed<CanvasBVK>(this, "cvsExcludedIcon"); }
SegmentedButtonBVK* wndApplications::segPinExclusion() const { return ControlNamed<SegmentedButtonBVK>(this, "segPinExclusion"); }
SegmentedButtonBVK* wndApplications::segExcludedActions() const { return ControlNamed<SegmentedButtonBVK>(this, "segExcludedActions"); }
ApplicationLabelBVK* wndApplications::lblApplicationStateCaption() const { return ControlNamed<ApplicationLabelBVK>(this, "lblApplicationStateCaption"); }
ApplicationLabelBVK* wndApplications::lblApplicationIdentifierCaption() const { return ControlNamed<ApplicationLabelBVK>(this, "lblApplicationIdentifierCaption"); }
ApplicationLabelBVK* wndApplications::lblExcludedStateCaption() const { return ControlNamed<ApplicationLabelBVK>(this, "lblExcludedStateCaption"); }
ApplicationLabelBVK* wndApplications::lblExcludedIdentifierCaption() const { return ControlNamed<ApplicationLabelBVK>(this, "lblExcludedIdentifierCaption"); }
SegmentedButtonBVK* wndApplications::segListActions() const { return ControlNamed<SegmentedButtonBVK>(this, "segListActions"); }
// clang-format on

// ---- Lifecycle ---------------------------------------------------------------------------

void wndApplications::InitializeControls()
{
    // Opening calls this on each opening, but columns and list actions are set up just once.
    if (mReady) {
        return;
    }
    mReady = true;
    IncludeInWindowMenu = false;
    // The three lists run in parallel by position: "name" is headed Item and takes the width "*",
    // "status" is headed Status and takes "130". A new column needs an entry in each of them.
    const QStringList identifiers{QStringLiteral("name"), QStringLiteral("status")};
    const QStringList headers{QStringLiteral("Item"), QStringLiteral("Status")};
    const QStringList widths{QStringLiteral("*"), QStringLiteral("130")};
    lstApplications()->ConfigureColumns(QStringLiteral("PinnedItemsColumns"), identifiers, headers, widths);
    lstExcludedApplications()->ConfigureColumns(QStringLiteral("ExcludedApplicationsColumns"), identifiers, headers,
                                                widths);
    for (ApplicationsTable* table : {lstApplications(), lstExcludedApplications()}) {
        // Has to match an entry in identifiers above, here the first column.
        table->SetIconColumnIdentifier(QStringLiteral("name"));
    }
    // Rows can be dragged into a new order in the pinned list, while the excluded list keeps
    // reordering off.
    lstApplications()->SetAllowRowReordering(true);
    lstExcludedApplications()->SetAllowRowReordering(false);
    ConfigureListActions();
    LayoutControls();
}

void wndApplications::Opening()
{
    // The same window can be opened again after Closing, and Activated does nothing while this
    // flag is set.
    mClosing = false;
    // The content keeps its size; the menu bar comes on top of it.
    const int bar = menuWidget() ? menuWidget()->sizeHint().height() : 0;
    // With a menu bar hint of 24 the window becomes 840 by 464; without a menu widget bar is 0 and
    // it stays 840 by 440.
    resize(kItemsContentWidth, kItemsContentHeight + bar);
    // Comes before the reload so that the columns are configured by the time the lists are
    // rebuilt.
    InitializeControls();
    ReloadApplications(QString());
}

void wndApplications::Activated()
{
    // Activation can return to the window in the middle of a choice; reloading then would rebuild
    // the lists under the operation in progress.
    if (mChoosing || mClosing) {
        return;
    }
    ReloadApplications(QString());
}

void wndApplications::Closing()
{
    // Set first, so an activation that arrives during the rest of this method does not reload the
    // lists.
    mClosing = true;
    mChooseRequested = false;
    mAddMenuRequested = false;
    // Every pending request goes: pins not yet made, a selection action not
    // yet dispatched, a reorder not yet committed.
    mRequests->CancelAll();
    // Emptied after the cancel, so that reopening the window does not start with paths, entries or
    // an order left from the last session.
    mPendingPaths.clear();
    mPendingEntries.clear();
    mContextEntries.clear();
    mPendingOrder.clear();
    mPendingSelection.clear();
    mPendingAction.clear();
    mReorderRequested = false;
    // The columns are configured in InitializeControls. A window closed before that has no layout
    // of its own to save.
    if (mReady) {
        lstApplications()->SaveColumnLayout();
        lstExcludedApplications()->SaveColumnLayout();
    }
}

void wndApplications::Resizing()
{
    LayoutControls();
}

void wndApplications::Resized()
{
    LayoutControls();
}

void wndApplications::dragEnterEvent(QDragEnterEvent* event)
{
    // Qt sends the drop only if the drag was accepted on entry. Data without URLs goes to the base
    // class, which decides about it.
    if (event->mimeData() && event->mimeData()->hasUrls()) {
        event->acceptProposedAction();
        return;
    }
    WindowBVK::dragEnterEvent(event);
}

void wndApplications::dropEvent(QDropEvent* event)
{
    // Accepts the proposed action before the data is looked at, whatever AcceptDroppedApplications
    // then makes of it.
    event->acceptProposedAction();
    AcceptDroppedApplications(event->mimeData());
}
