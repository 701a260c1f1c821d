#pragma once

#include <QColor>
#include <QVariant>

#include <memory>

class DualPicture;

// What a list box row carries beyond its texts: its picture, kind, the
// holder's own tag, the count box, its own text colour and its level. It rides
// with its row, so it follows the row through every insertion, removal, sort
// and move.
class SidebarListboxData {
public:
    SidebarListboxData(std::shared_ptr<DualPicture> picture, qint64 rowType, const QVariant& tag)
        : RowPicture(std::move(picture))
        , RowType(rowType)
        , RowTag(tag)
    {
    }

    std::shared_ptr<DualPicture> RowPicture;
    // 0 ordinary row, 1 expandable row.
    qint64 RowType = 0;
    QVariant RowTag;
    bool RowShowCount = false;
    QVariant RowCountBoxValue;
    QColor RowTextColor = QColor(0, 0, 0);
    bool UseAltRowTextColor = false;
    // Kept for stored layouts; the list box never reads them.
    bool HasCheckBox = false;
    bool IsChecked = false;
    // 12 points of indent per level in the first column.
    qint64 RowLevel = 0;
};
