/*
 * Sets the window up and carries it through opening, activation and closing. The constructor makes
 * the controls; Opening fits the size to the screen, configures the lists the first time, starts
 * following the running applications and fills the lists. Closing raises mClosing, stops the
 * following and drops the pending requests, so that nothing asked for in one showing runs on into
 * the next. Controls are reached by object name through the accessors, and files dropped on the
 * window itself go to AcceptDroppedApplications.
 */
#include "programwindows/applications/ApplicationsWindow.h"

#include "controls/Canvas.h"
#include "controls/PagePanel.h"
#include "controls/PlainTextLabel.h"
#include "controls/TabPanel.h"
#include "controls/segmented/SegmentedButton.h"
#include "controls/text/TextFieldUndo.h"
#include "foundation/DeferredCalls.h"
#include "programwindows/applications/ApplicationsTable.h"

#include <QDragEnterEvent>
#include <QDropEvent>
#include <QLayout>
#include <QMenuBar>
#include <QMimeData>
#include <QScreen>

namespace {

constexpr int kItemsContentWidth = 840;
constexpr int kItemsContentHeight = 440;
// What the window manager's frame may take around the window.
constexpr int kFrameRoom = 40;

// Searches the window's children anew on each call and gives null when none has both this object
// name and this class. The strings in the accessors below must therefore stay equal to the object
// names the controls are given.
template <class Control>
Control* ControlNamed(const ApplicationsWindow* window, const char* name)
{
    return window->findChild<Control*>(QLatin1String(name));
}

} // namespace

// Makes the controls but fills nothing: columns, list actions and rows wait for Opening.
ApplicationsWindow::ApplicationsWindow(QWidget* parent)
    : WindowBase(parent)
{
    setWindowTitle(QStringLiteral("Menu Items"));
    SetType(kDocument);
    SetHasMinimizeButton(true);
    SetHasMaximizeButton(false);
    // Set before the first show so the Window menu never lists the window.
    IncludeInWindowMenu = false;
    // Without this neither dragEnterEvent nor dropEvent below would be called for the window.
    setAcceptDrops(true);
    CreateControls();
    resize(kItemsContentWidth, kItemsContentHeight);
}

ApplicationsWindow::~ApplicationsWindow()
{
    // The observer and the deferred calls lead back to this object, so both are withdrawn before
    // it goes.
    FollowRunningApplications(false);
    DeferredCalls::CancelAll(this);
}

// ---- Accessors ------------------------------------------------------------------------

