#pragma once

#include <QString>

// The loose readings of text that the library shares: numbers as they begin a
// text and the numeric test.
namespace GlobalMethods::Conversions {

// The number at the start of the text (blanks before it skipped); 0 when the
// text does not begin with one. "2b3" gives 2, "-3.9" gives -3.9.
double Val(const QString& text);

// True when the whole text, blanks at both ends aside, is one decimal number.
bool IsNumeric(const QString& text);

} // namespace GlobalMethods::Conversions
