#pragma once

#include <functional>

class QAction;
class QMenu;

namespace MenuPopup::Detail {

// Answers pop-ups in the user's place; empty in the program.
extern std::function<QAction*(QMenu*)> gChooser;

} // namespace MenuPopup::Detail
