#include "files/FileLocationTexts.h"

#include <QCoreApplication>
#include <QDir>
#include <QJsonDocument>
#include <QJsonObject>
#include <QUrl>

namespace FileLocationTexts {

namespace {

const QByteArray kSaveInfoMagic = QByteArrayLiteral("vantrel-saveinfo/1\n");

bool IsShellPlain(QChar c)
{
    return c.isLetterOrNumber() || QStringLiteral("/._-+,:@%=").contains(c);
}

// An absolute path as an item; none for what cannot name a place.
std::optional<QFileInfo> ItemOf(const QString& path)
{
    if (path.isEmpty() || path.contains(QChar(0)) || !QDir::isAbsolutePath(path)) {
        return std::nullopt;
    }
    return QFileInfo(QDir::cleanPath(path));
}

QString ProgramFolder()
{
    return QCoreApplication::applicationDirPath();
}

} // namespace

QString URLPath(const QFileInfo& item)
{
    QString path = item.absoluteFilePath();
    if (item.isDir() && !path.endsWith(QLatin1Char('/'))) {
        path += QLatin1Char('/');
    }
    return QUrl::fromLocalFile(path).toString(QUrl::FullyEncoded);
}

QString ShellPath(const QFileInfo& item)
{
    const QString path = item.absoluteFilePath();
    QString escaped;
    escaped.reserve(path.size());
    for (QChar c : path) {
        if (!IsShellPlain(c)) {
            escaped += QLatin1Char('\\');
        }
        escaped += c;
    }
    return escaped;
}

QByteArray SaveInfo(const QFileInfo& item)
{
    QJsonObject record;
    record.insert(QStringLiteral("relative"), QDir(ProgramFolder()).relativeFilePath(item.absoluteFilePath()));
    record.insert(QStringLiteral("absolute"), item.absoluteFilePath());
    return kSaveInfoMagic + QJsonDocument(record).toJson(QJsonDocument::Compact);
}

std::optional<QFileInfo> FromURLPath(const QString& text)
{
    const QUrl url(text, QUrl::StrictMode);
    if (!url.isValid() || !url.isLocalFile()) {
        return std::nullopt;
    }
    return ItemOf(url.toLocalFile());
}

std::optional<QFileInfo> FromShellPath(const QString& text)
{
    QString path;
    path.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text.at(i) == QLatin1Char('\\') && i + 1 < text.size()) {
            ++i;
        }
        path += text.at(i);
    }
    return ItemOf(path);
}

std::optional<QFileInfo> FromNativePath(const QString& text)
{
    return ItemOf(text);
}

QFileInfo FromSaveInfo(const QByteArray& data)
{
    if (data.startsWith(kSaveInfoMagic)) {
        const QJsonObject record = QJsonDocument::fromJson(data.mid(kSaveInfoMagic.size())).object();
        const QString relative = record.value(QStringLiteral("relative")).toString();
        if (!relative.isEmpty() && !relative.contains(QChar(0))) {
            const QFileInfo item(QDir::cleanPath(QDir(ProgramFolder()).filePath(relative)));
            if (item.exists()) {
                return item;
            }
        }
        return ItemOf(record.value(QStringLiteral("absolute")).toString()).value_or(QFileInfo());
    }
    const QString path = QString::fromUtf8(data);
    if (path.isEmpty() || path.contains(QChar(0))) {
        return {};
    }
    return QFileInfo(QDir::cleanPath(QDir(ProgramFolder()).filePath(path)));
}

} // namespace FileLocationTexts
