#pragma once

#include "catalog/ApplicationEntry.h"

#include <QList>
#include <QString>
#include <QVariantMap>

#include <memory>

// One cached listing of a folder, made on the main thread from a worker's
// result.
class FolderMenuSnapshot {
public:
    QString Path;
    QString Failure;
    QList<QVariantMap> Rows;
    bool Overflow = false;
    double Created = 0;
    std::shared_ptr<ApplicationEntry> RootEntry;
    QString RootIdentity;
    QString Identity;
    QString OriginalRootKey;
};
