#pragma once

#include "catalog/ApplicationEntry.h"

#include <QString>

#include <memory>

// What one item of a folder submenu opens and, on the copy a worker has
// verified, how it may be opened. Shared once made; changed only on copies.
class FolderMenuTarget {
public:
    QString RootStableID;
    QString Path;
    QString Title;
    std::shared_ptr<ApplicationEntry> RootEntry;
    QString RootIdentity;
    QString RelativePath;
    QString Identity;
    QString Kind;
    bool Ready = false;
    QString URL;
    QString Failure;
    double Deadline = 0;
};
