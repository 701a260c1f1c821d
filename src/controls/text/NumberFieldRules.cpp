/*
 * Decides what a numeric text field accepts, in two stages. AcceptsKey judges one key as it is
 * typed; Validate cleans the whole text, including what arrived by other means such as pasting.
 * Both depend only on their arguments, and the currency mode takes precedence where both numeric
 * modes are set.
 */
#include "controls/text/NumberFieldRules.h"

#include "foundation/TextValues.h"

#include <cmath>

namespace {

bool IsDigitKey(const QString& key)
{
    // Only the ASCII digits count, the same range Validate keeps.
    return key.size() == 1 && key.at(0) >= QLatin1Char('0') && key.at(0) <= QLatin1Char('9');
}

// Backspace, Tab, Return, Escape and the like; not forward delete (127).
bool IsControlKey(const QString& key)
{
    return !key.isEmpty() && key.at(0).unicode() < 32;
}

} // namespace

namespace NumberFieldRules {

bool IsNumeric(const Modes& modes)
{
    return modes.NumberField || modes.CurrencyField;
}

bool AcceptsKey(const Modes& modes, const QString& key, const QString& text, qint64 selectionStart)
{
    const QString point = QStringLiteral(".");
    if (modes.CurrencyField) {
        // Currency ignores the sign and decimal switches here: a point is allowed once, and a
        // typed minus or plus is refused.
        return IsDigitKey(key) || (key == point && !text.contains(point)) || key.isEmpty() || IsControlKey(key);
    }
    if (!modes.NumberField) {
        return true;
    }
    // A sign is accepted only with the caret or selection at the very start. Empty and control
    // keys pass so that editing and moving between fields keep working.
    return IsDigitKey(key) || (key == point && !text.contains(point) && modes.AllowDecimal)
           || (key == QLatin1String("-") && modes.AllowNegative && selectionStart == 0) || key.isEmpty()
           || IsControlKey(key) || (key == QLatin1String("+") && modes.AllowFirstPlus && selectionStart == 0);
}

// Returns the text to put in the field, or nothing when the field can stay as it is.
std::optional<QString> Validate(const Modes& modes, const QString& text)
{
    if (!IsNumeric(modes)) {
        return std::nullopt;
    }
    QString t = text.trimmed();
    // A lone minus is left alone here, like an empty field.
    if (modes.AllowEmpty && (t.isEmpty() || t == QLatin1String("-"))) {
        return std::nullopt;
    }
    if (t.isEmpty()) {
        return text == QLatin1String("0") ? std::nullopt : std::optional<QString>(QStringLiteral("0"));
    }
    // Commas are dropped wherever they stand, so "1,234" is read as 1234.
    t.remove(QLatin1Char(','));

    const bool decimals = modes.CurrencyField || modes.AllowDecimal;
    QString kept;
    bool digit = false;
    bool point = false;
    for (qsizetype i = 0; i < t.size(); ++i) {
        const QChar c = t.at(i);
        if (c >= QLatin1Char('0') && c <= QLatin1Char('9')) {
            kept.append(c);
            digit = true;
        } else if (c == QLatin1Char('.') && decimals && !point) {
            kept.append(c);
            // Later points are skipped but the digits after them stay, so "1.2.3" is kept as
            // "1.23".
            point = true;
        } else if (c == QLatin1Char('-') && i == 0 && modes.AllowNegative) {
            kept = QStringLiteral("-");
        }
    }

    QString result;
    if (!digit) {
        result = modes.AllowEmpty ? QString() : QStringLiteral("0");
    } else {
        const qsizetype at = kept.indexOf(QLatin1Char('.'));
        // Counts the decimals as typed, because the number itself loses trailing zeros: "3.140"
        // gives 3.
        qint64 typed = at < 0 ? 0 : kept.size() - at - 1;
        double x = kept.toDouble();
        if (!modes.AllowNegative) {
            x = std::fabs(x);
        }
        if (modes.CurrencyField) {
            // Rounds to whole hundredths: "1,234.567" becomes 123457 hundredths, or 1234.57.
            x = std::round(100.0 * x) / 100.0;
            typed = 2;
            result = TextValues::Double2Str(x, false, 2);
        } else {
            if (!modes.AllowDecimal) {
                x = std::floor(x);
                typed = 0;
            }
            result = TextValues::Double2Str(x, false, typed >= 1 ? typed : -1);
        }
    }
    // Compared with the untrimmed original, so " 5 " is still replaced by "5".
    if (result == text) {
        return std::nullopt;
    }
    return result;
}

} // namespace NumberFieldRules
