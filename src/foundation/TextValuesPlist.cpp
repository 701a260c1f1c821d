/*
 * Parses the UTF-8 form of a text as an XML property list and converts it to variants only when
 * its root is an array.
 */
#include "foundation/TextValues.h"

#include "foundation/PlistConversion.h"
#include "platform/PlistValue.h"

namespace TextValues {

std::optional<QVariantList> PlistArrayFromText(const QString& text)
{
    const Platform::PlistValue value = Platform::PlistValue::FromXML(text.toUtf8());
    if (value.GetKind() != Platform::PlistValue::Kind::Array) {
        return std::nullopt;
    }
    return PlistConversion::ValueFromPlist(value).toList();
}

} // namespace TextValues
