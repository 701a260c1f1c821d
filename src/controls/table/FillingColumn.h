#pragma once

#include <QObject>

#include <functional>

class QAbstractScrollArea;
class QHeaderView;

// The "*" column of a table's header: it takes the width the other columns
// leave in the view, follows the view and the other columns, and keeps the
// user's width once the user sizes it. A resize by the user is saved through
// the callback, once the mouse lets go of the edge. Main thread only.
class FillingColumn : public QObject {
    Q_OBJECT
public:
    // header and view must outlive this object.
    FillingColumn(QHeaderView* header, QAbstractScrollArea* view, std::function<void()> save);

    // The filling column (logical index); -1 for none.
    int Column() const { return mColumn; }
    void SetColumn(int logical) { mColumn = logical; }

    // While the table lays out columns itself, resizes are not the user's:
    // they neither free the filling column nor save.
    bool Restoring() const { return mRestoring; }
    void SetRestoring(bool restoring) { mRestoring = restoring; }

    // Gives the filling column the width the other columns leave.
    void Fit();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void SectionResized(int logical);

    QHeaderView* mHeader;
    QAbstractScrollArea* mView;
    std::function<void()> mSave;
    int mColumn = -1;
    bool mRestoring = false;
    bool mFitting = false;
    bool mResizePending = false;
};
