/*
 * Turns events from the tabs, lists, menus and segmented buttons into calls on the window's
 * actions. The tab and selection handlers ignore changes while mAssigning is set, so filling
 * controls from code starts no reload or selection update. Segment presses are routed by tag,
 * ignoring case.
 */
#include "programwindows/applications/wndApplications.h"

#include "controls/segmented/SegmentBVK.h"
#include "programwindows/applications/ApplicationsTable.h"

#include <QAction>

void wndApplications::tabApplications_PanelChanged()
{
    if (mReady && !mAssigning) {
        ReloadApplications(QString());
    }
}

void wndApplications::List_SelectionChanged()
{
    if (!mAssigning) {
        UpdateSelection();
    }
}

bool wndApplications::List_KeyDown(const QString& key)
{
    if (IsExcludedView()) {
        return false;
    }
    // Character 8 is backspace and 127 is delete. In the excluded view the return above comes
    // first, so neither key removes anything there.
    if (key == QString(QChar(8)) || key == QString(QChar(127))) {
        RemoveSelected();
        return true;
    }
    return false;
}

void wndApplications::List_ContextualMenuItemSelected(QAction* item, bool* handled)
{
    if (!item) {
        *handled = false;
        return;
    }
    // Acts on the stored mContextEntries, whereas the restore segment below takes the selection at
    // the moment of the press.
    RequestSelectionAction(item->data().toString(), mContextEntries);
    *handled = true;
}

void wndApplications::txtMenuLabel_TextChanged()
{
    MenuLabelChanged();
}

void wndApplications::segInspector_OtherPressed(SegmentBVK* segment)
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

void wndApplications::segListActions_AddPressed()
{
    RequestAddMenu();
}

void wndApplications::segListActions_RemovePressed()
{
    RemoveSelected();
}

void wndApplications::segListActions_OtherPressed(SegmentBVK* segment)
{
    if (!segment) {
        return;
    }
    const QString tag = segment->TagText();
    if (tag.compare(QLatin1String("restore"), Qt::CaseInsensitive) == 0) {
        RequestSelectionAction(tag, SelectedApplications());
    } else {
        PerformSelectedItemAction(tag);
    }
}
