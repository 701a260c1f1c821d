/*
 * Fills a page's grid from top to bottom. Gap, NewRow and Finish each move on to the next row, and
 * Put adds to the current one, so a NewRow must precede the first Put and Finish comes last. The
 * page owns the grid, which therefore outlives this object.
 */
#include "programwindows/preferences/DesignColumn.h"

#include <QBoxLayout>
#include <QGridLayout>
#include <QSpacerItem>
#include <QWidget>

DesignColumn::DesignColumn(QWidget* page, const QMargins& margins, int columns, int columnGap)
    : mGrid(new QGridLayout(page))
{
    mGrid->setContentsMargins(margins);
    mGrid->setVerticalSpacing(0);
    mGrid->setHorizontalSpacing(columnGap);
    for (int column = 0; column < columns; ++column) {
        // Only the last column takes spare width: three columns get stretches 0, 0 and 1.
        mGrid->setColumnStretch(column, column == columns - 1 ? 1 : 0);
    }
}

void DesignColumn::Gap(int height)
{
    ++mRow;
    mGrid->addItem(new QSpacerItem(0, height, QSizePolicy::Minimum, QSizePolicy::Fixed), mRow, 0);
}

void DesignColumn::NewRow(int designHeight)
{
    ++mRow;
    mGrid->setRowMinimumHeight(mRow, designHeight);
}

void DesignColumn::Put(QWidget* control, int column, int span, Qt::Alignment alignment, int indent)
{
    if (indent > 0) {
        auto* row = new QHBoxLayout;
        row->setContentsMargins(indent, 0, 0, 0);
        row->addWidget(control, 1, alignment);
        // Passes no indent on, since the wrapping row already has it as its left margin.
        Put(row, column, span);
        return;
    }
    mGrid->addWidget(control, mRow, column, 1, span, alignment);
}

void DesignColumn::Put(QLayout* layout, int column, int span, int indent)
{
    if (indent > 0) {
        layout->setContentsMargins(indent, 0, 0, 0);
    }
    mGrid->addLayout(layout, mRow, column, 1, span);
}

void DesignColumn::Row(QWidget* control, int designHeight, Qt::Alignment alignment, int indent)
{
    NewRow(designHeight);
    Put(control, 0, -1, alignment, indent);
}

void DesignColumn::Finish()
{
    ++mRow;
    // This last row stays empty and takes all spare height, keeping the rows above together.
    mGrid->setRowStretch(mRow, 1);
}

void DesignColumn::SetColumnWidth(int column, int width)
{
    mGrid->setColumnMinimumWidth(column, width);
}
