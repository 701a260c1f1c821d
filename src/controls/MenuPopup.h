#pragma once

#include <QPoint>

class QAction;
class QMenu;

// Pops a menu up and waits for the user's choice. Tests install a chooser
// that answers in the user's place, so no menu loop runs. Main thread only.
namespace MenuPopup {

// The chosen item, or null when the menu was dismissed.
QAction* PopUp(QMenu* menu, const QPoint& globalPosition);

} // namespace MenuPopup
