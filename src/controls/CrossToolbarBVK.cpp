/*
 * Maps numbered view modes and sizes onto Qt's toolbar settings, storing a number only after it
 * was accepted.
 */
#include "controls/CrossToolbarBVK.h"

#include <QStyle>

CrossToolbarBVK::CrossToolbarBVK(QWidget* parent)
    : QToolBar(parent)
{
}

bool CrossToolbarBVK::Visible() const
{
    // Unlike isVisible(), this stays true while the window itself is not shown yet.
    return !isHidden();
}

void CrossToolbarBVK::SetVisible(bool visible)
{
    setVisible(visible);
}

void CrossToolbarBVK::SetViewMode(qint64 mode)
{
    switch (mode) {
    case 1:
        setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
        break;
    case 2:
        setToolButtonStyle(Qt::ToolButtonIconOnly);
        break;
    case 3:
        setToolButtonStyle(Qt::ToolButtonTextOnly);
        break;
    case 0:
        setToolButtonStyle(Qt::ToolButtonFollowStyle);
        break;
    default:
        return;
    }
    mViewMode = mode;
}

void CrossToolbarBVK::SetViewSize(qint64 size)
{
    if (size < 0 || size > 2) {
        return;
    }
    // Sizes 0 and 1 look the same; the metric is read once, at this call.
    const int metric = style()->pixelMetric(size == 2 ? QStyle::PM_SmallIconSize : QStyle::PM_ToolBarIconSize);
    setIconSize(QSize(metric, metric));
    mViewSize = size;
}
