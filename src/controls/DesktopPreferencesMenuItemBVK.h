#pragma once

#include "controls/DesktopMenuItemBVK.h"

// The settings item of the main menu bar; desktops that keep an application
// menu put it there.
class DesktopPreferencesMenuItemBVK : public DesktopMenuItemBVK {
    Q_OBJECT
public:
    explicit DesktopPreferencesMenuItemBVK(const QString& caption = QString(), QObject* parent = nullptr)
        : DesktopMenuItemBVK(caption, parent)
    {
        setMenuRole(QAction::PreferencesRole);
    }
};
