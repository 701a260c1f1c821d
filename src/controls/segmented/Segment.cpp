/*
 * Sets a tool button to show text beside its icon and to take focus by Tab, not by a click.
 */
#include "controls/segmented/Segment.h"

Segment::Segment(QWidget* parent)
    : QToolButton(parent)
{
    setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    setFocusPolicy(Qt::TabFocus);
}
