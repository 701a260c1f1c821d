#pragma once

#include <QVariant>

// What a list box cell carries beyond its text: the holder's tag, a second
// value of the holder's, and whether the cell shows the list's check box.
class SidebarListboxCellData {
public:
    SidebarListboxCellData() = default;
    SidebarListboxCellData(const QVariant& tag, bool hasCheckbox)
        : HasCheckbox(hasCheckbox)
        , Tag(tag)
    {
    }

    bool HasCheckbox = false;
    QVariant Tag;
    QVariant Data;
};
