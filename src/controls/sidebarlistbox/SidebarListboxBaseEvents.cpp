/*
 * Holds the default answers of the hooks that the event handlers, the sort and the painting call.
 * An override in a subclass decides how the caller goes on, so the defaults have to be neutral
 * ones.
 */
#include "controls/sidebarlistbox/SidebarListboxBase.h"

// The list's own events do nothing until a subclass handles them; a false
// answer leaves the list to its usual handling.

bool SidebarListboxBase::KeyDown(const QString&)
{
    return false;
}

void SidebarListboxBase::KeyUp(const QString&) {}

bool SidebarListboxBase::ArrowKeyDown(Qt::Key)
{
    return false;
}

bool SidebarListboxBase::MouseDown(qint64, qint64)
{
    return false;
}

void SidebarListboxBase::MouseDrag(qint64, qint64) {}

void SidebarListboxBase::MouseUp(qint64, qint64) {}

void SidebarListboxBase::MouseMove(qint64, qint64) {}

void SidebarListboxBase::MouseEnter() {}

void SidebarListboxBase::MouseExit() {}

bool SidebarListboxBase::MouseWheel(qint64, qint64, qint64, qint64)
{
    return false;
}

bool SidebarListboxBase::CellPressed(qint64, qint64, qint64, qint64)
{
    return false;
}

void SidebarListboxBase::CellAction(qint64, qint64) {}

bool SidebarListboxBase::DoublePressed()
{
    return false;
}

// With this answer StartRowDrag gives up before a drag object exists.
bool SidebarListboxBase::DragRow(QMimeData&, qint64)
{
    return false;
}

// With this answer dropEvent moves the rows itself.
bool SidebarListboxBase::DragReorderRows(qint64, qint64)
{
    return false;
}

void SidebarListboxBase::RowExpanded(qint64) {}

void SidebarListboxBase::RowCollapsed(qint64) {}

// The last argument is left untouched, and CompareRows goes on to compare the cell texts.
bool SidebarListboxBase::RowComparison(qint64, qint64, qint64, qint64&)
{
    return false;
}

// An empty result makes the sort compare row by row instead of by key.
std::vector<SidebarListboxBase::SortKey> SidebarListboxBase::SortKeys(qint64)
{
    return {};
}

bool SidebarListboxBase::HeaderPressed(qint64)
{
    return false;
}

bool SidebarListboxBase::ConstructContextualMenu(QMenu*, qint64, qint64)
{
    return false;
}

void SidebarListboxBase::FocusReceived() {}

void SidebarListboxBase::FocusLost() {}

void SidebarListboxBase::SelectionChanged() {}

void SidebarListboxBase::Opening() {}

void SidebarListboxBase::MenuBarSelected() {}

// Shifts both the painted triangle and the area where a press on it counts.
qint64 SidebarListboxBase::DisclosureIndent(qint64) const
{
    return 0;
}

bool SidebarListboxBase::Active() const
{
    return isActiveWindow();
}
