/*
 * Reads numbers from text by pattern: Val takes the number a text starts with, while IsNumeric
 * accepts only a text that is a number throughout, apart from surrounding white space. So "12abc"
 * has the value 12 but is not numeric.
 */
#include "foundation/GlobalMethodsConversions.h"

#include <QRegularExpression>

#include <limits>

namespace GlobalMethods::Conversions {

namespace {

const QRegularExpression& LeadingNumber()
{
    // Group 1 leaves out the leading white space. An exponent without digits is not taken: "1e"
    // yields "1".
    static const QRegularExpression pattern(QStringLiteral(R"(^\s*([+-]?(?:\d+\.?\d*|\.\d+)(?:[eE][+-]?\d+)?))"));
    return pattern;
}

const QRegularExpression& WholeNumber()
{
    static const QRegularExpression pattern(QStringLiteral(R"(^\s*[+-]?(?:\d+\.?\d*|\.\d+)(?:[eE][+-]?\d+)?\s*$)"));
    return pattern;
}

} // namespace

double Val(const QString& text)
{
    const QRegularExpressionMatch match = LeadingNumber().match(text);
    if (!match.hasMatch()) {
        // No leading number, as in an empty text or "abc", counts as zero.
        return 0.0;
    }
    bool ok = false;
    const double value = match.captured(1).toDouble(&ok);
    if (ok) {
        return value;
    }
    // Out of range for a double: keep the sign, as the overflow would.
    return match.captured(1).startsWith(QLatin1Char('-')) ? -std::numeric_limits<double>::infinity()
                                                          : std::numeric_limits<double>::infinity();
}

bool IsNumeric(const QString& text)
{
    return WholeNumber().match(text).hasMatch();
}

} // namespace GlobalMethods::Conversions
