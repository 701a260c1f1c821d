#pragma once

#include <QPoint>

#include <functional>

class QAction;
class QMenu;

// Pops a menu up and waits for the user's choice. Tests install a chooser
// that answers in the user's place, so no menu loop runs. Main thread only.
namespace MenuPopupBVK {

// The chosen item, or null when the menu was dismissed.
QAction* PopUp(QMenu* menu, const QPoint& globalPosition);

} // namespace MenuPopupBVK

namespace MenuPopupTesting {
// Answers every later pop-up with the chooser's item (null: dismissed); an
// empty chooser brings back the real menu.
void SetChooser(std::function<QAction*(QMenu*)> chooser);
} // namespace MenuPopupTesting
