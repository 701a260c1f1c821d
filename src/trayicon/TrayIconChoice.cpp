/*
 * Joins the fields into one lower-case search text at construction, so that a search need not
 * build it again for each query.
 */
#include "trayicon/TrayIconChoice.h"

TrayIconChoice::TrayIconChoice(const QString& id, const QString& kind, const QString& value, const QString& title,
                               const QString& keywords)
    : mID(id)
    , mKind(kind)
    , mValue(value)
    , mTitle(title)
    , mSearch((id + QLatin1Char(' ') + kind + QLatin1Char(' ') + title + QLatin1Char(' ') + value + QLatin1Char(' ')
               + keywords)
                  .toLower())
{
}
