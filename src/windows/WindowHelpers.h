#pragma once

#include <QColor>

class QAction;
class QMenu;
class QScreen;
class QWidget;

// Small operations that the program's windows and controls share.
namespace WindowHelpers {

// Removes every occurrence of the item from the menu; nothing when absent.
void RemoveMenuItem(QMenu* menu, QAction* item);

// The first screen whose bounds hold the window's top-left corner; null when
// none does.
QScreen* Screen(const QWidget* window);

// The desktop's colours for secondary texts and for selections in an active
// and an inactive list; read afresh at every call, so a change of theme shows
// at the next paint.
QColor SecondaryLabelColor();
QColor DarkHighlightColor();
QColor InactiveHighlightColor();

// Makes the program the active one, so its windows come to the front.
void ActivateApplication();

} // namespace WindowHelpers
