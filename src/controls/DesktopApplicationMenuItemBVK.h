#pragma once

#include "controls/DesktopMenuItemBVK.h"

// An item of the main menu bar that belongs with the application itself
// (About, updates, the maker's other programs).
class DesktopApplicationMenuItemBVK : public DesktopMenuItemBVK {
    Q_OBJECT
public:
    explicit DesktopApplicationMenuItemBVK(const QString& caption = QString(), QObject* parent = nullptr)
        : DesktopMenuItemBVK(caption, parent)
    {
        setMenuRole(QAction::ApplicationSpecificRole);
    }
};
