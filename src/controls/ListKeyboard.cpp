#include "controls/ListKeyboard.h"

#include <QAbstractItemView>
#include <QContextMenuEvent>
#include <QCoreApplication>
#include <QItemSelectionModel>
#include <QKeyEvent>

#include <algorithm>

void ListKeyboard::Install(QAbstractItemView* list)
{
    if (!list || list->findChild<ListKeyboard*>(QString(), Qt::FindDirectChildrenOnly)) {
        return;
    }
    list->setTabKeyNavigation(false);
    list->installEventFilter(new ListKeyboard(list));
}

ListKeyboard::ListKeyboard(QAbstractItemView* list)
    : QObject(list)
    , mList(list)
{
}

bool ListKeyboard::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != mList) {
        return QObject::eventFilter(watched, event);
    }
    if (event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_F10 && (key->modifiers() & ~Qt::KeypadModifier) == Qt::ShiftModifier) {
            OpenRowMenu(key->modifiers());
            return true;
        }
    } else if (event->type() == QEvent::ContextMenu) {
        // The Menu key reaches the focused list with the middle of the list,
        // or the pointer, as its point.
        const auto* request = static_cast<QContextMenuEvent*>(event);
        if (request->reason() == QContextMenuEvent::Keyboard) {
            OpenRowMenu(request->modifiers());
            return true;
        }
    }
    return QObject::eventFilter(watched, event);
}

void ListKeyboard::OpenRowMenu(Qt::KeyboardModifiers modifiers)
{
    QModelIndex row = mList->currentIndex();
    if (!row.isValid() && mList->selectionModel() && mList->selectionModel()->hasSelection()) {
        row = mList->selectionModel()->selectedIndexes().value(0);
    }
    // A row scrolled out of sight comes into view first; without a row the
    // menu opens at the list's top left, as a click on its empty part would.
    QPoint point(1, 1);
    if (row.isValid()) {
        mList->scrollTo(row);
        const QRect cell = mList->visualRect(row);
        point = QPoint(cell.left() + std::min(cell.width() / 2, 24), cell.center().y());
    }
    QWidget* viewport = mList->viewport();
    QContextMenuEvent request(QContextMenuEvent::Keyboard, point, viewport->mapToGlobal(point), modifiers);
    QCoreApplication::sendEvent(viewport, &request);
}
