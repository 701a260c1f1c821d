#pragma once

#include <functional>

class QAction;
class QMenu;

namespace MenuPopupTesting {
// Answers every later pop-up with the chooser's item (null: dismissed); an
// empty chooser brings back the real menu.
void SetChooser(std::function<QAction*(QMenu*)> chooser);
} // namespace MenuPopupTesting
