/*
 * Computes control rectangles from the content size by plain arithmetic, touching no widgets.
 * ColumnsFor splits the width between list and inspector, and both public functions start from it,
 * so they agree. Callers take ValueWidth first, measure the identifier texts at that width, and
 * pass the heights to Frames, which shifts the rows below them.
 */
#include "programwindows/applications/ApplicationsLayout.h"

#include <QtGlobal>

namespace ApplicationsLayout {

namespace {

struct Columns {
    int ListWidth;
    int ListHeight;
    int InspectorLeft;
    int InspectorWidth;
};

// The 340 is a 20 margin, a 20 gap, the 280 inspector and another 20 margin. At 900 by 600 the
// list is 560 by 514 and the inspector starts at 600, 280 wide. Below a width of 740 the list
// stays at 400 and the inspector gives way: at 700 it has 240.
Columns ColumnsFor(const QSize& content)
{
    Columns columns;
    columns.ListWidth = qMax(400, content.width() - 340);
    columns.ListHeight = qMax(220, content.height() - 86);
    columns.InspectorLeft = columns.ListWidth + 40;
    columns.InspectorWidth = content.width() - columns.InspectorLeft - 20;
    return columns;
}

} // namespace

// Must equal valueWidth in Frames, or identifiers would be measured at a width other than the one
// they are shown at. A 280 inspector gives 184.
int ValueWidth(const QSize& content)
{
    return ColumnsFor(content).InspectorWidth - 16 - 80;
}

QHash<QString, QRect> Frames(const QSize& content, int pinnedIdentifierHeight, int excludedIdentifierHeight)
{
    const Columns c = ColumnsFor(content);
    const int listW = c.ListWidth;
    const int listH = c.ListHeight;
    QHash<QString, QRect> f;
    f.insert(QStringLiteral("tabApplications"), QRect(20, 20, listW, listH));
    // Inset from the tab frame by 12 at the sides, 38 at the top and 14 at the bottom; both panels
    // and both lists share it.
    const QRect listArea(32, 58, listW - 24, listH - 52);
    for (const char* name : {"panPinnedItems", "panExcludedItems", "lstApplications", "lstExcludedApplications"}) {
        f.insert(QLatin1String(name), listArea);
    }
    // Centred in the list area, truncated toward zero.
    const auto emptyTop = [&](int height) { return 58 + static_cast<int>((listH - 52 - height) / 2.0); };
    // With a list height of 514 the 80-high text starts at 58 + (514 - 52 - 80) / 2 = 249.
    f.insert(QStringLiteral("lblApplicationsEmpty"), QRect(48, emptyTop(80), listW - 56, 80));
    f.insert(QStringLiteral("lblExcludedEmpty"), QRect(48, emptyTop(60), listW - 56, 60));

    const int top = 28;
    // Inspector and action bar both end 20 above the bottom edge: 28 + height - 48 and height - 44
    // + 24.
    f.insert(QStringLiteral("panInspector"), QRect(c.InspectorLeft, top, c.InspectorWidth, content.height() - 48));
    f.insert(QStringLiteral("segListActions"), QRect(20, content.height() - 44, 360, 24));

    // From here on the groups for no selection, a pinned entry, a separator and an excluded entry
    // overlap in the same column, so only one group can sensibly be visible at a time.
    const int innerLeft = c.InspectorLeft + 8;
    const int innerWidth = c.InspectorWidth - 16;
    const int valueLeft = innerLeft + 80;
    const int valueWidth = innerWidth - 80;
    f.insert(QStringLiteral("lblNoSelection"), QRect(innerLeft, top + 90, innerWidth, 90));

    f.insert(QStringLiteral("cvsApplicationIcon"), QRect(innerLeft, top + 8, 48, 48));
    f.insert(QStringLiteral("lblApplicationName"), QRect(innerLeft + 60, top + 8, innerWidth - 60, 17));
    f.insert(QStringLiteral("lblApplicationKind"), QRect(innerLeft + 60, top + 30, innerWidth - 60, 17));
    f.insert(QStringLiteral("lblApplicationStateCaption"), QRect(innerLeft, top + 68, 70, 17));
    f.insert(QStringLiteral("cvsApplicationStatus"), QRect(valueLeft, top + 68, 16, 16));
    f.insert(QStringLiteral("lblApplicationState"), QRect(valueLeft + 22, top + 68, valueWidth - 22, 17));
    f.insert(QStringLiteral("lblApplicationIdentifierCaption"), QRect(innerLeft, top + 96, 70, 17));
    const QRect identifier(valueLeft, top + 96, valueWidth, pinnedIdentifierHeight);
    f.insert(QStringLiteral("lblApplicationIdentifier"), identifier);
    // Adds top and height because QRect::bottom() is one less than their sum. An identifier 17
    // high puts this row at 124 + 17 + 16 = 157, one 34 high at 174.
    const int labelRow = identifier.top() + identifier.height() + 16;
    // Wider than the 72 points it was drawn for: the desktop's bold font needs it.
    f.insert(QStringLiteral("lblMenuLabel"), QRect(innerLeft - 6, labelRow + 4, 78, 17));
    f.insert(QStringLiteral("txtMenuLabel"), QRect(valueLeft, labelRow, valueWidth, 24));
    f.insert(QStringLiteral("segPinExclusion"), QRect(valueLeft, labelRow + 38, 170, 24));

    f.insert(QStringLiteral("lblSeparator"), QRect(innerLeft, top + 80, innerWidth, 120));

    f.insert(QStringLiteral("cvsExcludedIcon"), QRect(innerLeft, top + 8, 48, 48));
    f.insert(QStringLiteral("lblExcludedName"), QRect(innerLeft + 60, top + 8, innerWidth - 60, 34));
    f.insert(QStringLiteral("lblExcludedStateCaption"), QRect(innerLeft, top + 68, 70, 17));
    // The state text is 34 high here against 17 for pinned entries, which is why the identifier
    // row below starts at 112 instead of 96.
    f.insert(QStringLiteral("lblExcludedState"), QRect(valueLeft, top + 68, valueWidth, 34));
    f.insert(QStringLiteral("lblExcludedIdentifierCaption"), QRect(innerLeft, top + 112, 70, 17));
    const QRect excludedIdentifier(valueLeft, top + 112, valueWidth, excludedIdentifierHeight);
    f.insert(QStringLiteral("lblExcludedIdentifier"), excludedIdentifier);
    f.insert(QStringLiteral("segExcludedActions"),
             QRect(valueLeft, excludedIdentifier.top() + excludedIdentifier.height() + 16, 170, 24));
    return f;
}

} // namespace ApplicationsLayout
