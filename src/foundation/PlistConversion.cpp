/*
 * Converts between QVariant values and property-list values in both directions, and renders a
 * property-list value as text. ValueAsPlist picks a form by the variant's type and hands maps and
 * arrays to two local helpers, which call it again for their contents. ValueFromPlist goes the
 * other way, recursing in place. Both leave dates to DateAsPlist and DateFromPlist, which keep the
 * epoch and range rules. No state is kept between calls.
 */
#include "foundation/PlistConversion.h"

#include "foundation/DateTexts.h"
#include "foundation/TextValues.h"
#include "foundation/VariantKinds.h"
#include "platform/DebugLogSink.h"

#include <QFileInfo>

#include <cmath>
#include <limits>

using Platform::PlistValue;

namespace {

PlistValue ArrayAsPlist(const QVariant& value)
{
    PlistValue array = PlistValue::FromArray();
    const QVariantList elements = TextValues::ArrayValue(value);
    try {
        for (const QVariant& element : elements) {
            // Null elements are skipped, not held open, so later ones move up: [1, null, 2]
            // becomes an array of two items.
            if (element.isNull()) {
                continue;
            }
            const PlistValue item = PlistConversion::ValueAsPlist(element);
            if (!item.IsNil()) {
                array.Append(item);
            }
        }
    } catch (const std::exception&) {
        // An element that fails ends the filling; what was built so far stands.
    }
    return array;
}

PlistValue DictionaryAsPlist(const QVariantMap& map)
{
    PlistValue dict = PlistValue::FromDictionary();
    for (auto it = map.cbegin(); it != map.cend(); ++it) {
        if (it.value().isNull()) {
            continue;
        }
        const PlistValue value = PlistConversion::ValueAsPlist(it.value());
        if (!value.IsNil()) {
            dict.Add(it.key(), value);
        }
    }
    return dict;
}

} // namespace

