/*
 * Connects the Processes window's controls and events to the process catalogue. Opening subscribes
 * to the catalogue and asks for a refresh; each published change then comes back through
 * CatalogChanged, which updates the list and the warning badges. The event filter turns key
 * presses, mouse presses and menu requests on the table into the lstProcesses_ handlers, and
 * toolbar items and menu choices end in a request for an action on the selected rows. mReady,
 * mClosing and mAssigning keep handlers from acting at the wrong time, and Closing undoes what
 * Opening set up.
 */
#include "programwindows/processes/ProcessesWindow.h"

#include "controls/MenuPopup.h"
#include "controls/ValueCheckbox.h"
#include "controls/toolbar/ToolbarController.h"
#include "foundation/DeferredCalls.h"
#include "processes/ProcessCatalogEvents.h"
#include "programwindows/processes/ProcessSearchField.h"
#include "programwindows/processes/ProcessTableView.h"
#include "statusmenu/MenuRowLog.h"
#include "windows/MainMenuRegistry.h"

#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>

#include <utility>

namespace {

// Marks the table's context menu, whose rows are logged for scripts.
constexpr char kContextMenuProperty[] = "vantrelProcessesContextMenu";

} // namespace

ProcessesWindow::~ProcessesWindow() = default;

void ProcessesWindow::Opening()
{
    // Cleared before anything else, because CatalogChanged and the search handler return early
    // while it is set.
    mClosing = false;
    InitializeControls();
    // The window follows the catalogue's refreshes while it is open; its
    // destruction ends the connections too.
    ProcessCatalogEvents& events = ProcessCatalog::Events();
    // Old connections are dropped first, so a window opened twice does not handle each signal
    // twice.
    QObject::disconnect(&events, nullptr, this, nullptr);
    connect(&events, &ProcessCatalogEvents::RefreshStarted, this, &ProcessesWindow::CatalogChanged);
    connect(&events, &ProcessCatalogEvents::RowsPublished, this, &ProcessesWindow::CatalogChanged);
    ProcessCatalog::SetProcessesWindowVisible(true, mShowAll);
    // Asked for after the connections are made, so no signal of this refresh is missed.
    ProcessCatalog::Refresh(mShowAll);
    UpdateProcesses(true);
}

void ProcessesWindow::Activated()
{
    if (!mReady || mClosing) {
        return;
    }
    ProcessCatalog::Refresh(mShowAll);
    UpdateProcesses(true);
}

void ProcessesWindow::Closing()
{
    // Set first, so a handler that runs during the teardown finds the window closing and returns.
    mClosing = true;
    QObject::disconnect(&ProcessCatalog::Events(), nullptr, this, nullptr);
    ProcessCatalog::SetProcessesWindowVisible(false, false);
    mContextSelection.clear();
    mContextMouseSelection.clear();
    // A queued search or busy call must not run on the list cleared below.
    DeferredCalls::Cancel(SearchCallKey());
    DeferredCalls::Cancel(BusyCallKey());
    mIcons.Clear();
    mList->Clear();
}

// Before the controls are ready there is no layout worth saving.
void ProcessesWindow::KeepState()
{
    if (mReady) {
        lstProcesses()->SaveColumnLayout();
    }
}

void ProcessesWindow::Resized()
{
    LayoutControls();
}

void ProcessesWindow::Resizing()
{
    LayoutControls();
}

void ProcessesWindow::MenuBarSelected()
{
    MainMenuRegistry::EnableItem(QStringLiteral("EditFindSubMenu"));
    MainMenuRegistry::EnableItem(QStringLiteral("EditFind"));
}

bool ProcessesWindow::EditFind_Action()
{
    srchProcesses()->setFocus(Qt::ShortcutFocusReason);
    return true;
}

// Serves the context menu, the central widget, the table and its viewport. Returning true ends the
// event here; false lets the watched object handle it as usual.
bool ProcessesWindow::eventFilter(QObject* watched, QEvent* event)
{
    if (watched->property(kContextMenuProperty).isValid()) {
        // Events of a menu being torn down reach here as a plain widget.
        if (auto* menu = qobject_cast<QMenu*>(watched)) {
            MenuRowLog::Notice(menu, event);
        }
        return false;
    }
    if (centralWidget() && watched == centralWidget() && event->type() == QEvent::Resize) {
        LayoutControls();
        return false;
    }
    ProcessTableView* table = lstProcesses();
    if (!table) {
        return false;
    }
    if (watched == table && event->type() == QEvent::KeyPress) {
        return lstProcesses_KeyDown(static_cast<QKeyEvent*>(event)->key());
    }
    if (watched == table->viewport()) {
        if (event->type() == QEvent::MouseButtonPress) {
            auto* press = static_cast<QMouseEvent*>(event);
            const QPoint at = press->position().toPoint();
            // On macOS Qt reports the Control key as MetaModifier, so Control with a left click
            // counts as a context click, like the right button.
            const bool contextual = press->button() == Qt::RightButton
                                    || (press->button() == Qt::LeftButton
                                        && press->modifiers().testFlag(Qt::MetaModifier));
            // The handler notes the rows under the press and returns false, so the table still
            // does its own selecting.
            return lstProcesses_MouseDown(at.x(), at.y(), contextual);
        }
        if (event->type() == QEvent::ContextMenu) {
            const auto* request = static_cast<QContextMenuEvent*>(event);
            // A request from the keyboard has no mouse press before it, so it goes through the
            // handler that first settles the selection on the current row.
            if (request->reason() == QContextMenuEvent::Keyboard) {
                lstProcesses_RowMenuRequested(request->pos());
            } else {
                PopUpRowMenu(request->pos());
            }
            return true;
        }
    }
    return WindowBase::eventFilter(watched, event);
}

