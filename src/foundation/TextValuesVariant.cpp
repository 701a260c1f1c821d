/*
 * Turns variants into lists and display text. StringValue picks a text form by the type the
 * variant holds and calls itself again for the contents of containers: dictionaries through
 * DictionaryText, arrays through ArrayValueAsString, which first has ArrayValue unpack the
 * sequence. Nesting of any depth is therefore handled by recursion, and null or unmatched kinds
 * end as an empty text.
 */
#include "foundation/DateTexts.h"
#include "foundation/TextValues.h"
#include "foundation/VariantKinds.h"

#include <QFileInfo>
#include <QMetaType>

namespace TextValues {

namespace {

bool IsNil(const QVariant& value)
{
    return value.isNull();
}

QString HexBlock(const QByteArray& bytes)
{
    return QLatin1Char('<') + QString::fromLatin1(bytes.toHex(' ').toUpper()) + QLatin1Char('>');
}

// One template serves both map types. A QVariantMap is written in key order, while a QVariantHash
// has no fixed order, so its text should not be compared or stored as a stable form. Quotes inside
// keys or values are not escaped.
template <class Map>
QString DictionaryText(const Map& map)
{
    QStringList entries;
    for (auto it = map.constBegin(); it != map.constEnd(); ++it) {
        entries.append(QLatin1Char('"') + StringValue(QVariant(it.key()), true) + QStringLiteral("\" => \"")
                       + StringValue(it.value(), true) + QLatin1Char('"'));
    }
    return QLatin1Char('{') + entries.join(QLatin1Char(',')) + QLatin1Char('}');
}

} // namespace

QVariantList ArrayValue(const QVariant& value)
{
    QVariantList result;
    if (!VariantKinds::HoldsArray(value)) {
        return result;
    }
    // A list of variants keeps its elements as they are; a typed list of
    // integers gives 64-bit integers. Nested arrays stay one element each.
    const bool variantList = value.metaType() == QMetaType::fromType<QVariantList>();
    const QSequentialIterable elements = value.value<QSequentialIterable>();
    for (const QVariant& element : elements) {
        if (VariantKinds::HoldsArray(element)) {
            // The explicit QVariant keeps the nested list as one element; appending the bare list
            // would pick QList's overload that adds its elements one by one.
            result.append(QVariant(ArrayValue(element)));
        } else if (!variantList && VariantKinds::IsIntegerKind(element.metaType().id())) {
            result.append(QVariant(element.toLongLong()));
        } else {
            result.append(element);
        }
    }
    return result;
}

QStringList ArrayValueAsString(const QVariant& value)
{
    QStringList texts;
    if (!VariantKinds::HoldsArray(value)) {
        return texts;
    }
    for (const QVariant& element : ArrayValue(value)) {
        // The try sits inside the loop so that a throw from a nested value drops just that element
        // and the loop goes on.
        try {
            texts.append(StringValue(element, true));
        } catch (const std::exception&) {
            // One element that cannot be written does not cost the others.
        }
    }
    return texts;
}

QString StringValue(const QVariant& value, bool flag)
{
    Q_UNUSED(flag);
    if (IsNil(value)) {
        return QString();
    }
    const int id = value.metaType().id();
    if (id == QMetaType::Bool) {
        return ToEnglish(value.toBool());
    }
    if (id == QMetaType::QDateTime) {
        return DateTexts::NiceDate(value.toDateTime(), false, true);
    }
    if (id == QMetaType::Double) {
        return Double2Str(value.toDouble(), false, -1);
    }
    // Read as unsigned, since 18446744073709551615 would turn into -1 on the signed path below.
    if (VariantKinds::IsUnsigned64Kind(id)) {
        return QString::number(value.toULongLong());
    }
    if (VariantKinds::IsInt64Kind(id)) {
        return Int2Str(static_cast<qint64>(value.toLongLong()), false);
    }
    if (id == QMetaType::Float) {
        // Seven significant digits hide the noise of widening: 0.1f becomes 0.10000000149 as a
        // double but prints as "0.1".
        return QString::number(static_cast<double>(value.toFloat()), 'g', 7);
    }
    if (id == QMetaType::QString) {
        return value.toString();
    }
    if (id == QMetaType::QChar) {
        return QString(value.toChar());
    }
    if (id == QMetaType::QByteArray) {
        return HexBlock(value.toByteArray());
    }
    if (value.metaType() == QMetaType::fromType<QFileInfo>()) {
        const QFileInfo file = value.value<QFileInfo>();
        return file.filePath().isEmpty() ? QString() : file.absoluteFilePath();
    }
    if (id == QMetaType::QVariantMap) {
        return DictionaryText(value.toMap());
    }
    if (id == QMetaType::QVariantHash) {
        return DictionaryText(value.toHash());
    }
    if (VariantKinds::HoldsArray(value)) {
        // Nested arrays flatten into the same lines: [[1, 2], 3] gives "1", "2" and "3" on three
        // lines.
        return ArrayValueAsString(value).join(QLatin1Char('\n'));
    }
    return QString();
}

} // namespace TextValues
