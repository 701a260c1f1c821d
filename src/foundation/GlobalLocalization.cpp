/*
 * Substitutes values one after another into the same copy, so a "^1" inside the first value is
 * replaced by the second.
 */
#include "foundation/GlobalLocalization.h"

namespace GlobalLocalization {

QString Localize(const QString& text, const QStringList& values)
{
    QString result = text;
    for (qsizetype i = 0; i < values.size(); ++i) {
        result.replace(QLatin1Char('^') + QString::number(i), values.at(i));
    }
    return result;
}

} // namespace GlobalLocalization
