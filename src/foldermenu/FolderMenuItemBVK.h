#pragma once

#include "foldermenu/FolderMenuTargetBVK.h"

#include <QAction>

#include <memory>

// One item of a folder submenu: what it opens, and whether it may be chosen.
// Choosing it hands its own target to the status menu's action queue; an
// item without a target does nothing. Main thread only.
class FolderMenuItemBVK : public QAction {
    Q_OBJECT
public:
    explicit FolderMenuItemBVK(const QString& title, QObject* parent = nullptr);

    std::shared_ptr<FolderMenuTargetBVK> Target;
    bool Allowed = false;

    void Action();
};
