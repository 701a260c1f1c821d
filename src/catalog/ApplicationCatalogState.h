#pragma once

// The shared state of the catalogue module, for its own operations (the
// catalogue, the application actions and the configuration import). Every
// list starts empty; main thread only.
#include "catalog/ApplicationEntry.h"
#include "platform/PlistValue.h"

#include <QList>
#include <QStringList>
#include <QVariantMap>

#include <memory>
#include <optional>

class ApplicationHideAllRequest;
class ApplicationWorkspaceObserver;
class ConfigImportPreview;

struct ApplicationCatalogState {
    QString LastError;
    qint64 Revision = 0;
    ApplicationEntryList mPins;
    bool mLoaded = false;
    bool mReadOnlyPrefs = false;
    bool mShuttingDown = false;
    // Registered with the workspace while running; none when the desktop
    // gives no notifications.
    std::shared_ptr<ApplicationWorkspaceObserver> mObserver;
    // Pending launches by the bundle's path: tag dictionaries with "path",
    // "token" and "started"; none until first needed.
    std::optional<QVariantMap> mLaunching;
    quint64 mLaunchGeneration = 0;
    QStringList mLaunchErrors;
    ApplicationEntryList mRelaunchEntries;
    QList<double> mRelaunchDeadlines;
    ApplicationEntryList mLastSnapshot;
    ApplicationEntryList mExclusions;
    std::shared_ptr<ConfigImportPreview> mPendingImport;
    ApplicationEntryList mImportPins;
    ApplicationEntryList mImportExclusions;
    QList<QVariantMap> mImportSourcePins;
    QList<QVariantMap> mImportSourceExclusions;
    Platform::PlistValue mImportBaseLive;
    Platform::PlistValue mImportBaseSchema;
    Platform::PlistValue mImportBaseEnvelope;
    Platform::PlistValue mImportResolution;
    bool mImportBaseReadOnly = false;
    quint64 mConfigRevision = 0;
    bool mConfigRevisionInitialized = false;
    Platform::PlistValue mLastConfigLive;
    Platform::PlistValue mLastConfigSchema;
    Platform::PlistValue mLastConfigEnvelope;
    bool mLastConfigReadOnly = false;
    bool mPersistenceBusy = false;
    ApplicationEntryList mVisibilityEntries;
    QList<bool> mVisibilityTargets; // true: hidden wanted
    QList<double> mVisibilityDeadlines;
    QStringList mVisibilityGroups;
    QList<std::shared_ptr<ApplicationHideAllRequest>> mHideAllRequests;
    quint64 mHideAllSequence = 0;
};

namespace ApplicationCatalog {
ApplicationCatalogState& State();
} // namespace ApplicationCatalog
