#include "platform/linux/InodeFileBookmarks.h"

#include "platform/linux/StatPathFacts.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QStringView>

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

char BookmarkHexDigit(uint value)
{
    return static_cast<char>(value < 10 ? '0' + value : 'a' + value - 10);
}

void AppendBookmarkEscape(QByteArray& out, char16_t unit)
{
    out.append("\\u");
    for (int shift = 12; shift >= 0; shift -= 4) {
        out.append(BookmarkHexDigit((unit >> shift) & 0xf));
    }
}

// A JSON string as Qt's compact writer makes it, so records made before
// and after stay byte for byte the same: short escapes where JSON has
// them, \u00XX for other controls, UTF-8 for the rest and \uXXXX (lower
// case) for a surrogate without its partner.
void AppendBookmarkString(QByteArray& out, QStringView text)
{
    out.append('"');
    const qsizetype size = text.size();
    for (qsizetype i = 0; i < size; ++i) {
        const char16_t unit = text[i].unicode();
        if (unit < 0x80) {
            switch (unit) {
            case '"':
                out.append("\\\"");
                break;
            case '\\':
                out.append("\\\\");
                break;
            case '\b':
                out.append("\\b");
                break;
            case '\f':
                out.append("\\f");
                break;
            case '\n':
                out.append("\\n");
                break;
            case '\r':
                out.append("\\r");
                break;
            case '\t':
                out.append("\\t");
                break;
            default:
                if (unit < 0x20) {
                    AppendBookmarkEscape(out, unit);
                } else {
                    out.append(static_cast<char>(unit));
                }
            }
        } else if (unit < 0x800) {
            out.append(static_cast<char>(0xc0 | (unit >> 6)));
            out.append(static_cast<char>(0x80 | (unit & 0x3f)));
        } else if (QChar::isHighSurrogate(unit) && i + 1 < size && text[i + 1].isLowSurrogate()) {
            const char32_t code = QChar::surrogateToUcs4(unit, text[++i].unicode());
            out.append(static_cast<char>(0xf0 | (code >> 18)));
            out.append(static_cast<char>(0x80 | ((code >> 12) & 0x3f)));
            out.append(static_cast<char>(0x80 | ((code >> 6) & 0x3f)));
            out.append(static_cast<char>(0x80 | (code & 0x3f)));
        } else if (QChar::isSurrogate(unit)) {
            AppendBookmarkEscape(out, unit);
        } else {
            out.append(static_cast<char>(0xe0 | (unit >> 12)));
            out.append(static_cast<char>(0x80 | ((unit >> 6) & 0x3f)));
            out.append(static_cast<char>(0x80 | (unit & 0x3f)));
        }
    }
    out.append('"');
}

} // namespace

QByteArray InodeFileBookmarks::Create(const QString& path, BookmarkError& error)
{
    const QString absolute = QFileInfo(path).absoluteFilePath();
    const PathFacts facts = path.isEmpty() ? PathFacts() : StatPathFacts(absolute);
    const Identity identity{facts.Device, facts.Inode};
    if (!facts.Exists) {
        error = {QStringLiteral("The file doesn't exist."),
                 QStringLiteral("No bookmark can be made for %1.").arg(absolute), kNoSuchFile};
        return {};
    }
    // {"device":"D","inode":"I","path":"P"}, keys in the reader's sorted order.
    QByteArray record;
    record.reserve(kMagic.size() + 64 + absolute.size() * 3);
    record.append(kMagic);
    record.append("{\"device\":\"");
    record.append(QByteArray::number(identity.Device));
    record.append("\",\"inode\":\"");
    record.append(QByteArray::number(identity.Inode));
    record.append("\",\"path\":");
    AppendBookmarkString(record, absolute);
    record.append('}');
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
