#pragma once

#include "controls/MenuCommand.h"

// A control that carries out menu commands itself while it has the keyboard
// focus. The menu bar offers it each command before the front window sees it.
class MenuCommandTarget {
public:
    virtual ~MenuCommandTarget() = default;

    // True when the control carried the command out; false passes it on.
    virtual bool HandleMenuCommand(MenuCommand command) = 0;
};
