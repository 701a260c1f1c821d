#pragma once

#include "catalog/ApplicationEntry.h"

#include <QHash>
#include <QIcon>
#include <QObject>
#include <QSet>
#include <QString>

#include <memory>
#include <optional>

class QFileSystemWatcher;

// What the snapshot learned about pins, exclusion records and bundle files,
// kept until a watched file or folder changes or the installed applications
// change, so that opening the menu again asks the file system nothing.
// Main thread only.
class CatalogResolutionCache final : public QObject {
public:
    static CatalogResolutionCache& Instance();

    // Forgets everything when a watched item or the installed applications
    // changed since the last call.
    void Validate();
    void Clear();

    // ResolveFile with what an earlier call with the same record learned:
    // the same result, and the same changes to the record.
    QString ResolveFile(const ApplicationEntryRef& record);
    // CanonicalFile of a bundle path.
    QString CanonicalFile(const QString& path);
    // The workspace's icon of a file.
    QIcon IconForFile(const QString& path);
    // EntryForRunningAt, reusing the texts built for the same application at
    // the same file before; its state (active, hidden, icon) is read anew.
    ApplicationEntryRef RunningRow(const std::shared_ptr<Platform::RunningApplication>& application,
                                   const QString& file);
    // Forgets the rows of applications that were not asked for since the
    // last call.
    void DropUnaskedRunningRows();

private:
    CatalogResolutionCache() = default;

    // What a resolution depends on: the record's kind and reference.
    struct RecordKey {
        bool Stored = false; // a pin or an exclusion record, which resolution may update
        QString Bookmark;
        QString BundlePath;
        QString BundleIdentifier;

        explicit RecordKey(const ApplicationEntry& record);
        bool operator==(const RecordKey& other) const = default;
    };
    friend size_t qHash(const RecordKey& key, size_t seed) { return qHashMulti(seed, key.BundlePath, key.Stored); }

    // A running row, holding the application and so keeping its address
    // from being reused while it is stored.
    struct RunningTemplate {
        ApplicationEntryRef Row;
        QString Name;
        std::optional<double> LaunchDate;
        // The round of asking that last asked for it.
        quint64 Asked = 0;
    };

    struct Resolution {
        QString File;
        QString Title;
        QString BundlePath;
        QString Bookmark;
    };

    // What the last look-up of one record found, with the key it used. A
    // record whose fields still hold the very texts of that key would find
    // the same resolution, and is answered without hashing or comparing
    // long texts (the key's copies keep those texts alive and unchanged).
    struct RecordLookup {
        RecordKey Key;
        Resolution Found;
    };
    static bool SameKeyTexts(const RecordKey& key, const ApplicationEntry& record);
    QString Replay(const ApplicationEntryRef& record, const Resolution& found) const;

    void Watch(const QString& path);

    QHash<RecordKey, Resolution> mResolutions;
    QHash<const ApplicationEntry*, RecordLookup> mLookups;
    QHash<QString, QString> mCanonical;
    QHash<QString, QIcon> mIcons;
    QHash<const Platform::RunningApplication*, RunningTemplate> mRunning;
    // Rows asked for since the last DropUnaskedRunningRows carry this; the
    // rows stay in one table, which every opening would otherwise build anew.
    quint64 mRunningRound = 1;
    QFileSystemWatcher* mWatcher = nullptr;
    QSet<QString> mWatched;
    bool mChanged = false;
    quint64 mInstalledGeneration = 0;
};
