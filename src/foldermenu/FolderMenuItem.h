#pragma once

#include "foldermenu/FolderMenuTarget.h"

#include <QAction>

#include <memory>

// One item of a folder submenu: what it opens, and whether it may be chosen.
// Choosing it hands its own target to the status menu's action queue; an
// item without a target does nothing. Main thread only.
class FolderMenuItem : public QAction {
    Q_OBJECT
public:
    explicit FolderMenuItem(const QString& title, QObject* parent = nullptr);

    std::shared_ptr<FolderMenuTarget> Target;
    bool Allowed = false;

    void Action();
};
