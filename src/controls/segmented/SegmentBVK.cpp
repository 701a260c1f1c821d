/*
 * Sets a tool button to show text beside its icon and to take focus by Tab, not by a click.
 */
#include "controls/segmented/SegmentBVK.h"

SegmentBVK::SegmentBVK(QWidget* parent)
    : QToolButton(parent)
{
    setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    setFocusPolicy(Qt::TabFocus);
}
