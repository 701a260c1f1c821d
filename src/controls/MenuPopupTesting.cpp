/*
 * Sets the chooser that MenuPopup::PopUp consults before running a real menu.
 */
#include "controls/MenuPopupTesting.h"

#include "controls/MenuPopupState.h"

namespace MenuPopupTesting {

void SetChooser(std::function<QAction*(QMenu*)> chooser)
{
    MenuPopup::Detail::gChooser = std::move(chooser);
}

} // namespace MenuPopupTesting