// clang-format off
TabPanel* ApplicationsWindow::tabApplications() const { return ControlNamed<TabPanel>(this, "tabApplications"); }
PagePanel* ApplicationsWindow::panPinnedItems() const { return ControlNamed<PagePanel>(this, "panPinnedItems"); }
PlainTextLabel* ApplicationsWindow::lblApplicationsEmpty() const { return ControlNamed<PlainTextLabel>(this, "lblApplicationsEmpty"); }
ApplicationsTable* ApplicationsWindow::lstApplications() const { return ControlNamed<ApplicationsTable>(this, "lstApplications"); }
PagePanel* ApplicationsWindow::panExcludedItems() const { return ControlNamed<PagePanel>(this, "panExcludedItems"); }
PlainTextLabel* ApplicationsWindow::lblExcludedEmpty() const { return ControlNamed<PlainTextLabel>(this, "lblExcludedEmpty"); }
ApplicationsTable* ApplicationsWindow::lstExcludedApplications() const { return ControlNamed<ApplicationsTable>(this, "lstExcludedApplications"); }
PagePanel* ApplicationsWindow::panInspector() const { return ControlNamed<PagePanel>(this, "panInspector"); }
PlainTextLabel* ApplicationsWindow::lblNoSelection() const { return ControlNamed<PlainTextLabel>(this, "lblNoSelection"); }
PlainTextLabel* ApplicationsWindow::lblApplicationName() const { return ControlNamed<PlainTextLabel>(this, "lblApplicationName"); }
PlainTextLabel* ApplicationsWindow::lblApplicationKind() const { return ControlNamed<PlainTextLabel>(this, "lblApplicationKind"); }
PlainTextLabel* ApplicationsWindow::lblApplicationState() const { return ControlNamed<PlainTextLabel>(this, "lblApplicationState"); }
PlainTextLabel* ApplicationsWindow::lblApplicationIdentifier() const { return ControlNamed<PlainTextLabel>(this, "lblApplicationIdentifier"); }
PlainTextLabel* ApplicationsWindow::lblMenuLabel() const { return ControlNamed<PlainTextLabel>(this, "lblMenuLabel"); }
TextFieldUndo* ApplicationsWindow::txtMenuLabel() const { return ControlNamed<TextFieldUndo>(this, "txtMenuLabel"); }
PlainTextLabel* ApplicationsWindow::lblSeparator() const { return ControlNamed<PlainTextLabel>(this, "lblSeparator"); }
PlainTextLabel* ApplicationsWindow::lblExcludedName() const { return ControlNamed<PlainTextLabel>(this, "lblExcludedName"); }
PlainTextLabel* ApplicationsWindow::lblExcludedState() const { return ControlNamed<PlainTextLabel>(this, "lblExcludedState"); }
PlainTextLabel* ApplicationsWindow::lblExcludedIdentifier() const { return ControlNamed<PlainTextLabel>(this, "lblExcludedIdentifier"); }
Canvas* ApplicationsWindow::cvsApplicationIcon() const { return ControlNamed<Canvas>(this, "cvsApplicationIcon"); }
Canvas* ApplicationsWindow::cvsApplicationStatus() const { return ControlNamed<Canvas>(this, "cvsApplicationStatus"); }
Canvas* ApplicationsWindow::cvsExcludedIcon() const { return ControlNamed<Canvas>(this, "cvsExcludedIcon"); }
SegmentedButton* ApplicationsWindow::segPinExclusion() const { return ControlNamed<SegmentedButton>(this, "segPinExclusion"); }
SegmentedButton* ApplicationsWindow::segExcludedActions() const { return ControlNamed<SegmentedButton>(this, "segExcludedActions"); }
PlainTextLabel* ApplicationsWindow::lblApplicationStateCaption() const { return ControlNamed<PlainTextLabel>(this, "lblApplicationStateCaption"); }
PlainTextLabel* ApplicationsWindow::lblApplicationIdentifierCaption() const { return ControlNamed<PlainTextLabel>(this, "lblApplicationIdentifierCaption"); }
PlainTextLabel* ApplicationsWindow::lblExcludedStateCaption() const { return ControlNamed<PlainTextLabel>(this, "lblExcludedStateCaption"); }
PlainTextLabel* ApplicationsWindow::lblExcludedIdentifierCaption() const { return ControlNamed<PlainTextLabel>(this, "lblExcludedIdentifierCaption"); }
SegmentedButton* ApplicationsWindow::segListActions() const { return ControlNamed<SegmentedButton>(this, "segListActions"); }
// clang-format on

// ---- Lifecycle ---------------------------------------------------------------------------

void ApplicationsWindow::InitializeControls()
{
    // Opening calls this each time the window opens, but the columns are to be configured only
    // once.
    if (mReady) {
        return;
    }
    mReady = true;
    IncludeInWindowMenu = false;
    // The three lists go together by position: the column "name" has the header "Item" and the
    // width "*", "status" has "Status" and "130". A new column needs an entry in each of them.
    const QStringList identifiers{QStringLiteral("name"), QStringLiteral("status")};
    const QStringList headers{QStringLiteral("Item"), QStringLiteral("Status")};
    const QStringList widths{QStringLiteral("*"), QStringLiteral("130")};
    lstApplications()->ConfigureColumns(QStringLiteral("PinnedItemsColumns"), identifiers, headers, widths);
    lstExcludedApplications()->ConfigureColumns(QStringLiteral("ExcludedApplicationsColumns"), identifiers, headers,
                                                widths);
    for (ApplicationsTable* table : {lstApplications(), lstExcludedApplications()}) {
        table->SetIconColumnIdentifier(QStringLiteral("name"));
    }
    // Only the pinned list has an order of its own to change, which is the order of the menu.
    lstApplications()->SetAllowRowReordering(true);
    lstExcludedApplications()->SetAllowRowReordering(false);
    ConfigureListActions();
    LayoutControls();
}

