#pragma once

#include <QColor>

// The desktop's colours that the list box paints with, read afresh at every
// call so a change of theme shows at the next paint, and whether the desktop
// is dark. Main thread only.
namespace SidebarListboxColors {

// The appearance service decides; without one the palette does.
bool IsDark();

QColor TableBackground();
// Rows alternate between these two (index 0 for even rows, 1 for odd ones).
QColor AlternatingContentBackground(int index);
QColor Grid();
QColor ControlShadow();
QColor ControlBackground();
// A faint fill behind counts: the text colour at a tenth of its strength.
QColor QuaternaryLabel();
QColor Text();
QColor DisabledControlText();
QColor UnemphasizedSelectedText();
// Selections in a list with and without the keyboard focus.
QColor SelectedContentBackground();
QColor UnemphasizedSelectedContentBackground();
QColor DarkHighlight();
QColor InactiveHighlight();

} // namespace SidebarListboxColors
