#pragma once

#include "controls/MenuBarItem.h"

// An item of the main menu bar that belongs with the application itself
// (About, updates, the maker's other programs).
class MenuBarApplicationItem : public MenuBarItem {
    Q_OBJECT
public:
    explicit MenuBarApplicationItem(const QString& caption = QString(), QObject* parent = nullptr)
        : MenuBarItem(caption, parent)
    {
        setMenuRole(QAction::ApplicationSpecificRole);
    }
};
