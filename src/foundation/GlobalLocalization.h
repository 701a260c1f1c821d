#pragma once

#include <QString>
#include <QStringList>

#include <concepts>

// Fills numbered placeholders: "^0" takes the first value, "^1" the second.
namespace GlobalLocalization {

// For each index in ascending order every "^index" is replaced by that value.
// The replacement is plain: with two or more values "^12" becomes the second
// value followed by "2", so callers keep to one-digit placeholders. A
// placeholder without a value stays as it is.
QString Localize(const QString& text, const QStringList& values);

inline QString Localize(const QString& text)
{
    return text;
}

template <class... Values>
requires(sizeof...(Values) > 0 && (std::convertible_to<const Values&, QString> && ...)) QString
    Localize(const QString& text, const Values&... values)
{
    return Localize(text, QStringList{QString(values)...});
}

} // namespace GlobalLocalization
