#include "foundation/UniversalExtension.h"
#include "foundation/VariantKinds.h"

#include <QMetaType>

namespace UniversalExtension {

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
            result.append(QVariant(ArrayValue(element)));
        } else if (!variantList && VariantKinds::IsIntegerKind(element.metaType().id())) {
            result.append(QVariant(element.toLongLong()));
        } else {
            result.append(element);
        }
    }
    return result;
}

} // namespace UniversalExtension
