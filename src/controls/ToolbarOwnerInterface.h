#pragma once

#include <QString>

// How a toolbar back end reports to its owner: a click on an item by the
// item's identifier.
class ToolbarOwnerInterface {
public:
    virtual ~ToolbarOwnerInterface() = default;

    virtual void ButtonPressed(const QString& name) = 0;
};
