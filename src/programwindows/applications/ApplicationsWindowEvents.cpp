/*
 * Turns events from the tabs, lists, label field and segmented buttons into calls on the window's
 * commands. Buttons name their command by a tag and menu items by their data; a few commands are
 * picked out here and the rest are passed on by name. While mAssigning is set, tab and selection
 * changes are ignored.
 */
#include "programwindows/applications/ApplicationsWindow.h"

#include "controls/segmented/Segment.h"
#include "programwindows/applications/ApplicationsTable.h"

#include <QAction>

void ApplicationsWindow::tabApplications_PanelChanged()
{
    if (mReady && !mAssigning) {
        ReloadApplications(QString());
    }
}

void ApplicationsWindow::List_SelectionChanged()
{
    if (!mAssigning) {
        UpdateSelection();
    }
}

bool ApplicationsWindow::List_KeyDown(const QString& key)
{
    // False hands the key back to the table, so neither removing nor moving works from the
    // excluded list.
    if (IsExcludedView()) {
        return false;
    }
    // The ASCII codes for Backspace and Delete.
    if (key == QString(QChar(8)) || key == QString(QChar(127))) {
        RemoveSelected();
        return true;
    }
    if (key == QLatin1String("ctrl+up") || key == QLatin1String("ctrl+down")) {
        // Taken even at the end of the list: the key never moves the cursor instead.
        MoveSelected(key == QLatin1String("ctrl+up") ? -1 : 1);
        return true;
    }
    return false;
}

void ApplicationsWindow::List_ContextualMenuItemSelected(QAction* item, bool* handled)
{
    if (!item) {
        *handled = false;
        return;
    }
    const QString command = item->data().toString();
    if (command == QLatin1String("moveup") || command == QLatin1String("movedown")) {
        MoveSelected(command == QLatin1String("moveup") ? -1 : 1);
    } else {
        // Acts on mContextEntries, while the two moves above go through MoveSelected.
        RequestSelectionAction(command, mContextEntries);
    }
    *handled = true;
}

void ApplicationsWindow::txtMenuLabel_TextChanged()
{
    MenuLabelChanged();
}

void ApplicationsWindow::segInspector_OtherPressed(Segment* segment)
{
    if (!segment) {
        return;
    }
    const QString tag = segment->TagText();
    if (tag.compare(QLatin1String("toggle-exclusion"), Qt::CaseInsensitive) == 0) {
        ToggleSelectedExclusion();
    } else {
        PerformSelectedItemAction(tag);
    }
}

void ApplicationsWindow::segListActions_AddPressed()
{
    // Only schedules the menu, which opens after this press has been handled.
    RequestAddMenu();
}

void ApplicationsWindow::segListActions_RemovePressed()
{
    RemoveSelected();
}

void ApplicationsWindow::segListActions_OtherPressed(Segment* segment)
{
    if (!segment) {
        return;
    }
    const QString tag = segment->TagText();
    // Restore is given the selected entries explicitly; other tags go by name alone.
    if (tag.compare(QLatin1String("restore"), Qt::CaseInsensitive) == 0) {
        RequestSelectionAction(tag, SelectedApplications());
    } else {
        PerformSelectedItemAction(tag);
    }
}
