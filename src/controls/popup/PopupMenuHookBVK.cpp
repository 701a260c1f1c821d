/*
 * Turns two signals of a list view, the mouse entering a row and the current row changing, into
 * the same redraw call on the pop-up; opening and closing reach the pop-up by direct calls.
 */
#include "controls/popup/PopupMenuHookBVK.h"

#include "controls/popup/PopupMenuBVK.h"

#include <QAbstractItemView>
#include <QItemSelectionModel>

PopupMenuHookBVK::PopupMenuHookBVK(QAbstractItemView* view, PopupMenuBVK* owner)
    : mView(view)
    , mOwner(owner)
{
    if (!view) {
        return;
    }
    connect(view, &QAbstractItemView::entered, this, [this](const QModelIndex& index) { WillHighlight(index.row()); });
    // Connects to the selection model the view has at this moment, so the view needs its model
    // beforehand; a selection model set later is not heard.
    if (QItemSelectionModel* selection = view->selectionModel()) {
        connect(selection, &QItemSelectionModel::currentChanged, this,
                [this](const QModelIndex& current) { WillHighlight(current.row()); });
    }
}

void PopupMenuHookBVK::WillOpen()
{
    if (mOwner) {
        mOwner->BVK_MenuWillOpen();
    }
}

void PopupMenuHookBVK::DidClose()
{
    if (mOwner) {
        mOwner->BVK_MenuDidClose();
    }
}

void PopupMenuHookBVK::WillHighlight(int)
{
    // Every row redraws, whichever is highlighted.
    if (mOwner) {
        mOwner->BVK_RefreshCustomMenuViews();
    }
}
