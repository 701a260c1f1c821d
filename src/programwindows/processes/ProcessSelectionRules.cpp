/*
 * Decides whether a command applies to a set of rows by asking the process catalogue about each
 * row in turn, stopping at the first row that settles the answer.
 */
#include "programwindows/processes/ProcessSelectionRules.h"

namespace ProcessSelectionRules {

bool CanSelection(const QString& command, const ProcessRows& rows)
{
    // Without this, an empty set would run through the loop below and count as allowed.
    if (rows.isEmpty()) {
        return false;
    }
    static const QStringList singleRow = {QStringLiteral("information"), QStringLiteral("sample"),
                                          QStringLiteral("reveal")};
    if (rows.size() > 1 && singleRow.contains(command, Qt::CaseInsensitive)) {
        return false;
    }
    for (const auto& row : rows) {
        if (!ProcessCatalog::CanRequestAction(command, row.get())) {
            return false;
        }
    }
    return true;
}

QString SessionRefusal(const QString& command, const ProcessRows& rows)
{
    for (const auto& row : rows) {
        const QString refusal = ProcessCatalog::SessionRefusal(command, row.get());
        if (!refusal.isEmpty()) {
            return refusal;
        }
    }
    return QString();
}

} // namespace ProcessSelectionRules
