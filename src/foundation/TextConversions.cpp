/*
 * Reads numbers and colours from loose text and writes colours back as text. Two patterns share
 * one number grammar: the first takes a number at the start and ignores what follows, the second
 * accepts nothing but blanks around it. Colour text stores transparency, the reverse of QColor's
 * alpha, so both directions subtract from 255.
 */
#include "foundation/TextConversions.h"

#include <QRegularExpression>

#include <cmath>
#include <limits>

namespace TextConversions {

namespace {

const QRegularExpression& LeadingNumber()
{
    // The exponent counts only with digits after it: "1e5x" captures "1e5", while "1e" captures
    // just "1".
    static const QRegularExpression pattern(QStringLiteral(R"(^\s*([+-]?(?:\d+\.?\d*|\.\d+)(?:[eE][+-]?\d+)?))"));
    return pattern;
}

const QRegularExpression& WholeNumber()
{
    static const QRegularExpression pattern(QStringLiteral(R"(^\s*[+-]?(?:\d+\.?\d*|\.\d+)(?:[eE][+-]?\d+)?\s*$)"));
    return pattern;
}

std::optional<quint32> Hex(const QString& digits)
{
    // Eight hexadecimal digits fill the 32 bits of the result.
    if (digits.isEmpty() || digits.size() > 8) {
        return std::nullopt;
    }
    bool ok = false;
    const quint32 value = digits.toUInt(&ok, 16);
    if (!ok) {
        return std::nullopt;
    }
    return value;
}

} // namespace

double Val(const QString& text)
{
    const QRegularExpressionMatch match = LeadingNumber().match(text);
    if (!match.hasMatch()) {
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

qint64 ValInteger(const QString& text)
{
    const double value = std::trunc(Val(text));
    if (std::isnan(value)) {
        return 0;
    }
    // 2^63 is exactly representable; anything at or beyond it is clamped.
    constexpr double limit = 9223372036854775808.0;
    if (value >= limit) {
        return std::numeric_limits<qint64>::max();
    }
    // Casting a double outside the qint64 range is undefined, so both ends are clamped before the
    // cast; -2^63 itself fits and passes.
    if (value < -limit) {
        return std::numeric_limits<qint64>::min();
    }
    return static_cast<qint64>(value);
}

bool IsNumeric(const QString& text)
{
    return WholeNumber().match(text).hasMatch();
}

std::optional<QColor> ColorFromText(const QString& text)
{
    const QString trimmed = text.trimmed();
    const QString prefix = trimmed.left(2).toLower();
    const QString digits = trimmed.mid(2);
    if (prefix == QLatin1String("&h")) {
        const std::optional<quint32> value = Hex(digits);
        if (!value) {
            return std::nullopt;
        }
        // Fewer than eight digits leave the upper bytes zero, so "&hFF" is opaque blue.
        const int transparency = int((*value >> 24) & 0xFF);
        return QColor(int((*value >> 16) & 0xFF), int((*value >> 8) & 0xFF), int(*value & 0xFF), 255 - transparency);
    }
    if (prefix == QLatin1String("&c")) {
        if (digits.size() != 6 && digits.size() != 8) {
            return std::nullopt;
        }
        const std::optional<quint32> rgb = Hex(digits.left(6));
        // Here transparency comes last, and six digits mean opaque: "&cFF000080" is red with alpha
        // 255 - 128 = 127.
        const std::optional<quint32> transparency = digits.size() == 8 ? Hex(digits.mid(6)) : quint32(0);
        if (!rgb || !transparency) {
            return std::nullopt;
        }
        return QColor(int((*rgb >> 16) & 0xFF), int((*rgb >> 8) & 0xFF), int(*rgb & 0xFF), 255 - int(*transparency));
    }
    return std::nullopt;
}

QString ColorToText(const QColor& color)
{
    const QColor rgb = color.toRgb();
    const quint32 value = (quint32(255 - rgb.alpha()) << 24) | (quint32(rgb.red()) << 16) | (quint32(rgb.green()) << 8)
                          | quint32(rgb.blue());
    // Padding to eight digits keeps the transparency byte in place: opaque red gives "&h00FF0000".
    // Only the digits are upper-cased, not the prefix.
    return QStringLiteral("&h") + QStringLiteral("%1").arg(value, 8, 16, QLatin1Char('0')).toUpper();
}

} // namespace TextConversions
