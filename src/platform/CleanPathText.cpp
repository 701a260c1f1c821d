/*
 * Checks a path part by part on its text alone, without asking the disk.
 */
#include "platform/CleanPathText.h"

#include <QStringView>

namespace Platform {

bool IsCleanAbsolutePath(const QString& path)
{
    if (path.size() < 2 || !path.startsWith(QLatin1Char('/')) || path.endsWith(QLatin1Char('/'))) {
        return false;
    }
    for (qsizetype part = 1; part <= path.size();) {
        qsizetype end = path.indexOf(QLatin1Char('/'), part);
        if (end < 0) {
            end = path.size();
        }
        const QStringView name = QStringView(path).mid(part, end - part);
        // In "/a//b" the second part starts at index 3, itself a slash, so its name is empty and
        // the path fails.
        if (name.isEmpty() || name == u"." || name == u"..") {
            return false;
        }
        part = end + 1;
    }
    return true;
}

} // namespace Platform
