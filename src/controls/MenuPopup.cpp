/*
 * Shows a menu and returns the choice, unless a chooser shared through MenuPopupState.h answers
 * first.
 */
#include "controls/MenuPopup.h"

#include "controls/MenuPopupState.h"

#include <QMenu>

namespace MenuPopup {

namespace Detail {

std::function<QAction*(QMenu*)> gChooser;

} // namespace Detail

using Detail::gChooser;

QAction* PopUp(QMenu* menu, const QPoint& globalPosition)
{
    if (!menu) {
        return nullptr;
    }
    // The chooser gets no position, only the menu.
    if (gChooser) {
        return gChooser(menu);
    }
    return menu->exec(globalPosition);
}

} // namespace MenuPopup
