#pragma once

#include "catalog/ApplicationEntry.h"
#include "foldermenu/FolderMenuTarget.h"

#include <QString>

#include <memory>

// One piece of work for a folder worker: listing one folder level, or
// verifying one chosen item ("open"). Filled on the main thread before its
// worker starts, then only read.
class FolderScanRequest {
public:
    std::shared_ptr<ApplicationEntry> Entry;
    QString RelativePath;
    QString CacheKey;
    qint64 Generation = 0;
    QString RootIdentity;
    QString ExpectedIdentity;
    QString Mode;
    std::shared_ptr<FolderMenuTarget> Target;
    double Queued = 0;

    bool IsOpen() const { return Mode.compare(QLatin1String("open"), Qt::CaseInsensitive) == 0; }
};
