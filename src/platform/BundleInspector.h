#pragma once

#include "platform/ServiceSlot.h"

#include <QString>
#include <QVariantMap>

namespace Platform {

// What the desktop knows of an application bundle (on Linux, a desktop entry).
struct BundleInfo {
    QString Path;
    bool IsBundle = false;  // false: the item describes no application
    QString Identifier;
    QString Name;
    // Keys in the bundle-information style: "CFBundleIdentifier",
    // "CFBundleName", "NSUIElement", "LSBackgroundOnly".
    QVariantMap InfoDictionary;
};

// Answers questions about application bundles. The application catalogue
// extends it; the file helpers need only the program's own bundle and a
// plain look at one item.
class BundleInspector {
public:
    virtual ~BundleInspector() = default;

    // The running program's bundle; empty when it cannot be told.
    virtual QString ApplicationBundlePath() = 0;

    // The folder that holds the program's own resources; empty when none.
    virtual QString ApplicationResourcesFolder() = 0;

    virtual BundleInfo Inspect(const QString& path) = 0;
};

inline BundleInspector& Bundles() { return ServiceSlot<BundleInspector>::Get(); }

} // namespace Platform
