/*
 * Pins down how numeric and currency fields treat text, using one table of whole texts for
 * Validate and one of single keys for AcceptsKey. Number and Currency build the Modes that the
 * rows need, while a default Modes stands for a field without rules, whose text and keys pass
 * untouched. Validate returns an optional that is empty when the text can stay, so the first table
 * checks both the new text and whether a change was reported.
 */
#include "controls/text/NumberFieldRules.h"

#include <gtest/gtest.h>

using NumberFieldRules::Modes;

namespace {

// The flags are positional: Number(false, false, true) permits empty text, and a fourth true
// permits a leading plus.
Modes Number(bool decimal = false, bool negative = false, bool empty = false, bool plus = false)
{
    Modes modes;
    modes.NumberField = true;
    modes.AllowDecimal = decimal;
    modes.AllowNegative = negative;
    modes.AllowEmpty = empty;
    modes.AllowFirstPlus = plus;
    return modes;
}

Modes Currency(bool negative = false, bool empty = false)
{
    Modes modes;
    modes.CurrencyField = true;
    modes.AllowNegative = negative;
    modes.AllowEmpty = empty;
    return modes;
}

} // namespace

TEST(NumberFieldRulesTest, ValidationRewritesTheTextInOneForm)
{
    struct Case {
        Modes Mode;
        QString Text;
        QString Result; // the text itself when it stays
    };
    // A comma is dropped, never read as a decimal point: "12,5" becomes 125. A second point goes
    // but its digits stay, so 1.2.3 becomes 1.23. Currency rounds to two places, 12.346 to 12.35,
    // yet text without digits becomes a bare 0.
    const QList<Case> cases{
        {Number(true), "  12,345.678 ", "12345.678"},
        {Number(true), "12,5", "125"},
        {Number(), "3.7", "37"},
        {Number(true), "1.50", "1.50"},
        {Number(true), "1.", "1"},
        {Number(true), ".5", "0.5"},
        {Number(true), "1.2.3", "1.23"},
        {Currency(), "12.346", "12.35"},
        {Currency(), "7", "7.00"},
        {Currency(), "abc", "0"},
        {Currency(), "", "0"},
        {Number(false, false, true), "", ""},
        {Number(false, false, true), "-", "-"},
        {Number(false, false, true), "   ", "   "},
        {Number(false, false, true), "abc", ""},
        {Number(), "-5", "5"},
        {Number(), "5-3", "53"},
        {Currency(), "5-3", "53.00"},
        {Number(false, true), "--5", "-5"},
        {Number(false, true), "-5", "-5"},
        {Number(false, false, false, true), "+5", "5"},
        {Modes{}, "anything", "anything"},
    };
    for (const Case& c : cases) {
        const std::optional<QString> result = NumberFieldRules::Validate(c.Mode, c.Text);
        EXPECT_EQ(result.value_or(c.Text), c.Result) << c.Text.toStdString();
        // Returning an equal copy of an unchanged text would fail here.
        EXPECT_EQ(result.has_value(), c.Result != c.Text) << c.Text.toStdString();
    }
}

TEST(NumberFieldRulesTest, KeysThatCannotBelongToANumberAreRefused)
{
    const QString backspace(QChar(8));
    const QString escape(QChar(27));
    const QString forwardDelete(QChar(127));
    struct Case {
        Modes Mode;
        QString Key;
        QString Text;
        qint64 Start;
        bool Accepted;
    };
    // Start is the position of the key in Text: a minus is accepted before the 5 at 0 and refused
    // after it at 1. A second point is refused wherever it is typed. The currency row refuses a
    // minus even with AllowNegative set.
    const QList<Case> cases{
        {Number(), "7", "", 0, true},
        {Number(), ".", "", 0, false},
        {Number(true), ".", "1", 1, true},
        {Number(true), ".", "1.5", 0, false},
        {Number(false, true), "-", "5", 0, true},
        {Number(false, true), "-", "5", 1, false},
        {Number(), "-", "5", 0, false},
        {Number(false, false, false, true), "+", "", 0, true},
        {Number(false, false, false, true), "+", "5", 1, false},
        {Number(), "", "", 0, true},
        {Number(), backspace, "5", 1, true},
        {Number(), escape, "5", 1, true},
        {Number(), forwardDelete, "5", 0, false},
        {Number(), "a", "", 0, false},
        {Currency(), ".", "12", 2, true},
        {Currency(), ".", "1.2", 2, false},
        {Currency(true), "-", "", 0, false},
        {Currency(), "\r", "", 0, true},
        {Modes{}, "x", "", 0, true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(NumberFieldRules::AcceptsKey(c.Mode, c.Key, c.Text, c.Start), c.Accepted)
            << "key " << c.Key.toStdString() << " in " << c.Text.toStdString();
    }
}
