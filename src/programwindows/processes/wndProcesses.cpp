/*
 * Takes the window's lifecycle calls and control events and passes them on to the list, selection
 * and sort code. Opening attaches a catalogue listener and marks the window visible there; Closing
 * undoes both and cancels the delayed calls. The flags mReady, mClosing and mAssigning keep
 * handlers from acting on a window that is half built, shut or in the middle of a table change. A
 * command chosen in the context menu goes to the rows held in mContextSelection, not to whatever
 * is selected by then.
 */
#include "programwindows/processes/wndProcesses.h"

#include "controls/CheckboxBVK.h"
#include "controls/MenuPopupBVK.h"
#include "controls/toolbar/CrossToolbarBVK.h"
#include "foundation/DeferredCalls.h"
#include "programwindows/processes/ProcessSearchFieldBVK.h"
#include "programwindows/processes/ProcessTableView.h"
#include "statusmenu/MenuRowLog.h"
#include "windows/MainMenuRegistry.h"

#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>

namespace {

// Marks the table's context menu, whose rows are logged for scripts.
constexpr char kContextMenuProperty[] = "vantrelProcessesContextMenu";

} // namespace

// Closing has already removed the listener when mClosing is set; a listener set by someone else
// since then is left in place.
wndProcesses::~wndProcesses()
{
    if (!mClosing) {
        ProcessCatalog::SetListener({});
    }
}

void wndProcesses::Opening()
{
    // An earlier Closing leaves this true, and UpdateProcesses returns at once while it is.
    // InitializeControls must also come before the update, as it sets mReady.
    mClosing = false;
    InitializeControls();
    const QPointer<wndProcesses> window(this);
    ProcessCatalog::SetListener([window] {
        if (window) {
            window->CatalogChanged();
        }
    });
    ProcessCatalog::SetProcessesWindowVisible(true, mShowAll);
    ProcessCatalog::Refresh(mShowAll);
    UpdateProcesses(true);
}

void wndProcesses::Activated()
{
    if (!mReady || mClosing) {
        return;
    }
    ProcessCatalog::Refresh(mShowAll);
    UpdateProcesses(true);
}

void wndProcesses::Closing()
{
    // Set first, so that a catalogue notice or list update arriving during the steps below returns
    // early.
    mClosing = true;
    ProcessCatalog::SetListener({});
    ProcessCatalog::SetProcessesWindowVisible(false, false);
    if (mReady) {
        lstProcesses()->SaveColumnLayout();
    }
    mContextSelection.clear();
    mContextMouseSelection.clear();
    // The delayed calls guard against a destroyed window, but a closed one may still exist, so
    // they are cancelled by key.
    DeferredCalls::Cancel(SearchCallKey());
    DeferredCalls::Cancel(BusyCallKey());
    mIcons.Clear();
    mList->Clear();
}

void wndProcesses::Resized()
{
    LayoutControls();
}

void wndProcesses::Resizing()
{
    LayoutControls();
}

void wndProcesses::MenuBarSelected()
{
    MainMenuRegistry::EnableItem(QStringLiteral("EditFindSubMenu"));
    MainMenuRegistry::EnableItem(QStringLiteral("EditFind"));
}

bool wndProcesses::EditFind_Action()
{
    srchProcesses()->setFocus(Qt::ShortcutFocusReason);
    return true;
}

bool wndProcesses::eventFilter(QObject* watched, QEvent* event)
{
    // PopUpRowMenu installs this same filter on its menu, so menu events are sorted out before the
    // table is looked at. They are only noted; returning false lets the menu handle them.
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
    // The content widget gets this filter before the table is made, so events can arrive while
    // there is no table yet.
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
            // On macOS Qt reports the Control key as MetaModifier, so a Control-click counts as a
            // right click.
            const bool contextual = press->button() == Qt::RightButton
                                    || (press->button() == Qt::LeftButton
                                        && press->modifiers().testFlag(Qt::MetaModifier));
            // lstProcesses_MouseDown returns false, so the table still gets the press and does its
            // own selecting.
            return lstProcesses_MouseDown(at.x(), at.y(), contextual);
        }
        if (event->type() == QEvent::ContextMenu) {
            const auto* request = static_cast<QContextMenuEvent*>(event);
            // A menu asked for by keyboard has no mouse press before it, so it goes through the
            // handler that settles the selection first.
            if (request->reason() == QContextMenuEvent::Keyboard) {
                lstProcesses_RowMenuRequested(request->pos());
            } else {
                PopUpRowMenu(request->pos());
            }
            return true;
        }
    }
    return WindowBVK::eventFilter(watched, event);
}

