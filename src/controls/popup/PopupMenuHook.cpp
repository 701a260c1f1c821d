/*
 * Listens to the list's mouse and current-row signals and forwards them, along with the opening
 * and closing the menu reports through WillOpen and DidClose, back to that menu.
 */
#include "controls/popup/PopupMenuHook.h"

#include "controls/popup/PopupMenu.h"

#include <QAbstractItemView>
#include <QItemSelectionModel>

PopupMenuHook::PopupMenuHook(QAbstractItemView* view, PopupMenu* owner)
    : mView(view)
    , mOwner(owner)
{
    if (!view) {
        return;
    }
    connect(view, &QAbstractItemView::entered, this, [this](const QModelIndex& index) { WillHighlight(index.row()); });
    // Covers moves of the current row without the mouse; a view that has no model yet has no
    // selection model.
    if (QItemSelectionModel* selection = view->selectionModel()) {
        connect(selection, &QItemSelectionModel::currentChanged, this,
                [this](const QModelIndex& current) { WillHighlight(current.row()); });
    }
}

void PopupMenuHook::WillOpen()
{
    if (mOwner) {
        mOwner->ListWillOpen();
    }
}

void PopupMenuHook::DidClose()
{
    if (mOwner) {
        mOwner->ListDidClose();
    }
}

void PopupMenuHook::WillHighlight(int)
{
    // Every row redraws, whichever is highlighted.
    if (mOwner) {
        mOwner->RefreshCustomMenuViews();
    }
}
