#pragma once

#include <QObject>
#include <QPointer>

class QAbstractItemView;
class PopupMenuBVK;

// Passes what the pop-up's list does while it is shown (highlight changes)
// to its pop-up, which redraws its rows. Holds the pop-up weakly: a notice
// that finds it gone does nothing.
class PopupMenuHookBVK : public QObject {
    Q_OBJECT
public:
    PopupMenuHookBVK(QAbstractItemView* view, PopupMenuBVK* owner);

    QAbstractItemView* View() const { return mView; }
    PopupMenuBVK* BVKOwner() const { return mOwner; }

    void WillOpen();
    void DidClose();
    void WillHighlight(int index);

private:
    QPointer<QAbstractItemView> mView;
    QPointer<PopupMenuBVK> mOwner;
};
