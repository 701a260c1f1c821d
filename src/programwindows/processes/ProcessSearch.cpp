/*
 * Trims and lowers the typed text into a query, then looks for it in one string built from a row's
 * fields.
 */
#include "programwindows/processes/ProcessSearch.h"

#include "processes/ProcessEntry.h"

namespace ProcessSearch {

QString QueryFromText(const QString& text)
{
    return text.trimmed().toLower();
}

bool MatchesSearch(const QString& query, const ProcessEntry& entry)
{
    if (query.isEmpty()) {
        return true;
    }
    const QChar space(QLatin1Char(' '));
    // A query may span two neighbouring fields: "foo 42" finds the name foo with pid 421.
    QString joined = entry.Name + space + QString::number(entry.PID) + space + entry.Kind + space
                     + entry.BundleIdentifier + space + entry.ExecutablePath + space + entry.UserName;
    if (entry.IsReadable) {
        joined += space + QString::number(entry.UserID);
    }
    return joined.contains(query, Qt::CaseInsensitive);
}

} // namespace ProcessSearch
