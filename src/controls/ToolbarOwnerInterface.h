#pragma once

#include <QString>

class QAction;

// How a toolbar back end reports to its owner: a click on an item by the
// item's identifier, and a choice in the menu of a toolbar item.
class ToolbarOwnerInterface {
public:
    virtual ~ToolbarOwnerInterface() = default;

    virtual void ButtonPressed(const QString& name) = 0;
    virtual void MenuItemSelected(QAction* toolbarItem, QAction* menuItem) = 0;
};
