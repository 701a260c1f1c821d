#pragma once

#include <QtGlobal>

// How many folder submenus one build of the status menu has filled; shared
// by every folder submenu of that build.
class FolderMenuBudget {
public:
    qint64 Count = 0;
};
