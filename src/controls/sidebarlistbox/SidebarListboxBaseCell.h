#pragma once

#include <QString>

#include <memory>

class SidebarListboxCellData;

// One cell of a list box row as the base list keeps it: its text, the cell
// object of the list box, and the per-cell attributes.
struct SidebarListboxBaseCell {
    QString Text;
    std::shared_ptr<SidebarListboxCellData> Object;
    int AlignmentOffset = 0;
    // 0 default, 1 normal, 2 check box, 3 text field, 4 text area.
    qint8 Type = 0;
    // 0 the column's, 1 left, 2 centre, 3 right, 4 decimal.
    qint8 Alignment = 0;
    bool Bold = false;
    bool Italic = false;
    bool Underline = false;
    bool Checked = false;
};
