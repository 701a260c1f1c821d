#pragma once

#include "foundation/UserResult.h"
#include "platform/PlistValue.h"

#include <QDateTime>
#include <QString>
#include <QVariant>

// Conversion between the program's values and property-list values, the form
// in which preferences and saved records are stored and compared.
namespace PlistConversion {

// Text, Booleans, integers (as 64-bit integers), doubles and floats (as
// reals), dates, bytes (data), QVariantMap (dict) and arrays, nested to any
// depth; a value that already is a property-list value comes back as it is.
// No value for anything else, and dict entries and array elements without a
// property-list form are left out.
Platform::PlistValue ValueAsPlist(const QVariant& value);

// The value back in the program's form: integers as qint64, reals as double,
// dates as local QDateTime (whole seconds), data as QByteArray, dicts as
// QVariantMap, arrays as QVariantList, a url as QFileInfo, a uuid as its text.
// A null value is logged and gives an invalid QVariant, as does no value.
QVariant ValueFromPlist(const Platform::PlistValue& object);

// The date's instant; its time zone plays no part.
Platform::PlistValue DateAsPlist(const QDateTime& date);

// The date value's instant to the whole second, in local time; a null
// QDateTime for no value or a date out of range.
QDateTime DateFromPlist(const Platform::PlistValue& date);

// One text for display. Kinds without a text form give "" (or "[type]" with
// typeName) and the sentence that says so, for a window to show.
UserResult<QString> ToString(const Platform::PlistValue& object, bool typeName);

} // namespace PlistConversion