namespace PlistConversion {

PlistValue ValueAsPlist(const QVariant& value)
{
    // In Qt 6, isNull does not ask the contained type, so a variant holding a null QString passes
    // here and is stored as a string.
    if (!value.isValid() || value.isNull()) {
        return {};
    }
    const int id = value.metaType().id();
    if (value.metaType() == QMetaType::fromType<PlistValue>()) {
        return value.value<PlistValue>();
    }
    if (id == QMetaType::Bool) {
        return PlistValue::FromBoolean(value.toBool());
    }
    if (id == QMetaType::Double) {
        return PlistValue::FromReal(value.toDouble());
    }
    if (VariantKinds::IsInt64Kind(id)) {
        return PlistValue::FromInteger(value.toLongLong());
    }
    if (id == QMetaType::ULong || id == QMetaType::ULongLong) {
        const qulonglong number = value.toULongLong();
        // A cast would turn 9223372036854775808 into a negative number, so a value above the
        // signed maximum gets no form at all.
        if (number > qulonglong(std::numeric_limits<qint64>::max())) {
            return {}; // no 64-bit integer holds it
        }
        return PlistValue::FromInteger(qint64(number));
    }
    if (id == QMetaType::Float) {
        // Widening is exact, so the float nearest 0.1 is stored as about 0.100000001490116, not as
        // 0.1.
        return PlistValue::FromReal(double(value.toFloat()));
    }
    if (id == QMetaType::QString) {
        return PlistValue::FromString(value.toString());
    }
    if (id == QMetaType::QDateTime) {
        const QDateTime date = value.toDateTime();
        return date.isValid() ? DateAsPlist(date) : PlistValue();
    }
    if (id == QMetaType::QByteArray) {
        return PlistValue::FromData(value.toByteArray());
    }
    if (id == QMetaType::QVariantMap) {
        return DictionaryAsPlist(value.toMap());
    }
    if (VariantKinds::HoldsArray(value)) {
        return ArrayAsPlist(value);
    }
    return {};
}

QVariant ValueFromPlist(const PlistValue& object)
{
    switch (object.GetKind()) {
    case PlistValue::Kind::None:
        return {};
    case PlistValue::Kind::String:
        return object.Text();
    case PlistValue::Kind::Integer:
        return QVariant(qint64(object.IntegerValue()));
    case PlistValue::Kind::Real:
        return object.RealValue();
    case PlistValue::Kind::Boolean:
        return object.BoolValue();
    case PlistValue::Kind::Dictionary: {
        QVariantMap map;
        for (auto it = object.Entries().cbegin(); it != object.Entries().cend(); ++it) {
            // An entry without a counterpart stays under its key as an invalid QVariant.
            // ValueAsPlist would drop that key on the way back.
            map.insert(it.key(), ValueFromPlist(it.value()));
        }
        return map;
    }
    case PlistValue::Kind::Array: {
        QVariantList list;
        list.reserve(object.Items().size());
        for (const PlistValue& item : object.Items()) {
            list.append(ValueFromPlist(item));
        }
        return list;
    }
    case PlistValue::Kind::Date: {
        const QDateTime date = DateFromPlist(object);
        return date.isValid() ? QVariant(date) : QVariant();
    }
    case PlistValue::Kind::Data:
        return object.Bytes();
    case PlistValue::Kind::Url:
        // toLocalFile is empty for a url that is not a file url, and the QFileInfo then names no
        // file.
        return QVariant::fromValue(QFileInfo(object.UrlValue().toLocalFile()));
    case PlistValue::Kind::Uuid:
        // The result is plain text, so ValueAsPlist would store it as a string and no longer as a
        // uuid.
        return object.UuidValue().toString(QUuid::WithoutBraces).toUpper();
    case PlistValue::Kind::Null:
        break;
    }
    Platform::WriteDebugLog(QStringLiteral("A stored value of a kind with no counterpart was left out: ")
                            + object.TypeDescription());
    return {};
}

PlistValue DateAsPlist(const QDateTime& date)
{
    // The true instant: seconds since 1970 UTC less the fixed distance to
    // 2001-01-01 00:00:00 UTC, so a summer date comes back as the same instant.
    return PlistValue::FromMSecsSinceEpoch(date.toMSecsSinceEpoch());
}

QDateTime DateFromPlist(const PlistValue& date)
{
    if (date.GetKind() != PlistValue::Kind::Date) {
        return {};
    }
    const double absolute = date.AbsoluteTime();
    // Checked before the cast below, since converting NaN, infinity or a huge double to qint64 is
    // undefined. The limit of 1e12 seconds is about 31,700 years either side of 2001.
    if (!std::isfinite(absolute) || std::abs(absolute) > 1e12) {
        return {};
    }
    // floor, not truncation, keeps dates before 2001 in their own second: -0.5 becomes -1, which
    // is 2000-12-31 23:59:59 UTC, where a plain cast would give midnight.
    const qint64 seconds = qint64(std::floor(absolute)) + PlistValue::kDateEpochFrom1970;
    const QDateTime result = QDateTime::fromSecsSinceEpoch(seconds, Qt::LocalTime);
    return result.isValid() ? result : QDateTime();
}

UserResult<QString> ToString(const PlistValue& object, bool typeName)
{
    switch (object.GetKind()) {
    case PlistValue::Kind::String:
        return TextValues::EnsureUTF8Encoding(object.Text());
    case PlistValue::Kind::Real:
        return TextValues::Double2Str(object.RealValue(), false, -1);
    case PlistValue::Kind::Integer:
        return QString::number(object.IntegerValue());
    case PlistValue::Kind::Boolean:
        return TextValues::ToEnglish(object.BoolValue());
    case PlistValue::Kind::Date: {
        const QDateTime date = DateFromPlist(object);
        // A date out of range gives empty text as a success; only kinds without a case here reach
        // the failure below.
        return date.isValid() ? DateTexts::ISO8601TimeStamp(date) : QString();
    }
    case PlistValue::Kind::Data:
        // The bytes 0x0A 0xFF read as "0A FF".
        return QString::fromLatin1(object.Bytes().toHex(' ').toUpper());
    case PlistValue::Kind::Dictionary:
    case PlistValue::Kind::Array:
        return QString::fromUtf8(object.XML());
    default:
        break;
    }
    // The failure carries a substitute text as well as the message. The XML is cut after decoding,
    // so the cut cannot split a UTF-8 sequence.
    return UserResult<QString>::Failed(typeName ? QLatin1Char('[') + object.TypeDescription() + QLatin1Char(']')
                                                : QString(),
                                       QStringLiteral("A stored value could not be shown as text.")
                                           + QStringLiteral("\n\nKind: ") + object.TypeDescription()
                                           + QStringLiteral("\nValue: ") + QString::fromUtf8(object.XML()).left(512));
}

} // namespace PlistConversion
