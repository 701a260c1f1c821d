#pragma once

#include "platform/PlistXmlCache.h"
#include "platform/PreferenceDomain.h"

#include <QHash>
#include <QMap>
#include <QStringList>

#include <future>

namespace Platform::Linux {

// One XML property-list file per domain ("<domain>.plist") in the user's XDG
// config folder, written whole and atomically at each synchronisation. The
// any-application domain is the read-only file "NSGlobalDomain.plist", which
// normally does not exist. A file that another process replaced is read again
// before the next read or write. Nothing done with the file's path blocks,
// whatever has been put there. Each sound read of the program's own domain
// leaves a copy beside its file ("<domain>.plist.last-good"); a file that
// cannot be read stays until a new one has been written whole, and is then
// kept aside under a name not yet taken. The program goes on with the values
// it holds, or at its first read of a file that is unreadable or missing
// with the last sound copy.
class PlistPreferenceDomain final : public PreferenceDomain {
public:
    // An empty folder means the XDG config folder of the environment.
    explicit PlistPreferenceDomain(const QString& folder = QString());
    // Waits for a kept copy still being written.
    ~PlistPreferenceDomain() override;

    // $XDG_CONFIG_HOME when it is an absolute path, else ~/.config.
    static QString ConfigFolderFromEnvironment();

    QString Folder() const { return mFolder; }
    // The ".plist" files of the configuration folder, by name.
    QStringList ApplicationList() const override;
    // Empty for a domain that is not a plain file name.
    QString FilePath(const QString& domain) const;

    PlistValue CopyValue(const QString& key, const QString& domain) override;
    void SetValue(const QString& key, const PlistValue& value, const QString& domain) override;
    bool Synchronize(const QString& domain) override;
    QString LastError() const override { return mLastError; }
    bool LastFailureWasDiskFull() const override { return mDiskFull; }
    // Waits for the kept copy still being written, as the destructor and a
    // read of the copy do: only then are the copy and the folder settled.
    void FinishKeeping();

private:
    struct FileStamp {
        bool exists = false;
        quint64 device = 0;
        quint64 inode = 0;
        qint64 size = 0;
        qint64 modifiedNs = 0;
        bool operator==(const FileStamp&) const = default;
    };

    struct Store {
        bool loaded = false;
        bool unreadable = false; // the file on disk could not be read
        bool restored = false;   // the values came from the kept copy, not the file
        FileStamp stamp;
        QMap<QString, PlistValue> values;  // the file's values with the changes applied
        QMap<QString, PlistValue> changes; // not yet written; no value = removal
        QStringList refused;               // keys whose values cannot be stored
        PlistXmlCache written;             // the text of the last file's parts
    };

    Store& Current(const QString& domain);
    void ReadFile(const QString& path, Store& store, bool keepLastGood);
    void KeepLastGood(const QString& path, const QByteArray& bytes);
    QMap<QString, PlistValue> ReadLastGood(const QString& path);
    bool WriteFile(const QString& path, Store& store);
    static FileStamp StampOf(const QString& path);
    static void RemoveLeftoverTemporaryFiles(const QString& path);

    QString mFolder;
    QString mLastError;
    bool mDiskFull = false;
    QHash<QString, Store> mStores;
    // The kept copy being written on a worker: its write and sync to disk
    // would otherwise hold up the start before the tray icon.
    std::future<void> mKeeping;
};

} // namespace Platform::Linux
