#pragma once

#include <QtGlobal>

// What a list box row carries beyond its texts: its kind. It rides with its
// row, so it follows the row through every insertion, removal, sort and move.
class SidebarListboxData {
public:
    explicit SidebarListboxData(qint64 rowType)
        : RowType(rowType)
    {
    }

    // 0 ordinary row, 1 expandable row.
    qint64 RowType = 0;
};
