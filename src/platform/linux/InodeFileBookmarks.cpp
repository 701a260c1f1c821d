#include "platform/linux/InodeFileBookmarks.h"

#include "platform/CleanPathText.h"
#include "platform/JsonStringText.h"
#include "platform/linux/StatPathFacts.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QStringView>

#include <charconv>
#include <cstring>

#include <sys/stat.h>

namespace Platform::Linux {

namespace {

const QByteArray kMagic = QByteArrayLiteral("vantrel-bookmark/1\n");

// Error codes in the style of the bookmark service the program was made for.
constexpr qint64 kNoSuchFile = 4;
constexpr qint64 kCorruptData = 259;

struct Identity {
    quint64 Device = 0;
    quint64 Inode = 0;
};

bool ReadIdentity(const QString& path, Identity& identity)
{
    struct stat info {};
    if (::stat(QFile::encodeName(path).constData(), &info) != 0) {
        return false;
    }
    identity.Device = static_cast<quint64>(info.st_dev);
    identity.Inode = static_cast<quint64>(info.st_ino);
    return true;
}

bool SameIdentity(const Identity& a, const Identity& b)
{
    return a.Device == b.Device && a.Inode == b.Inode;
}

QString FindRenamedInFolder(const QString& folder, const Identity& wanted)
{
    QDirIterator entries(folder, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    while (entries.hasNext()) {
        const QString candidate = entries.next();
        Identity identity;
        if (ReadIdentity(candidate, identity) && SameIdentity(identity, wanted)) {
            return candidate;
        }
    }
    return {};
}

char* PutBytes(char* at, const char* bytes, qsizetype size)
{
    std::memcpy(at, bytes, size_t(size));
    return at + size;
}

template <qsizetype N>
char* PutLiteral(char* at, const char (&text)[N])
{
    return PutBytes(at, text, N - 1);
}

char* PutNumber(char* at, quint64 value)
{
    return std::to_chars(at, at + 20, value).ptr; // 20 digits hold any quint64
}

} // namespace

QByteArray InodeFileBookmarks::Create(const QString& path, BookmarkError& error)
{
    const QString absolute = IsCleanAbsolutePath(path) ? path : QFileInfo(path).absoluteFilePath();
    const PathFacts facts = path.isEmpty() ? PathFacts() : StatPathFacts(absolute);
    const Identity identity{facts.Device, facts.Inode};
    if (!facts.Exists) {
        error = {QStringLiteral("The file doesn't exist."),
                 QStringLiteral("No bookmark can be made for %1.").arg(absolute), kNoSuchFile};
        return {};
    }
    // {"device":"D","inode":"I","path":"P"}, keys in the reader's sorted
    // order, the path as Qt's compact JSON writer would write it, which
    // stored records made before were. Written into a buffer sized for the
    // longest such record: one is made for each imported item.
    QByteArray record(kMagic.size() + 96 + JsonStringText::MostBytes(absolute.size()), Qt::Uninitialized);
    char* at = PutBytes(record.data(), kMagic.constData(), kMagic.size());
    at = PutLiteral(at, "{\"device\":\"");
    at = PutNumber(at, identity.Device);
    at = PutLiteral(at, "\",\"inode\":\"");
    at = PutNumber(at, identity.Inode);
    at = PutLiteral(at, "\",\"path\":");
    at = JsonStringText::Put(at, absolute);
    *at++ = '}';
    record.truncate(at - record.constData());
    return record;
}

bool InodeFileBookmarks::Resolve(const QByteArray& data, QString& resolved, bool& stale, BookmarkError& error)
{
    stale = false;
    resolved.clear();
    QJsonObject record;
    if (data.startsWith(kMagic)) {
        record = QJsonDocument::fromJson(data.mid(kMagic.size())).object();
    }
    const QString path = record.value(QStringLiteral("path")).toString();
    bool deviceOk = false;
    bool inodeOk = false;
    const Identity wanted{record.value(QStringLiteral("device")).toString().toULongLong(&deviceOk),
                          record.value(QStringLiteral("inode")).toString().toULongLong(&inodeOk)};
    if (path.isEmpty() || !QDir::isAbsolutePath(path) || path.contains(QChar(0)) || !deviceOk || !inodeOk) {
        error = {QStringLiteral("The bookmark data is corrupted."), QStringLiteral("The bookmark data cannot be read."),
                 kCorruptData};
        return false;
    }

    Identity current;
    if (ReadIdentity(path, current)) {
        // Something is at the old place: the item itself, or a file that
        // replaced it (a save through a temporary file gives a new inode).
        stale = !SameIdentity(current, wanted);
        resolved = path;
        return true;
    }
    const QString renamed = FindRenamedInFolder(QFileInfo(path).absolutePath(), wanted);
    if (!renamed.isEmpty()) {
        stale = true;
        resolved = renamed;
        return true;
    }
    error = {QStringLiteral("The file doesn't exist."), QStringLiteral("The file %1 could not be found.").arg(path),
             kNoSuchFile};
    return false;
}

bool InodeFileBookmarks::StartAccessing(const QString&)
{
    return true;
}

void InodeFileBookmarks::StopAccessing(const QString&) {}

} // namespace Platform::Linux
