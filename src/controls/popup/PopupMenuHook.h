#pragma once

#include <QObject>
#include <QPointer>

class QAbstractItemView;
class PopupMenu;

// Passes what the pop-up's list does while it is shown (highlight changes)
// to its pop-up, which redraws its rows. Holds the pop-up weakly: a notice
// that finds it gone does nothing.
class PopupMenuHook : public QObject {
    Q_OBJECT
public:
    PopupMenuHook(QAbstractItemView* view, PopupMenu* owner);

    QAbstractItemView* View() const { return mView; }
    PopupMenu* Owner() const { return mOwner; }

    void WillOpen();
    void DidClose();
    void WillHighlight(int index);

private:
    QPointer<QAbstractItemView> mView;
    QPointer<PopupMenu> mOwner;
};
