#include "programwindows/info/InfoWindowLog.h"

#include <QFile>

namespace InfoWindowLog {

void Write(const QString& title, const QString& state)
{
    const QString path = qEnvironmentVariable("VANTREL_INFO_LOG");
    if (path.isEmpty()) {
        return;
    }
    QString line = QStringLiteral("state\t%1\t%2").arg(title, state);
    line.replace(QLatin1Char('\n'), QLatin1Char(' '));
    // One unbuffered append: a reader never sees half a line.
    QFile file(path);
    if (file.open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Unbuffered)) {
        file.write(line.toUtf8() + '\n');
    }
}

} // namespace InfoWindowLog
