/*
 * Calls SetBordered(false) on the live items of the controller's current toolbar, so it has to run
 * again after CreateToolbar has put a new toolbar in place.
 */
#include "controls/toolbar/ToolbarAppearance.h"

#include "controls/toolbar/Toolbar.h"
#include "controls/toolbar/ToolbarController.h"
#include "controls/toolbar/ToolbarItem.h"

namespace ToolbarAppearance {

void Configure(ToolbarController* toolbar)
{
    if (!toolbar || !toolbar->WindowToolbar) {
        return;
    }
    for (const QPointer<ToolbarItem>& item : std::as_const(toolbar->WindowToolbar->xItems)) {
        if (item) {
            item->SetBordered(false);
        }
    }
}

} // namespace ToolbarAppearance
