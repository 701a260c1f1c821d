#pragma once

#include "platform/BundleInspector.h"

#include <QObject>
#include <QStringList>

#include <functional>

class QFileSystemWatcher;

namespace Platform::Linux {

// The desktop entries of the XDG data folders ("applications" under
// XDG_DATA_HOME, then under each of XDG_DATA_DIRS). The list is read on first
// use and again only after a watched folder changed.
class XdgApplicationIndex final : public QObject {
public:
    using Reader = std::function<BundleInfo(const QString& path, const QString& identifier)>;

    explicit XdgApplicationIndex(Reader reader);
    ~XdgApplicationIndex() override;

    // The "applications" folders in precedence order, whether they exist or not.
    static QStringList ApplicationFolders();

    // The desktop id of an entry file: its path below an applications folder
    // with "/" turned into "-", else its file name.
    static QString DesktopId(const QString& path);

    QList<BundleInfo> Applications();
    quint64 Generation();

private:
    void StartWatching();
    void NoteChange();

    Reader mReader;
    QFileSystemWatcher* mWatcher = nullptr;
    QList<BundleInfo> mApplications;
    bool mRead = false;
    quint64 mGeneration = 1;
};

} // namespace Platform::Linux
