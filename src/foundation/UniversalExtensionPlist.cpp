/*
 * Reads a text as an XML property list and, if the root is an array, returns its elements as
 * converted by CoreFoundationExtension.
 */
#include "foundation/UniversalExtension.h"

#include "foundation/CoreFoundationExtension.h"
#include "platform/PlistValue.h"

namespace UniversalExtension {

std::optional<QVariantList> ToCFArrayBVK(const QString& text)
{
    const Platform::PlistValue value = Platform::PlistValue::FromXML(text.toUtf8());
    if (value.GetKind() != Platform::PlistValue::Kind::Array) {
        return std::nullopt;
    }
    return CoreFoundationExtension::ValueAsFwBVK(value).toList();
}

} // namespace UniversalExtension
