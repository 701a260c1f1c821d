#include "platform/linux/PlistPreferenceDomain.h"

#include "core/DebugLog.h"

#include <QDir>
#include <QFile>
#include <QSaveFile>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace Platform::Linux {

namespace {

// Far beyond any preference file the program writes; a larger file is not
// read into memory.
constexpr qint64 kMaxFileSize = 64 * 1024 * 1024;

void LogLine(const QString& topic, const QString& detail)
{
    CoreBasicUI::DebugLogBVK(QStringLiteral("Vantrel %1: %2").arg(topic, detail));
}

QString ErrnoText(int error)
{
    return QString::fromLocal8Bit(std::strerror(error));
}

} // namespace

PlistPreferenceDomain::PlistPreferenceDomain(const QString& folder)
    : mFolder(folder.isEmpty() ? ConfigFolderFromEnvironment() : folder)
{
}

QString PlistPreferenceDomain::ConfigFolderFromEnvironment()
{
    // The XDG rules ignore a relative XDG_CONFIG_HOME.
    const QString configured = qEnvironmentVariable("XDG_CONFIG_HOME");
    if (!configured.isEmpty() && QDir::isAbsolutePath(configured)) {
        return QDir::cleanPath(configured);
    }
    return QDir::homePath() + QStringLiteral("/.config");
}

QString PlistPreferenceDomain::FilePath(const QString& domain) const
{
    if (domain.isEmpty() || domain.startsWith(QLatin1Char('.')) || domain.contains(QLatin1Char('/'))
        || domain.contains(QChar(0))) {
        return {};
    }
    return mFolder + QLatin1Char('/') + domain + QStringLiteral(".plist");
}

PlistPreferenceDomain::FileStamp PlistPreferenceDomain::StampOf(const QString& path)
{
    FileStamp stamp;
    struct stat info {};
    if (::stat(QFile::encodeName(path).constData(), &info) == 0) {
        stamp.exists = true;
        stamp.device = info.st_dev;
        stamp.inode = info.st_ino;
        stamp.size = info.st_size;
        stamp.modifiedNs = qint64(info.st_mtim.tv_sec) * 1000000000LL + info.st_mtim.tv_nsec;
    }
    return stamp;
}

PlistPreferenceDomain::Store& PlistPreferenceDomain::Current(const QString& domain)
{
    Store& store = mStores[domain];
    const QString path = FilePath(domain);
    if (path.isEmpty()) {
        store.loaded = true;  // no file can stand for it: memory only
        return store;
    }
    if (!store.loaded || StampOf(path) != store.stamp) {
        ReadFile(path, store);
        store.loaded = true;
    }
    return store;
}

void PlistPreferenceDomain::ReadFile(const QString& path, Store& store)
{
    store.values.clear();
    store.unreadable = false;
    store.stamp = FileStamp();

    // Non-blocking, so that a pipe put in the file's place cannot hang the
    // program; its stamp is taken from the same open file as its contents.
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        if (errno != ENOENT) {
            store.unreadable = true;
            LogLine(QStringLiteral("could not read its preferences"), path + QStringLiteral(": ") + ErrnoText(errno));
        }
    } else {
        struct stat info {};
        QString problem;
        QByteArray contents;
        if (::fstat(fd, &info) != 0) {
            problem = ErrnoText(errno);
        } else if (!S_ISREG(info.st_mode)) {
            problem = QStringLiteral("not a regular file");
        } else if (info.st_size > kMaxFileSize) {
            problem = QStringLiteral("the file is too large");
        } else {
            store.stamp = {true, quint64(info.st_dev), quint64(info.st_ino), qint64(info.st_size),
                           qint64(info.st_mtim.tv_sec) * 1000000000LL + info.st_mtim.tv_nsec};
            contents.resize(qsizetype(info.st_size));
            qsizetype done = 0;
            while (done < contents.size()) {
                const ssize_t got = ::read(fd, contents.data() + done, size_t(contents.size() - done));
                if (got < 0 && errno == EINTR) {
                    continue;
                }
                if (got <= 0) {
                    break;
                }
                done += got;
            }
            contents.truncate(done);
        }
        ::close(fd);

        if (problem.isEmpty()) {
            QString error;
            const PlistValue root = PlistValue::FromXML(contents, &error);
            if (root.GetKind() == PlistValue::Kind::Dictionary) {
                store.values = root.Entries();
            } else {
                problem = error.isEmpty() ? QStringLiteral("the property list does not hold a dict") : error;
            }
        }
        if (!problem.isEmpty()) {
            store.unreadable = true;
            LogLine(QStringLiteral("could not read its preferences"), path + QStringLiteral(": ") + problem);
        }
    }
    if (!store.stamp.exists) {
        store.stamp = StampOf(path);
    }

    // Changes not yet written stay on top of what another process wrote.
    for (auto it = store.changes.cbegin(); it != store.changes.cend(); ++it) {
        if (it.value().IsNil()) {
            store.values.remove(it.key());
        } else {
            store.values.insert(it.key(), it.value());
        }
    }
}

bool PlistPreferenceDomain::WriteFile(const QString& path, Store& store)
{
    const QByteArray xml = PlistValue::FromDictionary(store.values).XML();
    if (xml.isEmpty()) {
        LogLine(QStringLiteral("could not save its preferences"), path + QStringLiteral(": the values cannot be written"));
        return false;
    }
    if (!QDir().mkpath(mFolder)) {
        LogLine(QStringLiteral("could not save its preferences"), mFolder + QStringLiteral(": the folder cannot be made"));
        return false;
    }
    if (store.unreadable && QFile::exists(path)) {
        // The file about to be replaced could not be read: keep it beside the
        // new one rather than lose what the user may have written in it.
        const QString keep = path + QStringLiteral(".unreadable");
        QFile::remove(keep);
        if (QFile::copy(path, keep)) {
            LogLine(QStringLiteral("kept its unreadable preferences"), keep);
        }
    }
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(xml) != xml.size() || !file.commit()) {
        LogLine(QStringLiteral("could not save its preferences"), path + QStringLiteral(": ") + file.errorString());
        return false;
    }
    store.unreadable = false;
    store.stamp = StampOf(path);
    return true;
}

PlistValue PlistPreferenceDomain::CopyValue(const QString& key, const QString& domain)
{
    return Current(domain).values.value(key);
}

void PlistPreferenceDomain::SetValue(const QString& key, const PlistValue& value, const QString& domain)
{
    Store& store = Current(domain);
    if (!value.IsNil() && !value.IsStorable()) {
        store.refused.append(key);
        return;
    }
    store.changes.insert(key, value);
    if (value.IsNil()) {
        store.values.remove(key);
    } else {
        store.values.insert(key, value);
    }
}

bool PlistPreferenceDomain::Synchronize(const QString& domain)
{
    Store& store = Current(domain);
    bool ok = true;
    for (const QString& key : std::as_const(store.refused)) {
        LogLine(QStringLiteral("could not store a preference"),
                QStringLiteral("the value of \"%1\" cannot be written to a property list").arg(key));
        ok = false;
    }
    store.refused.clear();
    if (store.changes.isEmpty()) {
        return ok;
    }
    const QString path = FilePath(domain);
    if (domain == AnyApplication() || path.isEmpty()) {
        return false;  // read-only, or no file can stand for it: the changes stay in memory
    }
    if (!WriteFile(path, store)) {
        return false;
    }
    store.changes.clear();
    return ok;
}

} // namespace Platform::Linux
