#pragma once

#include <QStringList>

// What an import would bring, as counted when it was previewed. Immutable:
// the constructor sets every value and the getters hand out copies.
class ConfigImportPreview {
public:
    ConfigImportPreview(quint64 revision, qint64 pins, qint64 folders, qint64 separators, qint64 labels,
                        qint64 exclusions, qint64 missing, bool recovery, const QStringList& details)
        : mRevision(revision)
        , mPins(pins)
        , mSeparators(separators)
        , mLabels(labels)
        , mExclusions(exclusions)
        , mMissing(missing)
        , mRecovery(recovery)
        , mDetails(details)
        , mFolders(folders)
    {
    }

    quint64 SourceRevision() const { return mRevision; }
    // Application and file pins.
    qint64 PinCount() const { return mPins; }
    qint64 SeparatorCount() const { return mSeparators; }
    qint64 CustomLabelCount() const { return mLabels; }
    qint64 ExcludedCount() const { return mExclusions; }
    // Distinct unavailable items, pins and exclusions together.
    qint64 MissingCount() const { return mMissing; }
    // The saved menu was read-only: only Replace can apply this.
    bool IsRecovery() const { return mRecovery; }
    QStringList Details() const { return mDetails; }
    qint64 FolderCount() const { return mFolders; }

private:
    const quint64 mRevision;
    const qint64 mPins;
    const qint64 mSeparators;
    const qint64 mLabels;
    const qint64 mExclusions;
    const qint64 mMissing;
    const bool mRecovery;
    const QStringList mDetails;
    const qint64 mFolders;
};
