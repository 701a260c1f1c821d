/*
 * Shows a menu or asks a replaceable chooser, which is private to these functions and set by
 * SetChooser.
 */
#include "controls/MenuPopupBVK.h"

#include <QMenu>

namespace {

std::function<QAction*(QMenu*)> gChooser;

} // namespace

namespace MenuPopupBVK {

QAction* PopUp(QMenu* menu, const QPoint& globalPosition)
{
    // Tested first, so a chooser is never handed a null menu.
    if (!menu) {
        return nullptr;
    }
    if (gChooser) {
        return gChooser(menu);
    }
    return menu->exec(globalPosition);
}

} // namespace MenuPopupBVK

namespace MenuPopupTesting {

void SetChooser(std::function<QAction*(QMenu*)> chooser)
{
    gChooser = std::move(chooser);
}

} // namespace MenuPopupTesting
