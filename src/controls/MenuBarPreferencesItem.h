#pragma once

#include "controls/MenuBarItem.h"

// The settings item of the main menu bar; desktops that keep an application
// menu put it there.
class MenuBarPreferencesItem : public MenuBarItem {
    Q_OBJECT
public:
    explicit MenuBarPreferencesItem(const QString& caption = QString(), QObject* parent = nullptr)
        : MenuBarItem(caption, parent)
    {
        setMenuRole(QAction::PreferencesRole);
    }
};