// The order matters: mClosing is cleared first, because requests are refused while it is set, and
// the columns are configured before the reload puts rows into them.
void ApplicationsWindow::Opening()
{
    mClosing = false;
    // The content keeps its size; the menu bar comes on top of it. On a
    // small or scaled screen the window takes what the screen has, never
    // less than its layout needs.
    const int bar = menuWidget() ? menuWidget()->sizeHint().height() : 0;
    // With a menu bar 24 high this is 840 by 464. A screen with 800 by 480 available leaves 760 by
    // 440 after the frame's room, and the window takes that unless its minimum size hint is
    // larger.
    QSize wanted(kItemsContentWidth, kItemsContentHeight + bar);
    if (const QScreen* shown = screen()) {
        wanted = wanted.boundedTo(shown->availableGeometry().size() - QSize(kFrameRoom, kFrameRoom));
    }
    resize(wanted.expandedTo(minimumSizeHint()));
    InitializeControls();
    FollowRunningApplications(true);
    ReloadApplications(QString());
}

// Reloads when the window comes to the front, so that changes made elsewhere meanwhile are shown.
// The empty identifier asks for no particular row, which lets the present selection stay.
void ApplicationsWindow::Activated()
{
    if (mChoosing || mClosing) {
        return;
    }
    ReloadApplications(QString());
}

void ApplicationsWindow::Closing()
{
    // Raised before anything is cleared, since the request methods test it and refuse to start new
    // work from here on.
    mClosing = true;
    FollowRunningApplications(false);
    mChooseRequested = false;
    mAddMenuRequested = false;
    // Every pending request goes: pins not yet made, a selection action not
    // yet dispatched, a reorder not yet committed.
    DeferredCalls::CancelAll(this);
    mPendingPaths.clear();
    mPendingEntries.clear();
    mContextEntries.clear();
    mPendingOrder.clear();
    mPendingSelection.clear();
    // RequestSelectionAction turns every request away while a command is pending. A command left
    // here after its deferred call was cancelled would block the list actions when the window is
    // opened again.
    mPendingAction.clear();
    mReorderRequested = false;
}

void ApplicationsWindow::KeepState()
{
    // Until InitializeControls has run, the tables have no configured columns whose layout could
    // be kept.
    if (mReady) {
        lstApplications()->SaveColumnLayout();
        lstExcludedApplications()->SaveColumnLayout();
    }
}

void ApplicationsWindow::Resizing()
{
    LayoutControls();
}

void ApplicationsWindow::Resized()
{
    LayoutControls();
}

void ApplicationsWindow::showEvent(QShowEvent* event)
{
    // Laid out before the base window measures the controls as it opens.
    if (QLayout* frame = layout()) {
        // Applies a pending layout at once instead of on a later event, so that LayoutControls
        // works from current sizes.
        frame->activate();
    }
    LayoutControls();
    WindowBase::showEvent(event);
}

void ApplicationsWindow::dragEnterEvent(QDragEnterEvent* event)
{
    // Only drags that carry URLs are taken here; plain text, for example, is left to the base
    // window.
    if (event->mimeData() && event->mimeData()->hasUrls()) {
        event->acceptProposedAction();
        return;
    }
    WindowBase::dragEnterEvent(event);
}

void ApplicationsWindow::dropEvent(QDropEvent* event)
{
    event->acceptProposedAction();
    // The mime data belongs to the drag, so what is needed from it has to be read during this call
    // and the pointer not kept.
    AcceptDroppedApplications(event->mimeData());
}