void ProcessesWindow::PopUpRowMenu(const QPoint& at)
{
    ProcessTableView* table = lstProcesses();
    // The menu lives only for this call, so the chosen action has to be used before it returns.
    QMenu menu(table);
    menu.setProperty(kContextMenuProperty, true);
    menu.installEventFilter(this);
    if (lstProcesses_ConstructContextualMenu(&menu, at.x(), at.y()) && !menu.isEmpty()) {
        if (QAction* chosen = MenuPopup::PopUp(&menu, table->viewport()->mapToGlobal(at))) {
            lstProcesses_ContextualMenuItemSelected(chosen);
        }
    }
}

void ProcessesWindow::xToolbar_RequestToolbarDetails()
{
    ConfigureToolbar();
}

void ProcessesWindow::xToolbar_Action(const std::shared_ptr<ToolbarItemSpec>& item)
{
    if (!item) {
        return;
    }
    // Lowered once, so the item's identifier matches in any letter case; an identifier not named
    // below does nothing.
    const QString identifier = item->Identifier.toLower();
    if (identifier == QLatin1String("info")) {
        RequestSelectedAction(QStringLiteral("information"));
    } else if (identifier == QLatin1String("quit") || identifier == QLatin1String("forcequit")
               || identifier == QLatin1String("sample")) {
        RequestSelectedAction(identifier);
    }
}

void ProcessesWindow::srchProcesses_TextChanged()
{
    if (mReady && !mClosing) {
        QueueSearch();
    }
}

void ProcessesWindow::chkShowAllProcesses_ValueChanged()
{
    // A value set by the window itself, under mAssigning, must not start a refresh.
    if (!mReady || mAssigning) {
        return;
    }
    // Stored before the two calls below, so both work with the new choice.
    mShowAll = chkShowAllProcesses()->Value();
    ProcessCatalog::Refresh(mShowAll);
    UpdateProcesses(true);
}

void ProcessesWindow::lstProcesses_SelectionChanged()
{
    if (mReady && !mAssigning) {
        UpdateActions();
    }
}

void ProcessesWindow::lstProcesses_DoublePressed(qint64 row, qint64 column)
{
    Q_UNUSED(column);
    // A double click outside the rows, or on a row that has since gone, is ignored.
    if (row < 0 || row >= mList->rowCount()) {
        return;
    }
    // The pressed row becomes the whole selection, so the information shown is for that row alone.
    SelectRows({row});
    ShowSelectedInfo();
}

bool ProcessesWindow::lstProcesses_KeyDown(int key)
{
    // Both the main Enter key and the one on the keypad open the information; true keeps the key
    // from the table.
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
        ShowSelectedInfo();
        return true;
    }
    return false;
}

bool ProcessesWindow::lstProcesses_MouseDown(qint64 x, qint64 y, bool contextual)
{
    CaptureContextSelection(x, y, contextual);
    return false;
}

bool ProcessesWindow::lstProcesses_ConstructContextualMenu(QMenu* base, qint64 x, qint64 y)
{
    Q_UNUSED(x);
    Q_UNUSED(y);
    return BuildContextMenu(base);
}

bool ProcessesWindow::lstProcesses_ContextualMenuItemSelected(QAction* item)
{
    // An item that carries no command in its data is not acted on.
    if (!item || !item->data().isValid() || item->data().isNull()) {
        return false;
    }
    // The question may take a while; the menu's selection is the one asked about.
    const ProcessRows selection = std::exchange(mContextSelection, {});
    // The command travels with its own list of rows, and the member is already empty for the next
    // menu.
    QueueConfirmed(item->data().toString(), selection);
    return true;
}

bool ProcessesWindow::lstProcesses_ColumnHeaderPressed(qint64 column)
{
    return SortByColumn(column);
}

void ProcessesWindow::lstProcesses_RowMenuRequested(const QPoint& at)
{
    if (!mReady || mClosing || mAssigning) {
        return;
    }
    ProcessTableView* table = lstProcesses();
    const QModelIndex current = table->currentIndex();
    if (!current.isValid()) {
        return;
    }
    // The menu is for the selection; a current row outside it becomes it,
    // as a right click on the row would make it.
    if (!table->selectionModel()->isRowSelected(current.row(), QModelIndex())) {
        SelectRows({current.row()});
    }
    // Rows noted at an earlier mouse press do not belong to this request.
    mContextMouseSelection.clear();
    PopUpRowMenu(at);
}

void ProcessesWindow::CatalogChanged()
{
    // A signal may arrive before the controls are ready or while the window closes; the list is
    // left alone then.
    if (mClosing || !mReady) {
        return;
    }
    UpdateProcesses(false);
    RefreshWarningBadges();
}
