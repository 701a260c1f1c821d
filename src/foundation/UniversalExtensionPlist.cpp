#include "foundation/UniversalExtension.h"

#include <QDateTime>
#include <QXmlStreamReader>

namespace UniversalExtension {

namespace {

// Reads the value element the reader stands on, through its end tag.
std::optional<QVariant> ReadValue(QXmlStreamReader& xml, int depth);

std::optional<QVariant> ReadArray(QXmlStreamReader& xml, int depth)
{
    QVariantList items;
    while (xml.readNextStartElement()) {
        std::optional<QVariant> item = ReadValue(xml, depth + 1);
        if (!item) {
            return std::nullopt;
        }
        items.append(*item);
    }
    return xml.hasError() ? std::nullopt : std::optional<QVariant>(QVariant(items));
}

std::optional<QVariant> ReadDictionary(QXmlStreamReader& xml, int depth)
{
    QVariantMap map;
    while (xml.readNextStartElement()) {
        if (xml.name() != QLatin1String("key")) {
            return std::nullopt;
        }
        const QString key = xml.readElementText();
        if (!xml.readNextStartElement()) {
            return std::nullopt;
        }
        std::optional<QVariant> value = ReadValue(xml, depth + 1);
        if (!value) {
            return std::nullopt;
        }
        map.insert(key, *value);
    }
    return xml.hasError() ? std::nullopt : std::optional<QVariant>(QVariant(map));
}

std::optional<QVariant> ReadValue(QXmlStreamReader& xml, int depth)
{
    // Nesting this deep is no property list a program writes.
    if (depth > 512) {
        return std::nullopt;
    }
    const QStringView name = xml.name();
    if (name == QLatin1String("array")) {
        return ReadArray(xml, depth);
    }
    if (name == QLatin1String("dict")) {
        return ReadDictionary(xml, depth);
    }
    if (name == QLatin1String("true") || name == QLatin1String("false")) {
        const bool value = name == QLatin1String("true");
        xml.skipCurrentElement();
        return QVariant(value);
    }
    const QString tag = name.toString();
    const QString text = xml.readElementText();
    if (xml.hasError()) {
        return std::nullopt;
    }
    if (tag == QLatin1String("string")) {
        return QVariant(text);
    }
    if (tag == QLatin1String("integer")) {
        bool ok = false;
        const qint64 value = text.trimmed().toLongLong(&ok);
        return ok ? std::optional<QVariant>(QVariant(value)) : std::nullopt;
    }
    if (tag == QLatin1String("real")) {
        bool ok = false;
        const double value = QLocale::c().toDouble(text.trimmed(), &ok);
        return ok ? std::optional<QVariant>(QVariant(value)) : std::nullopt;
    }
    if (tag == QLatin1String("date")) {
        const QDateTime date = QDateTime::fromString(text.trimmed(), Qt::ISODate);
        return date.isValid() ? std::optional<QVariant>(QVariant(date)) : std::nullopt;
    }
    if (tag == QLatin1String("data")) {
        const auto decoded = QByteArray::fromBase64Encoding(text.simplified().remove(u' ').toLatin1(),
                                                            QByteArray::AbortOnBase64DecodingErrors);
        return decoded ? std::optional<QVariant>(QVariant(*decoded)) : std::nullopt;
    }
    return std::nullopt;
}

} // namespace

std::optional<QVariantList> ToCFArrayBVK(const QString& text)
{
    QXmlStreamReader xml(text);
    if (!xml.readNextStartElement()) {
        return std::nullopt;
    }
    // The root value sits in a "plist" element, or stands alone.
    if (xml.name() == QLatin1String("plist") && !xml.readNextStartElement()) {
        return std::nullopt;
    }
    if (xml.name() != QLatin1String("array")) {
        return std::nullopt;
    }
    std::optional<QVariant> root = ReadValue(xml, 0);
    if (!root) {
        return std::nullopt;
    }
    // Anything but the closing tags after the root makes it no property list.
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement() || (xml.isCharacters() && !xml.isWhitespace())) {
            return std::nullopt;
        }
    }
    if (xml.hasError()) {
        return std::nullopt;
    }
    return root->toList();
}

} // namespace UniversalExtension
