#pragma once

#include <QColor>
#include <QString>

#include <optional>

// The loose readings of text that the library shares: numbers as they begin a
// text, the numeric test, and colours in their "&h"/"&c" text form.
namespace TextConversions {

// The number at the start of the text (blanks before it skipped); 0 when the
// text does not begin with one. "2b3" gives 2, "-3.9" gives -3.9.
double Val(const QString& text);

// Val truncated toward zero and held within the 64-bit range.
qint64 ValInteger(const QString& text);

// True when the whole text, blanks at both ends aside, is one decimal number.
bool IsNumeric(const QString& text);

// "&hTTRRGGBB" (TT the transparency, 00 opaque) or "&cRRGGBB[TT]"; nothing
// for any other text.
std::optional<QColor> ColorFromText(const QString& text);

// The "&h" form that ColorFromText reads back.
QString ColorToText(const QColor& color);

} // namespace TextConversions
