#pragma once

#include "controls/sidebarlistbox/SidebarListboxBaseCell.h"

#include <memory>
#include <vector>

class SidebarListboxData;

// One row of a list box as the base list keeps it. Everything that belongs to
// the row lives here, so it moves with the row through insertion, removal,
// sorting and reordering.
struct SidebarListboxBaseRow {
    std::vector<SidebarListboxBaseCell> Cells;
    std::shared_ptr<SidebarListboxData> Object;
    // Rows shown under an expanded row are one level deeper than it.
    int Depth = 0;
    bool Header = false;
    bool Expandable = false;
    bool Expanded = false;
    bool Selected = false;

    // Null for a cell that was never written.
    const SidebarListboxBaseCell* CellOrNull(int column) const
    {
        return column >= 0 && column < int(Cells.size()) ? &Cells[size_t(column)] : nullptr;
    }

    SidebarListboxBaseCell& Cell(int column)
    {
        if (column >= int(Cells.size())) {
            Cells.resize(size_t(column) + 1);
        }
        return Cells[size_t(column)];
    }
};
