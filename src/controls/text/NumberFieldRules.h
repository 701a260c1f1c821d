#pragma once

#include <QString>

#include <optional>

// The number and currency modes of the text controls: which keys they let
// through while the user types, and the one canonical form their text is
// rewritten to when they lose the focus ("." decimals, no grouping).
namespace NumberFieldRules {

struct Modes {
    bool NumberField = false;
    bool CurrencyField = false;
    bool AllowDecimal = false;
    bool AllowEmpty = false;
    bool AllowFirstPlus = false;
    bool AllowNegative = false;
};

// Currency wins when both modes are on.
bool IsNumeric(const Modes& modes);

// Whether the typed key may reach the text. Every key passes a control that
// is not numeric; the "." test looks at the whole current text.
bool AcceptsKey(const Modes& modes, const QString& key, const QString& text, qint64 selectionStart);

// The rewritten text, or nothing when the text is to stay exactly as it is.
std::optional<QString> Validate(const Modes& modes, const QString& text);

} // namespace NumberFieldRules
