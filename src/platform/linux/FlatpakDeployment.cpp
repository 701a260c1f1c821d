#include "platform/linux/FlatpakDeployment.h"

#include "platform/SmallFile.h"

#include <QFileInfo>
#include <QRegularExpression>
#include <QXmlStreamReader>

namespace Platform::Linux {

namespace {

constexpr qint64 kMetainfoMaxBytes = 4LL * 1024 * 1024;
// As "flatpak info" shows it.
constexpr qsizetype kShortCommit = 12;

QString NewestRelease(const QString& deployment, const QString& id)
{
    for (const QString& name : {QStringLiteral("/files/share/metainfo/%1.metainfo.xml"),
                                QStringLiteral("/files/share/metainfo/%1.appdata.xml"),
                                QStringLiteral("/files/share/appdata/%1.appdata.xml")}) {
        const SmallFile file = ReadSmallFile(deployment + name.arg(id), kMetainfoMaxBytes);
        if (file.Result != SmallFile::Outcome::Read) {
            continue;
        }
        // Streamed: a file read as a whole tree could nest without end.
        QXmlStreamReader xml(file.Bytes);
        while (!xml.atEnd()) {
            if (xml.readNext() == QXmlStreamReader::StartElement && xml.name() == QLatin1String("release")) {
                return xml.attributes().value(QLatin1String("version")).toString().trimmed();
            }
        }
    }
    return {};
}

} // namespace

PackageVersion FlatpakDeployment::ForExportedFile(const QString& path)
{
    static const QRegularExpression deployed(QStringLiteral("^(.+/app/([^/]+)/[^/]+/[^/]+/([0-9a-f]{64}))/export/"));
    const QString target = QFileInfo(path).canonicalFilePath();
    const QRegularExpressionMatch match = deployed.match(target);
    if (!match.hasMatch()) {
        return {};
    }
    PackageVersion found;
    found.Package = match.captured(2);
    found.Version = NewestRelease(match.captured(1), found.Package);
    found.Build = match.captured(3).left(kShortCommit);
    return found;
}

} // namespace Platform::Linux
