#pragma once

#include <QMetaType>
#include <QSequentialIterable>
#include <QVariant>

// What kind of number or collection a QVariant holds, decided once for every
// converter of the program.
namespace VariantKinds {

// Integer kinds whose every value fits a signed 64-bit integer.
inline bool IsInt64Kind(int typeId)
{
    switch (typeId) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::Long:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Char:
    case QMetaType::SChar:
    case QMetaType::UChar:
        return true;
    default:
        return false;
    }
}

// Unsigned 64-bit kinds, whose large values do not fit a signed integer.
inline bool IsUnsigned64Kind(int typeId)
{
    return typeId == QMetaType::ULong || typeId == QMetaType::ULongLong;
}

inline bool IsIntegerKind(int typeId)
{
    return IsInt64Kind(typeId) || IsUnsigned64Kind(typeId);
}

inline bool IsNumericKind(int typeId)
{
    return IsIntegerKind(typeId) || typeId == QMetaType::Float || typeId == QMetaType::Double;
}

// Texts and byte blocks are sequences to Qt but single values here.
inline bool HoldsArray(const QVariant& value)
{
    if (value.isNull()) {
        return false;
    }
    const int id = value.metaType().id();
    if (id == QMetaType::QString || id == QMetaType::QByteArray) {
        return false;
    }
    return QMetaType::canView(value.metaType(), QMetaType::fromType<QSequentialIterable>());
}

} // namespace VariantKinds
