#include "files/FileItemPaths.h"

#include "core/DebugLog.h"
#include "files/HomeFolder.h"
#include "foundation/NilObjectException.h"
#include "platform/DesktopActions.h"
#include "platform/FileIcons.h"
#include "platform/FileReveal.h"

#include <QDir>

namespace FileItems {

namespace {

// The home folder's path without a trailing separator; "" when unknown.
QString HomePath()
{
    const QFileInfo home = HomeFolder::UserHomeActual();
    if (home.filePath().isEmpty() || !home.exists()) {
        return {};
    }
    QString path = home.absoluteFilePath();
    while (path.size() > 1 && path.endsWith(QLatin1Char('/'))) {
        path.chop(1);
    }
    return path;
}

} // namespace

QString ItemPath(const QFileInfo& item, bool shortenHome)
{
    if (item.filePath().isEmpty()) {
        throw NilObjectException(QStringLiteral("There is no file to give the path of."));
    }
    const QString path = item.absoluteFilePath();
    if (path.isEmpty()) {
        DebugLogging::LogDebugLine(QStringLiteral("Failed to get the path of the file: ") + path);
        return {};
    }
    if (!shortenHome) {
        return path;
    }
    const QString home = HomePath();
    // Only the home folder and what lies inside it; paths are compared with
    // their case, since on Linux /home/Al and /home/al are different folders.
    if (home.isEmpty() || home == QLatin1String("/")) {
        return path;
    }
    if (path == home) {
        return QStringLiteral("~/");
    }
    if (path.startsWith(home + QLatin1Char('/'))) {
        return QStringLiteral("~/") + path.mid(home.size() + 1);
    }
    return path;
}

QString UNIXPathToAbsolute(const QString& path)
{
    // "~name" would name another user's folder, which this does not look up.
    if (path != QLatin1String("~") && !path.startsWith(QLatin1String("~/"))) {
        return path;
    }
    const QFileInfo home = HomeFolder::UserHomeActual();
    if (home.filePath().isEmpty()) {
        throw NilObjectException(QStringLiteral("The home folder is unknown."));
    }
    QString homePath = home.absoluteFilePath();
    while (homePath.size() > 1 && homePath.endsWith(QLatin1Char('/'))) {
        homePath.chop(1);
    }
    if (path.size() == 1) {
        return homePath;
    }
    return homePath == QLatin1String("/") ? path.mid(1) : homePath + path.mid(1);
}

QFileInfo UNIXPathToFolderItem(const QString& path)
{
    const QString absolute = path.startsWith(QLatin1Char('~')) ? UNIXPathToAbsolute(path) : path;
    if (absolute.isEmpty() || absolute.contains(QChar(0)) || !QDir::isAbsolutePath(absolute)) {
        return {};
    }
    return QFileInfo(QDir::cleanPath(absolute));
}

QImage Icon(const QFileInfo& item, qint64 size)
{
    if (item.filePath().isEmpty()) {
        throw NilObjectException(QStringLiteral("There is no file to give the icon of."));
    }
    if (!QFileInfo::exists(item.absoluteFilePath()) || size <= 0) {
        return {};
    }
    QImage icon = Platform::Icons().Icon(item.absoluteFilePath(), static_cast<int>(size));
    if (icon.isNull()) {
        return {};
    }
    return icon.convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

Platform::BundleInfo Bundle(const QFileInfo& item)
{
    return Platform::Bundles().Inspect(item.filePath().isEmpty() ? QString() : item.absoluteFilePath());
}

void RevealInFileManager(const QFileInfo& item)
{
    if (item.filePath().isEmpty() || !QFileInfo::exists(item.absoluteFilePath())) {
        Platform::Desktop().Beep();
        return;
    }
    QString error;
    if (!Platform::Revealer().Reveal(item.absoluteFilePath(), error)) {
        DebugLogging::LogDebugLine(error);
        Platform::Desktop().Beep();
    }
}

} // namespace FileItems
