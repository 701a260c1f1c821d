#pragma once

#include "foundation/NilObjectException.h"
#include "foundation/TextEncoding.h"
#include "foundation/UnsupportedFormatException.h"
#include "foundation/WindowDimensions.h"

#include <QByteArray>
#include <QList>
#include <QLocale>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantList>

#include <optional>

// Small conversions between texts, numbers and variants. Stateless: every
// function may run on any thread.
namespace TextValues {

// Whether the two texts are equal up to letter case.
bool SameText(const QString& a, const QString& b);

// ---- Integer lists --------------------------------------------------------

// The elements as decimal texts joined by the delimiter; "" for an empty list.
QString JoinIntegerArray(const QList<qint64>& list, const QString& delimiter);

// One element per field of the text cut at the delimiter (empty fields
// included). Each field gives the number it starts with, truncated toward
// zero, or 0 when it starts with none. An empty text gives an empty list.
QList<qint64> SplitIntegerArray(const QString& text, const QString& delimiter);

// ---- Small texts ----------------------------------------------------------

// "Yes" or "No".
QString ToEnglish(bool value);

// Pads the hexadecimal text of one byte to two digits: "" gives "00", one
// character gets a leading "0", longer texts come back unchanged.
QString HexPad(const QString& text);

// The number of characters as a person counts them: a surrogate pair is one,
// and so is a lone surrogate.
qsizetype CodePointCount(const QString& text);

// A character that a single-line stored text cannot hold: a control other
// than TAB (NUL and line breaks among them), a surrogate that is not half of
// a pair, U+FFFE or U+FFFF. The preference store cannot write the last
// three, and an imported text must never be taken and then fail to save.
bool HasUnstorableCharacter(const QString& text);

// ---- Encodings ------------------------------------------------------------

// Makes text of bytes whose encoding is declared, or unknown. A declared
// encoding that accepts the bytes is used; otherwise the first of UTF-8,
// UTF-16LE, UTF-16BE, UTF-16, the system's default and Mac Roman that accepts
// them. A leading byte-order mark is dropped and so is every NUL character.
// Throws UnsupportedFormatException (-1) when no encoding accepts the bytes;
// as Mac Roman accepts every byte, no input reaches that today.
QString EnsureUTF8Encoding(const QByteArray& bytes, std::optional<TextEncoding> declared = std::nullopt);

// A text that is already characters: only its NUL characters are removed.
QString EnsureUTF8Encoding(const QString& text);

// Percent-decodes the text ("%41" is "A"; "+" stays "+", as the encoder leaves
// it plain and writes a space as "%20") and reads the bytes as above.
QString DecodingFromURL(const QString& text);
QString DecodingFromURL(const QByteArray& text);

// ---- Numbers --------------------------------------------------------------

// The number with "." as decimal point and "," for grouping whatever the
// locale. decimals -1: a whole value has no decimals, any other at most two
// (trailing zeros and point dropped); 1 or more: exactly that many; 0 or
// below -1: none.
QString Double2Str(double value, bool grouping, qint64 decimals);

// The integer's decimal digits, grouped by three with the locale's separator
// when grouping is on.
QString Int2Str(qint32 value, bool grouping);
QString Int2Str(qint64 value, bool grouping);

// Turns the current locale's decimal and grouping separators in a number text
// into "." and ",".
QString NormalizeNumberSeparators_(const QString& text);
QString NormalizeNumberSeparators_(const QString& text, const QLocale& locale);

// ---- Property lists -------------------------------------------------------

// The array that an XML property-list text holds, its elements in their
// variant forms (text, integer, real, Boolean, date, data, dictionary, array);
// nothing when the text is no property list or its root is no array.
std::optional<QVariantList> PlistArrayFromText(const QString& text);

// ---- Variants -------------------------------------------------------------

// The elements of the array a variant holds, one variant each in index order:
// integers become 64-bit integers, a nested array one element holding an
// array, dictionaries stay themselves. Empty for a null variant or one that
// holds no array.
QVariantList ArrayValue(const QVariant& value);

// Every element of the array a variant holds, as text (StringValue); an
// element whose text cannot be made is left out.
QStringList ArrayValueAsString(const QVariant& value);

// Any variant as one text: numbers with fixed separators, Booleans as
// "Yes"/"No", dates in the user's locale, bytes as "<01 2F>", files as paths,
// dictionaries as {"key" => "value",...}, arrays one element per line;
// "" for null, for a date-time that holds no date and for kinds without a text
// form. The flag changes nothing.
QString StringValue(const QVariant& value, bool flag);

} // namespace TextValues
