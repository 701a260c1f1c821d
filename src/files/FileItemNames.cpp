#include "files/FileItemNames.h"

#include "core/DebugLog.h"
#include "foundation/UnsupportedFormatException.h"
#include "platform/BundleInspector.h"
#include "platform/FileSystem.h"
#include "platform/ProductIdentity.h"

#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <QStandardPaths>

#include <optional>

namespace FileItems {

namespace {

const QString kTempPrefix = QStringLiteral("BVKTemp-");
constexpr int kRandomLength = 20;
constexpr char kSymbols[] = "abcdefghijklmnopqrstuvwxyz0123456789";
// Far more than 36^20 random names ever need; only a folder that answers
// "exists" to every name gets this far.
constexpr int kTempNameTries = 100;

} // namespace

namespace Detail {

QString LeftBytes(const QString& text, qsizetype maxBytes)
{
    qsizetype bytes = 0;
    qsizetype i = 0;
    while (i < text.size()) {
        const bool pair = text.at(i).isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate();
        const char16_t unit = text.at(i).unicode();
        const qsizetype width = pair ? 4 : unit < 0x80 ? 1 : unit < 0x800 ? 2 : 3;
        if (bytes + width > maxBytes) {
            break;
        }
        bytes += width;
        i += pair ? 2 : 1;
    }
    return text.left(i);
}

QString FitFileName(const QString& name, qsizetype maxBytes)
{
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    if (dot > 0) {
        const QString ending = name.mid(dot);
        const qsizetype endingBytes = ending.toUtf8().size();
        if (endingBytes < maxBytes) {
            return LeftBytes(name.left(dot), maxBytes - endingBytes) + ending;
        }
    }
    return LeftBytes(name, maxBytes);
}

} // namespace Detail

namespace {

bool IsNil(const QFileInfo& item)
{
    return item.filePath().isEmpty();
}

// The child of a folder with that name; none for a name that cannot be a
// single child (empty, ".", "..", a separator or a NUL in it).
std::optional<QFileInfo> ChildOf(const QFileInfo& folder, const QString& name)
{
    if (name.isEmpty() || name == QLatin1String(".") || name == QLatin1String("..") || name.contains(QLatin1Char('/'))
        || name.contains(QChar(0))) {
        return std::nullopt;
    }
    return QFileInfo(QDir(folder.filePath()).filePath(name));
}

bool ParentFolderExists(const QFileInfo& item)
{
    if (QDir(item.absoluteFilePath()).isRoot()) {
        return false;
    }
    return QFileInfo(item.absolutePath()).isDir();
}

QString RandomPart()
{
    // The system's generator: temporary names must not be guessable.
    QRandomGenerator* random = QRandomGenerator::system();
    QString part;
    part.reserve(kRandomLength);
    for (int i = 0; i < kRandomLength; ++i) {
        part.append(QLatin1Char(kSymbols[random->bounded(36)]));
    }
    return part;
}

} // namespace

QString FileExtension(const QString& name, bool includeDot)
{
    if (!name.contains(QLatin1Char('.'))) {
        return {};
    }
    const QStringList parts = name.split(QLatin1Char('.'));
    if (parts.size() == 2 && parts.first().isEmpty()) {
        return {};
    }
    return (includeDot ? QStringLiteral(".") : QString()) + parts.last();
}

QString FileNameWithoutExtension(const QString& name)
{
    QStringList parts = name.split(QLatin1Char('.'));
    if (parts.size() == 1 || (parts.size() == 2 && parts.first().isEmpty())) {
        return name;
    }
    parts.removeLast();
    return parts.join(QLatin1Char('.'));
}

QString FileNameWithNewExtension(const QString& name, const QString& ending)
{
    const qsizetype endingBytes = ending.toUtf8().size();
    if (endingBytes > kLongestFileName) {
        return Detail::LeftBytes(ending, kLongestFileName);
    }
    return Detail::LeftBytes(FileNameWithoutExtension(name), kLongestFileName - endingBytes) + ending;
}

QString CleanFileName(const QString& text)
{
    QString clean = text;
    clean.replace(QLatin1Char(':'), QLatin1Char('_'));
    clean.replace(QLatin1Char('/'), QLatin1Char('_'));
    clean.replace(QLatin1Char('\\'), QLatin1Char('_'));
    return clean;
}

QFileInfo GetSubFolderItem(const QFileInfo& base, const QStringList& names)
{
    if (IsNil(base)) {
        return {};
    }
    QFileInfo current = base;
    for (const QString& name : names) {
        const std::optional<QFileInfo> child = ChildOf(current, name);
        if (!child) {
            return {};
        }
        current = *child;
    }
    return ParentFolderExists(current) ? current : QFileInfo();
}

QFileInfo GetSubFolderItem(bool createMissing, const QFileInfo& base, const QStringList& names)
{
    if (!createMissing) {
        return GetSubFolderItem(base, names);
    }
    if (IsNil(base)) {
        return {};
    }
    QFileInfo current = base;
    for (qsizetype i = 0; i < names.size(); ++i) {
        const std::optional<QFileInfo> child = ChildOf(current, names.at(i));
        if (!child) {
            return {};
        }
        if (i == names.size() - 1) {
            return *child;
        }
        const QString path = child->filePath();
        if (child->exists() && !child->isDir()) {
            DebugLogging::LogDebugLine(
                path + QStringLiteral(" is a file, not a folder, and a folder inside it was asked for."));
            return {};
        }
        if (!child->exists()) {
            QDir().mkdir(path);
            if (!QFileInfo(path).isDir()) {
                DebugLogging::LogDebugLine(QStringLiteral("Failed to create the needed folder ") + names.at(i)
                                           + QStringLiteral(" in: ") + path);
                return {};
            }
        }
        current = QFileInfo(path);
    }
    return current;
}

QFileInfo GetLocalSupportFile(bool createMissing, bool inSupportFolder, const QStringList& names)
{
    if (inSupportFolder) {
        const QString dataFolder = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
        if (dataFolder.isEmpty()) {
            return {};
        }
        const QFileInfo root = GetSubFolderItem(QFileInfo(dataFolder), {ProductIdentity::BundleIdentifier()});
        if (createMissing && !root.exists()) {
            // Its users expect the support folder to be there; it holds the
            // user's own data, so only the user may enter it.
            QDir().mkpath(dataFolder);
            QDir().mkdir(QDir(dataFolder).filePath(ProductIdentity::BundleIdentifier()),
                         QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        }
        const QFileInfo support(QDir(dataFolder).filePath(ProductIdentity::BundleIdentifier()));
        if (!ParentFolderExists(support)) {
            return {};
        }
        return GetSubFolderItem(createMissing, support, names);
    }
    if (createMissing) {
        throw UnsupportedFormatException(
            QStringLiteral("Missing folders cannot be made inside the program's own install folder. This is a fault in "
                           "Vantrel; please report it."));
    }
    const QString bundlePath = Platform::Bundles().ApplicationBundlePath();
    if (bundlePath.isEmpty()) {
        return {};
    }
    const QFileInfo bundle(bundlePath);
    const QString resourcesPath = Platform::Bundles().ApplicationResourcesFolder();
    QFileInfo item;
    if (!resourcesPath.isEmpty() && QFileInfo::exists(resourcesPath)) {
        item = GetSubFolderItem(QFileInfo(resourcesPath), names);
    }
    const QFileInfo holder(bundle.absolutePath());
    if ((IsNil(item) || !item.exists()) && holder.exists()) {
        item = GetSubFolderItem(holder, names);
    }
    return item;
}

QFileInfo GetTempFolderItem(bool createFile, const QString& name, const QFileInfo& folder)
{
    return Detail::TempFolderItem(createFile, name, folder, RandomPart);
}

QFileInfo Detail::TempFolderItem(bool createFile, const QString& name, const QFileInfo& folder,
                                 const std::function<QString()>& randomPart)
{
    QFileInfo target = folder;
    if (IsNil(target)) {
        QString error;
        const QString path = Platform::FileSys().PrivateTemporaryFolder(error);
        if (path.isEmpty()) {
            DebugLogging::LogDebugLine(QStringLiteral("Vantrel has no temporary folder: ") + error);
            return {};
        }
        target = QFileInfo(path);
    }
    target.refresh();
    if (!target.exists() || !target.isDir()) {
        return {};
    }
    for (int attempt = 0; attempt < kTempNameTries; ++attempt) {
        const QString start = kTempPrefix + randomPart();
        const QString candidate = start + FitFileName(CleanFileName(name), kLongestFileName - start.toUtf8().size());
        const std::optional<QFileInfo> item = ChildOf(target, candidate);
        if (!item) {
            return {};
        }
        if (item->exists() || item->isSymLink()) {
            continue;
        }
        if (!createFile) {
            return *item;
        }
        // Made exclusively: an item that appeared meanwhile is never reused.
        QFile file(item->filePath());
        if (file.open(QIODevice::WriteOnly | QIODevice::NewOnly, QFileDevice::ReadOwner | QFileDevice::WriteOwner)) {
            file.close();
            return QFileInfo(file.fileName());
        }
        if (QFileInfo(item->filePath()).exists() || QFileInfo(item->filePath()).isSymLink()) {
            continue;
        }
        DebugLogging::LogDebugLine(QStringLiteral("Vantrel could not make the temporary file %1: %2.")
                                       .arg(item->filePath(), file.errorString()));
        return {};
    }
    DebugLogging::LogDebugLine(QStringLiteral("Vantrel found no unused temporary name in %1 after %2 tries.")
                                   .arg(target.filePath())
                                   .arg(kTempNameTries));
    return {};
}

} // namespace FileItems