void wndProcesses::PopUpRowMenu(const QPoint& at)
{
    ProcessTableView* table = lstProcesses();
    QMenu menu(table);
    menu.setProperty(kContextMenuProperty, true);
    menu.installEventFilter(this);
    // The menu and its actions end with this function, so the chosen action is used before it
    // returns.
    if (lstProcesses_ConstructContextualMenu(&menu, at.x(), at.y()) && !menu.isEmpty()) {
        if (QAction* chosen = MenuPopupBVK::PopUp(&menu, table->viewport()->mapToGlobal(at))) {
            lstProcesses_ContextualMenuItemSelected(chosen);
        }
    }
}

void wndProcesses::xToolbar_RequestToolbarDetails()
{
    ConfigureToolbar();
}

void wndProcesses::xToolbar_Action(const std::shared_ptr<CrossToolbarItemBVK>& item)
{
    if (!item) {
        return;
    }
    // The toolbar's "info" stands for the command "information"; the other three identifiers, once
    // in lower case, are the commands themselves.
    const QString identifier = item->Identifier.toLower();
    if (identifier == QLatin1String("info")) {
        RequestSelectedAction(QStringLiteral("information"));
    } else if (identifier == QLatin1String("quit") || identifier == QLatin1String("forcequit")
               || identifier == QLatin1String("sample")) {
        RequestSelectedAction(identifier);
    }
}

void wndProcesses::srchProcesses_TextChanged()
{
    if (mReady && !mClosing) {
        QueueSearch();
    }
}

void wndProcesses::chkShowAllProcesses_ValueChanged()
{
    if (!mReady || mAssigning) {
        return;
    }
    // The forced pass shows what the catalogue holds now under the new choice; whatever the
    // refresh finds later comes in with a later revision.
    mShowAll = chkShowAllProcesses()->Value();
    ProcessCatalog::Refresh(mShowAll);
    UpdateProcesses(true);
}

void wndProcesses::lstProcesses_SelectionChanged()
{
    if (mReady && !mAssigning) {
        UpdateActions();
    }
}

void wndProcesses::lstProcesses_DoublePressed(qint64 row, qint64 column)
{
    Q_UNUSED(column);
    if (row < 0 || row >= mList->rowCount()) {
        return;
    }
    // SelectRows replaces the whole selection, so the info is for the pressed row alone.
    SelectRows({row});
    ShowSelectedInfo();
}

bool wndProcesses::lstProcesses_KeyDown(int key)
{
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
        ShowSelectedInfo();
        return true;
    }
    return false;
}

bool wndProcesses::lstProcesses_MouseDown(qint64 x, qint64 y, bool contextual)
{
    CaptureContextSelection(x, y, contextual);
    return false;
}

bool wndProcesses::lstProcesses_ConstructContextualMenu(QMenu* base, qint64 x, qint64 y)
{
    Q_UNUSED(x);
    Q_UNUSED(y);
    return BuildContextMenu(base);
}

bool wndProcesses::lstProcesses_ContextualMenuItemSelected(QAction* item)
{
    if (!item || !item->data().isValid() || item->data().isNull()) {
        return false;
    }
    const QString command = item->data().toString();
    // Asked again here, because the processes may have changed while the menu was open. The
    // captured rows are dropped whether or not the command was queued.
    if (CanSelection(command, mContextSelection)) {
        ProcessCatalog::QueueActions(command, mContextSelection);
    }
    mContextSelection.clear();
    return true;
}

bool wndProcesses::lstProcesses_ColumnHeaderPressed(qint64 column)
{
    return SortByColumn(column);
}

void wndProcesses::lstProcesses_RowMenuRequested(const QPoint& at)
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
    // No mouse press began this menu, so rows kept from an earlier press must not be taken for it.
    mContextMouseSelection.clear();
    PopUpRowMenu(at);
}

void wndProcesses::CatalogChanged()
{
    if (mClosing || !mReady) {
        return;
    }
    // Unforced: at a known revision this only refreshes the status line. The badges are then
    // compared row by row even if the update touched no row.
    UpdateProcesses(false);
    RefreshWarningBadges();
}
