#pragma once

#include "platform/BundleInspector.h"

#include <QObject>
#include <QStringList>

#include <functional>
#include <future>
#include <memory>

class QFileSystemWatcher;
class QTimer;

namespace Platform::Linux {

class ProgramLookup;

// The desktop entries of the XDG data folders ("applications" under
// XDG_DATA_HOME, then under each of XDG_DATA_DIRS). The folders are read on a
// worker (from Preload on, so start-up need not wait for thousands of
// entries, else at the first question) and read again only after a watched
// folder changed.
// Links to folders are never followed: one pointing back up would make the
// walk endless.
class XdgApplicationIndex final : public QObject {
public:
    // Reads one entry, finding its program through the lookup that one read
    // of the folders shares; sets programMissing when it is an application
    // whose program is not installed.
    using Reader = std::function<BundleInfo(const QString& path, const QString& identifier, ProgramLookup& programs,
                                            bool* programMissing)>;

    explicit XdgApplicationIndex(Reader reader);
    ~XdgApplicationIndex() override;

    // The "applications" folders in precedence order, whether they exist or not.
    static QStringList ApplicationFolders();

    // The desktop id of an entry file: its path below an applications folder
    // with "/" turned into "-", else its file name.
    static QString DesktopId(const QString& path);

    // The entry file that has the desktop id in the first folder that has
    // one; empty when none has.
    static QString EntryPath(const QString& desktopId);

    // Watches the folders and starts reading them.
    void Preload();

    // False while a read is due or going on; starts a due read on the
    // worker, so that Applications need not wait for it on the caller's
    // thread.
    bool Ready();

    QList<BundleInfo> Applications();
    quint64 Generation();

    // Reads again the entries whose program was missing, when a folder it
    // was looked for in has changed since; true when one of them is now an
    // application.
    bool RecheckAwaiting();

private:
    struct Entry {
        QString Path;
        QString Identifier;
    };
    struct Snapshot {
        QList<BundleInfo> Applications;
        QList<Entry> Awaiting; // applications whose program was missing
        // Where the awaited programs were looked for.
        std::shared_ptr<ProgramLookup> Programs;
    };

    static Snapshot Load(const Reader& reader);
    void TakeLoaded();
    void StartLoading();
    void StartWatching();
    void NoteChange();

    Reader mReader;
    QFileSystemWatcher* mWatcher = nullptr;
    QTimer* mReload = nullptr;
    std::future<Snapshot> mLoading;
    Snapshot mLoaded;
    bool mRead = false;
    quint64 mGeneration = 1;
    quint64 mLoadingGeneration = 0; // the generation the last read began at
};

} // namespace Platform::Linux
