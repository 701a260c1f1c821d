/*
 * Resizes one header section so that the sections together fill the view's viewport, and decides
 * when a changed layout is saved. A section resize reported by the header reaches SectionResized,
 * which drops or refits the filling column and then saves at once or, while the left button is
 * down, leaves the save to eventFilter. mFitting marks the resizes Fit makes itself, so they
 * neither free the column nor start another fit.
 */
#include "controls/table/FillingColumn.h"

#include "controls/table/TableColumnRecord.h"

#include <QAbstractScrollArea>
#include <QEvent>
#include <QGuiApplication>
#include <QHeaderView>

#include <algorithm>
#include <utility>

FillingColumn::FillingColumn(QHeaderView* header, QAbstractScrollArea* view, std::function<void()> save)
    : mHeader(header)
    , mView(view)
    , mSave(std::move(save))
{
    connect(mHeader, &QHeaderView::sectionResized, this, [this](int logical, int, int) { SectionResized(logical); });
    mHeader->viewport()->installEventFilter(this);
}

void FillingColumn::Fit()
{
    if (mColumn < 0 || mColumn >= mHeader->count() || mFitting) {
        return;
    }
    int others = 0;
    for (int logical = 0; logical < mHeader->count(); ++logical) {
        if (logical != mColumn) {
            others += mHeader->sectionSize(logical);
        }
    }
    mFitting = true;
    // A viewport 500 wide with 420 taken by the others gives 80.
    mHeader->resizeSection(mColumn, std::max(TableColumnRecord::kMinimumWidth, mView->viewport()->width() - others));
    mFitting = false;
}

void FillingColumn::SectionResized(int logical)
{
    if (mRestoring || mFitting) {
        return;
    }
    if (logical == mColumn) {
        mColumn = -1;
    } else {
        Fit();
    }
    if (QGuiApplication::mouseButtons() & Qt::LeftButton) {
        mResizePending = true;
        return;
    }
    mSave();
}

bool FillingColumn::eventFilter(QObject* watched, QEvent* event)
{
    // A resize by the user is saved once, when the mouse lets go of the edge.
    if (watched == mHeader->viewport() && event->type() == QEvent::MouseButtonRelease && mResizePending) {
        mResizePending = false;
        mSave();
    }
    return QObject::eventFilter(watched, event);
}
