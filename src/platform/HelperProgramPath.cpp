#include "platform/HelperProgramPath.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace HelperProgramPath {

QString Of(const QString& name)
{
    return From(QCoreApplication::applicationDirPath(), name);
}

QString From(const QString& programFolder, const QString& name)
{
    // Installed, the helpers stay off the PATH in the prefix's libexec.
    const QString installed = QDir::cleanPath(programFolder + QStringLiteral("/../libexec/vantrel/") + name);
    const QFileInfo found(installed);
    if (found.isFile() && found.isExecutable()) {
        return installed;
    }
    return QDir::cleanPath(programFolder + QLatin1Char('/') + name);
}

} // namespace HelperProgramPath
