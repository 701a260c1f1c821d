/*
 * Answers from dpkg's own text files which package owns a file and which version of that package
 * is installed. OwnerOf searches the file lists in the info folder and returns the name of the
 * list that holds one of the paths. That name, which may carry an architecture after a colon, is
 * what VersionOf expects and looks up in the status file. Nothing is kept between calls: each
 * reads the files anew.
 */
#include "platform/linux/DpkgDatabase.h"

#include "platform/SmallFile.h"

#include <QByteArrayView>
#include <QDir>
#include <QFile>

namespace Platform::Linux {

namespace {

// The largest list or status file read; the biggest packages list a few
// megabytes of paths, and a status file of every Debian package is about 60.
constexpr qint64 kListMaxBytes = 64LL * 1024 * 1024;
constexpr qint64 kStatusMaxBytes = 256LL * 1024 * 1024;

// Finds the path as a whole line without splitting the list. For "/usr/bin/vim", a line
// "/usr/bin/vim.tiny" is a hit followed by '.', so the search goes on. The first line has no
// newline before it and is tested on its own.
bool ListNames(const QByteArray& list, const QByteArray& path)
{
    if (list.startsWith(path + '\n')) {
        return true;
    }
    const QByteArray line = '\n' + path;
    for (qsizetype at = list.indexOf(line); at >= 0; at = list.indexOf(line, at + 1)) {
        const qsizetype end = at + line.size();
        if (end == list.size() || list.at(end) == '\n') {
            return true;
        }
    }
    return false;
}

// The value of a "Field: value" line of a status record, for the field asked.
bool FieldValue(QByteArrayView line, QByteArrayView field, QByteArrayView& value)
{
    // The colon must follow the name directly, so "Package" does not match "Package-Type:". On
    // false the value is left untouched, which lets VersionOf try one field after another.
    if (line.size() <= field.size() + 1 || !line.startsWith(field) || line.at(field.size()) != ':') {
        return false;
    }
    value = line.sliced(field.size() + 1).trimmed();
    return true;
}

} // namespace

DpkgDatabase::DpkgDatabase(const QString& folder)
    : mFolder(folder)
{
}

QString DpkgDatabase::OwnerOf(const QStringList& paths, const std::atomic_bool& cancelled) const
{
    QList<QByteArray> wanted;
    for (const QString& path : paths) {
        // The lists hold one absolute path a line, so a relative path cannot match and one with a
        // newline could run across two lines.
        if (path.startsWith(QLatin1Char('/')) && !path.contains(QLatin1Char('\n'))) {
            wanted.append(QFile::encodeName(path));
        }
    }
    if (wanted.isEmpty()) {
        return {};
    }
    const QDir info(mFolder + QStringLiteral("/info"));
    const QStringList lists = info.entryList({QStringLiteral("*.list")}, QDir::Files, QDir::Name);
    for (const QString& name : lists) {
        // Checked before each list is read; a cancelled search returns the same empty result as
        // one without an owner.
        if (cancelled) {
            return {};
        }
        const SmallFile list = ReadSmallFile(info.filePath(name), kListMaxBytes);
        if (list.Result != SmallFile::Outcome::Read) {
            continue;
        }
        for (const QByteArray& path : std::as_const(wanted)) {
            if (ListNames(list.Bytes, path)) {
                // 5 is the length of ".list": "libc6:amd64.list" gives "libc6:amd64".
                return name.chopped(5);
            }
        }
    }
    return {};
}

PackageVersion DpkgDatabase::VersionOf(const QString& owner) const
{
    if (owner.isEmpty()) {
        return {};
    }
    const qsizetype colon = owner.indexOf(QLatin1Char(':'));
    const QByteArray name = (colon < 0 ? owner : owner.left(colon)).toUtf8();
    const QByteArray arch = colon < 0 ? QByteArray() : owner.mid(colon + 1).toUtf8();
    const SmallFile status = ReadSmallFile(mFolder + QStringLiteral("/status"), kStatusMaxBytes);
    if (status.Result != SmallFile::Outcome::Read) {
        return {};
    }
    // One record a paragraph; a blank line or the end closes it.
    QByteArrayView package;
    // These views point into status.Bytes, which must stay alive and unchanged until the result is
    // copied out.
    QByteArrayView architecture;
    QByteArrayView state;
    QByteArrayView version;
    const auto matches = [&] {
        // The space before "installed" matters: "install ok installed" passes, while
        // "not-installed" does not. Packages for "all" architectures satisfy any architecture
        // asked for.
        return package == name && (arch.isEmpty() || architecture == arch || architecture == "all")
               && state.endsWith(" installed") && !version.isEmpty();
    };
    const QByteArrayView text(status.Bytes);
    for (qsizetype start = 0; start < text.size();) {
        qsizetype end = text.indexOf('\n', start);
        if (end < 0) {
            end = text.size();
        }
        const QByteArrayView line = text.sliced(start, end - start);
        start = end + 1;
        if (!line.trimmed().isEmpty()) {
            if (!FieldValue(line, "Package", package) && !FieldValue(line, "Architecture", architecture)
                && !FieldValue(line, "Status", state)) {
                FieldValue(line, "Version", version);
            }
            continue;
        }
        // Leaving the loop here keeps the fields of the matching record for the code below.
        if (matches()) {
            break;
        }
        package = architecture = state = version = QByteArrayView();
    }
    // Also tests a last record that no blank line closes; after a closed record that did not
    // match, the fields are empty and this fails.
    if (!matches()) {
        return {};
    }
    PackageVersion found;
    found.Package = QString::fromUtf8(package);
    SplitVersion(QString::fromUtf8(version), found.Version, found.Build);
    return found;
}

// Drops a numeric epoch and cuts at the last dash: "2:9.1.0016-1ubuntu7" gives version "9.1.0016"
// and build "1ubuntu7", and "1.2-rc1-3" gives "1.2-rc1" and "3". Without a dash the build is
// empty.
void DpkgDatabase::SplitVersion(const QString& debian, QString& version, QString& build)
{
    QString rest = debian.trimmed();
    const qsizetype colon = rest.indexOf(QLatin1Char(':'));
    if (colon > 0) {
        bool digits = true;
        for (qsizetype i = 0; i < colon; ++i) {
            digits = digits && rest.at(i).isDigit();
        }
        if (digits) {
            rest = rest.mid(colon + 1);
        }
    }
    const qsizetype dash = rest.lastIndexOf(QLatin1Char('-'));
    if (dash > 0) {
        version = rest.left(dash);
        build = rest.mid(dash + 1);
    } else {
        version = rest;
        build.clear();
    }
}

} // namespace Platform::Linux
