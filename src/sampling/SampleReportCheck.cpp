#include "SampleReportCheck.h"

#include <QString>

namespace ApplicationDiagnostics {

bool IsCompleteReport(QStringView report, qint64 targetPid)
{
    if (report.trimmed().isEmpty())
        return false;
    if (!report.contains(u"Call graph:", Qt::CaseInsensitive))
        return false;
    const QString marker = QLatin1Char('[') + QString::number(targetPid) + QLatin1Char(']');
    // Only the first "Process:" line decides; a later one may name another process.
    for (QStringView line : report.split(u'\n')) {
        if (line.startsWith(u"Process:", Qt::CaseInsensitive))
            return line.contains(marker);
    }
    return false;
}

} // namespace ApplicationDiagnostics
