/*
 * Turns a dictionary of variants into XML and back. On the way out, ProcessDataType writes one
 * element per value, names its kind in the "datatype" attribute and calls itself for arrays and
 * dictionaries; on the way in, ParseNode picks the conversion by that attribute and recurses
 * through DictionaryFromChildren and ArrayFromChildren. The two sides must agree on the kind names
 * and on the "array_" item names. Both limit nesting by kMaxXMLDepth: writing raises an exception,
 * reading drops the value. The SetString functions are separate helpers that write plain elements
 * without a datatype.
 */
#include "files/XMLExtension.h"

#include "files/FileReference.h"
#include "files/XMLData.h"
#include "foundation/DateTexts.h"
#include "foundation/SystemQueries.h"
#include "foundation/TextConversions.h"
#include "foundation/TextValues.h"
#include "foundation/VariantKinds.h"
#include "foundation/XMLDataTextDecoding.h"

#include <QBuffer>
#include <QColor>
#include <QDateTime>
#include <QImage>
#include <QSequentialIterable>
#include <QStringList>

#include <algorithm>
#include <charconv>
#include <numeric>

namespace XMLExtension {

namespace {

const QString kDataType = QStringLiteral("datatype");

// Kinds that stand for objects: bytes, pointers and types of the program's
// own. They have no typed form unless handled by name.
bool IsObjectKind(const QMetaType& type)
{
    // QFileInfo and FileReference::Ptr also fall under the User range, so callers have to test for
    // those two before they ask this.
    if (type.id() == QMetaType::QByteArray || type.id() == QMetaType::QVariantHash || type.id() >= QMetaType::User) {
        return true;
    }
    return type.flags() & (QMetaType::IsPointer | QMetaType::PointerToQObject | QMetaType::PointerToGadget);
}

bool IsArray(const QVariant& value)
{
    const int id = value.metaType().id();
    if (id == QMetaType::QVariantList || id == QMetaType::QStringList) {
        return true;
    }
    // Texts and bytes are ruled out by name, so that they are not taken apart into characters.
    if (id == QMetaType::QString || id == QMetaType::QByteArray) {
        return false;
    }
    return QMetaType::canView(value.metaType(), QMetaType::fromType<QSequentialIterable>());
}

// Element kinds an array may hold to give items: integers, single and double
// numbers, texts, Booleans, colours, dates, variants and objects.
bool IsItemKind(const QMetaType& type)
{
    switch (type.id()) {
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::Float:
    case QMetaType::Double:
    case QMetaType::QString:
    case QMetaType::Bool:
    case QMetaType::QColor:
    case QMetaType::QDateTime:
    case QMetaType::QVariant:
    case QMetaType::QVariantMap:
    case QMetaType::QVariantList:
    case QMetaType::QImage:
        return true;
    default:
        // The two file types are named for clarity of the rule; other kinds, such as short, are
        // refused.
        return IsObjectKind(type) || type == QMetaType::fromType<QFileInfo>()
               || type == QMetaType::fromType<FileReference::Ptr>();
    }
}

// Going through double would show digits the single does not have: 0.1 would become
// 0.10000000149011612 instead of "0.1". The text is the same in each locale, and 32 characters are
// ample, as even "-1.1754944e-38" takes 14.
QString SingleText(float value)
{
    // The shortest text that reads back as the same single.
    char buffer[32];
    const auto result = std::to_chars(buffer, buffer + sizeof(buffer), value);
    return QString::fromLatin1(buffer, int(result.ptr - buffer));
}

// Raw PNG bytes cannot stand in XML text, so they are percent-encoded, which leaves plain ASCII.
// PictureValue reverses this.
QString PNGText(const QImage& picture)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    picture.save(&buffer, "PNG");
    return QString::fromLatin1(bytes.toPercentEncoding());
}

// A null format lets Qt recognise the picture type from the data. Bytes that give no picture yield
// an invalid variant.
QVariant PictureValue(const QString& text, const char* format)
{
    const QImage picture = QImage::fromData(QByteArray::fromPercentEncoding(text.toUtf8()), format);
    return picture.isNull() ? QVariant() : QVariant(picture);
}

void AppendText(XMLNode& element, const QString& datatype, const QString& text)
{
    element.SetAttribute(kDataType, datatype);
    element.AppendChild(element.CreateTextNode(text));
}

// Declared ahead because the reading functions call each other, and because
// ToXMLString_ProcessDataType stands before the body of ProcessDataType.
QVariant ParseNode(const XMLNode& element, int depth);
void ProcessDataType(XMLNode parent, const QString& name, const QVariant& value, int depth);

// The keys are the element names as written, so a key changed by SanitizeXMLKey comes back in its
// changed form. With two children of the same name the later one wins. A value read as nothing
// still keeps its key, with an invalid variant.
QVariantMap DictionaryFromChildren(const XMLNode& node, int depth)
{
    QVariantMap dictionary;
    const int count = node.ChildCount();
    for (int i = 0; i < count; ++i) {
        const XMLNode child = node.Child(i);
        if (child.IsElement()) {
            dictionary.insert(child.Name(), ParseNode(child, depth + 1));
        }
    }
    return dictionary;
}

// Orders the items by the number in their names, not by their place in the text: array_2,
// array_10, array_1 come out as 1, 2, 10.
QVariantList ArrayFromChildren(const XMLNode& node, int depth)
{
    QVariantList values;
    QList<qint64> indexes;
    const int count = node.ChildCount();
    for (int i = 0; i < count; ++i) {
        const XMLNode child = node.Child(i);
        if (!child.IsElement()) {
            continue;
        }
        // Each element adds one entry to both lists, so the same position in values and indexes
        // belongs to the same item.
        values.append(ParseNode(child, depth + 1));
        const QString name = child.Name();
        // The number starts 6 characters on, after "array_". A name without that part counts as 0
        // and so sorts to the front.
        const int at = name.indexOf(QLatin1String("array_"));
        indexes.append(at < 0 ? 0 : TextConversions::ValInteger(name.mid(at + 6)));
    }
    QList<int> order(values.size());
    std::iota(order.begin(), order.end(), 0);
    // The positions are sorted, not the values, and the sort is stable, so items with equal
    // numbers keep the order of the text.
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) { return indexes.at(a) < indexes.at(b); });
    QVariantList sorted;
    sorted.reserve(values.size());
    for (int i : order) {
        sorted.append(values.at(i));
    }
    return sorted;
}

} // namespace

// No dictionary gives an empty text, while an empty dictionary gives a document with a bare root,
// so the two stay distinct when read back.
QString AsXMLString(const std::optional<QVariantMap>& dictionary)
{
    if (!dictionary) {
        return QString();
    }
    XMLNode document = XMLNode::NewDocument();
    XMLNode root = document.CreateElement(QStringLiteral("root"));
    document.AppendChild(root);
    root.SetAttribute(kDataType, QStringLiteral("Dictionary"));
    // Keys are texts here, so naming an entry cannot fail.
    for (auto it = dictionary->constBegin(); it != dictionary->constEnd(); ++it) {
        ToXMLString_ProcessDataType(root, it.key(), it.value());
    }
    return document.ToString();
}

std::optional<QVariantMap> AsDictionaryFromXMLString(const QString& text)
{
    // An XML declaration must stand at the very start of a text, so leading white space would make
    // the parse fail.
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty()) {
        return std::nullopt;
    }
    const XMLNode root = XMLData::CreateFromString(trimmed).GetNode(QString());
    if (root.IsNull()) {
        return std::nullopt;
    }
    // The root is read as a dictionary whatever its datatype says; the attribute is looked at from
    // its children down.
    return DictionaryFromChildren(root, 0);
}

// The entry point for one value: it starts the depth count at 0, which the recursion then raises
// by one per level.
void ToXMLString_ProcessDataType(XMLNode parent, const QString& name, const QVariant& value)
{
    ProcessDataType(parent, name, value, 0);
}

namespace {

// The order of the tests matters. Nil values are sorted out before an element is made, arrays come
// before the single kinds, and the two file types come before IsObjectKind, which would otherwise
// refuse them.
void ProcessDataType(XMLNode parent, const QString& name, const QVariant& value, int depth)
{
    if (!value.isValid()) {
        return;
    }
    if (depth > kMaxXMLDepth) {
        SystemQueries::RaiseNewException(QStringLiteral("The values are nested too deeply to be written as XML."));
    }
    const QMetaType type = value.metaType();
    const int id = type.id();
    const bool isReference = type == QMetaType::fromType<FileReference::Ptr>();
    const bool isFile = type == QMetaType::fromType<QFileInfo>();
    // Objects that are nil write nothing.
    if ((isReference && !value.value<FileReference::Ptr>())
        || (id == QMetaType::QImage && value.value<QImage>().isNull())
        || (id == QMetaType::QDateTime && !value.toDateTime().isValid())
        || (isFile && value.value<QFileInfo>().filePath().isEmpty())
        || ((type.flags() & (QMetaType::IsPointer | QMetaType::PointerToQObject)) && value.isNull())) {
        return;
    }
    // In the DOM a document has no owner document, so a parent that is itself the document is used
    // directly.
    const XMLNode document = parent.Type() == XMLNode::Kind::Document ? parent : parent.OwnerDocument();
    if (document.IsNull()) {
        return;
    }
    XMLNode element = document.CreateElement(SanitizeXMLKey(name));
    parent.AppendChild(element);

    if (IsArray(value)) {
        element.SetAttribute(kDataType, QStringLiteral("Array"));
        const QVariantList items = VariantArrayFromAnyArray(value);
        for (int i = 0; i < items.size(); ++i) {
            // Items are numbered by their place in the list, and an invalid or nil one writes no
            // element. A list of "a", nothing and "b" gives array_0 and array_2, and reads back as
            // two items.
            ProcessDataType(element, QStringLiteral("array_%1").arg(i), items.at(i), depth + 1);
        }
        return;
    }
    if (id == QMetaType::Bool) {
        AppendText(element, QStringLiteral("Boolean"),
                   value.toBool() ? QStringLiteral("true") : QStringLiteral("false"));
    } else if (VariantKinds::IsIntegerKind(id)) {
        // The largest unsigned values do not fit a signed number: 18446744073709551615 has to go
        // through toULongLong to keep its digits.
        const bool isUnsigned = id == QMetaType::ULongLong || id == QMetaType::ULong || id == QMetaType::UInt;
        AppendText(element, QStringLiteral("Integer"),
                   isUnsigned ? QString::number(value.toULongLong()) : QString::number(value.toLongLong()));
    } else if (id == QMetaType::Float) {
        AppendText(element, QStringLiteral("Single"), SingleText(value.toFloat()));
    } else if (id == QMetaType::Double) {
        AppendText(element, QStringLiteral("Double"), TextValues::Double2Str(value.toDouble(), false, -1));
    } else if (id == QMetaType::QColor) {
        AppendText(element, QStringLiteral("Color"), TextConversions::ColorToText(value.value<QColor>()));
    } else if (id == QMetaType::QDateTime) {
        AppendText(element, QStringLiteral("ISO8601TimeStampBVK"), DateTexts::ISO8601TimeStamp(value.toDateTime()));
    } else if (id == QMetaType::QString) {
        AppendText(element, QStringLiteral("String"), XMLDataTextDecoding::URLEncoded(value.toString()));
    } else if (id == QMetaType::QVariantMap) {
        element.SetAttribute(kDataType, QStringLiteral("Dictionary"));
        const QVariantMap dictionary = value.toMap();
        for (auto it = dictionary.constBegin(); it != dictionary.constEnd(); ++it) {
            ProcessDataType(element, it.key(), it.value(), depth + 1);
        }
    } else if (isReference || isFile) {
        // A plain file is wrapped in a reference and written under the same kind, so a QFileInfo
        // comes back as a FileReference::Ptr.
        const FileReference::Ptr reference = isReference ? value.value<FileReference::Ptr>()
                                                         : FileReference::Create(value.value<QFileInfo>());
        if (reference) {
            AppendText(element, QStringLiteral("SmartFolderItemBVK"),
                       XMLDataTextDecoding::URLEncoded(reference->GetXML()));
        } else {
            // The element stays even without a reference, and ParseNode reads it as an invalid
            // variant.
            element.SetAttribute(kDataType, QStringLiteral("Nil"));
        }
    } else if (id == QMetaType::QImage) {
        AppendText(element, QStringLiteral("PNGPicture"), PNGText(value.value<QImage>()));
    } else if (IsObjectKind(type)) {
        // Bytes, hashes, pointers and unknown own types end up here; an exception is raised
        // instead of dropping the data silently.
        SystemQueries::RaiseNewException(QStringLiteral("A value of this kind cannot be written as XML."));
    } else {
        // What remains keeps only its text: a QUrl is written as its string and comes back as a
        // QString.
        AppendText(element, QStringLiteral("UnsupportedAsString"), XMLDataTextDecoding::URLEncoded(value.toString()));
    }
}

QVariant ParseNode(const XMLNode& element, int depth)
{
    // Deeper values are dropped: a hostile text cannot exhaust the stack.
    if (element.IsNull() || depth > kMaxXMLDepth) {
        return QVariant();
    }
    const QString datatype = element.IsElement() ? element.GetAttribute(kDataType) : QString();
    QString text;
    const XMLNode first = element.FirstChild();
    // Only a leading text or CDATA node supplies the text. Dictionaries and arrays ignore it, so
    // white space between their children does no harm.
    if (!first.IsNull() && (first.Type() == XMLNode::Kind::Text || first.Type() == XMLNode::Kind::CData)) {
        text = first.Value();
    }
    // Kind names are compared without regard to letter case, so "boolean" and "Boolean" are the
    // same.
    const auto is = [&](const char* kind) { return datatype.compare(QLatin1String(kind), Qt::CaseInsensitive) == 0; };

    if (is("Nil") || is("Null")) {
        return QVariant();
    }
    if (is("Boolean")) {
        return SystemQueries::CBool(text);
    }
    if (is("Color")) {
        // A colour that cannot be read becomes black, whereas a date that cannot be read becomes
        // an invalid variant.
        return TextConversions::ColorFromText(text).value_or(QColor(0, 0, 0));
    }
    if (is("SQLDateTime") || is("GMTTimeStampBVK") || is("ISO8601TimeStampBVK")) {
        const QDateTime date = DateTexts::ParseTimeStamp(text);
        return date.isValid() ? QVariant(date) : QVariant();
    }
    // Integer texts take the same conversion as Double ones, so after reading the two kinds are no
    // longer told apart.
    if (is("Double") || is("Integer")) {
        return TextConversions::Val(text);
    }
    if (is("Single")) {
        return float(TextConversions::Val(text));
    }
    if (is("String")) {
        return XMLDataTextDecoding::URLDecodedText(text);
    }
    if (is("SmartFolderItemBVK")) {
        const FileReference::Ptr reference = FileReference::Create(XMLDataTextDecoding::URLDecodedText(text));
        return reference ? QVariant::fromValue(reference) : QVariant();
    }
    if (is("Picture")) {
        return PictureValue(text, nullptr);
    }
    if (is("PNGPicture")) {
        return PictureValue(text, "PNG");
    }
    if (is("Dictionary")) {
        // The depth is passed on unchanged, because the two child functions add the one level
        // themselves.
        return DictionaryFromChildren(element, depth);
    }
    if (is("Array")) {
        return ArrayFromChildren(element, depth);
    }
    if (is("UnsupportedObjectAsString") || is("UnsupportedAsString")) {
        return XMLDataTextDecoding::URLDecodedText(text);
    }
    // An element with no datatype, or one not known here, gives its text without decoding: "b%20c"
    // stays "b%20c".
    return text;
}

} // namespace

QVariant FromXML_ParseNode(const XMLNode& element)
{
    return ParseNode(element, 0);
}

// Makes a key usable as an element name where it is empty, holds spaces or starts with a digit: ""
// gives "_", "my key" gives "my_rkey" and "12" gives "_12". Other characters pass through
// unchanged.
QString SanitizeXMLKey(const QString& name)
{
    QString key = name.trimmed();
    if (key.isEmpty()) {
        return QStringLiteral("_");
    }
    key.replace(QLatin1Char(' '), QStringLiteral("_r"));
    if (TextConversions::IsNumeric(key)) {
        key.prepend(QLatin1Char('_'));
    }
    // Catches keys that are not numbers but begin with a digit, such as "3d", which gives "_3d". A
    // key prefixed just above now starts with "_" and gets no second one.
    if (key.front().isDigit()) {
        key.prepend(QLatin1Char('_'));
    }
    return key;
}

// Brings each supported container to one list type, so ProcessDataType needs a single loop. A
// value that is no array gives an empty list, and so does a container whose elements IsItemKind
// refuses, such as QList<short>.
QVariantList VariantArrayFromAnyArray(const QVariant& value)
{
    const int id = value.metaType().id();
    if (id == QMetaType::QVariantList) {
        return value.toList();
    }
    if (id == QMetaType::QStringList) {
        QVariantList items;
        for (const QString& text : value.toStringList()) {
            items.append(text);
        }
        return items;
    }
    if (!IsArray(value)) {
        return {};
    }
    const QSequentialIterable iterable = value.value<QSequentialIterable>();
    if (!IsItemKind(iterable.metaContainer().valueMetaType())) {
        return {};
    }
    QVariantList items;
    for (const QVariant& item : iterable) {
        items.append(item);
    }
    return items;
}

// The name is used as given, without SanitizeXMLKey, so the caller must pass a valid element name.
// A node outside a document raises NilObjectException, because new nodes are made by the document.
// Calling it twice with one name adds two elements; nothing is replaced.
void SetString(XMLNode node, const QString& name, const QString& value, bool urlEncode)
{
    const XMLNode document = node.OwnerDocument();
    if (document.IsNull()) {
        throw NilObjectException(QStringLiteral("The XML node belongs to no document."));
    }
    XMLNode element = document.CreateElement(name);
    element.AppendChild(document.CreateTextNode(urlEncode ? XMLDataTextDecoding::URLEncoded(value) : value));
    node.AppendChild(element);
}

void SetString(XMLNode node, const QString& name, const QByteArray& value, bool urlEncode)
{
    // The bytes are encoded here, so the text version is told not to encode again: a "%" byte
    // becomes "%25", and a second pass would make it "%2525". Without encoding the bytes are read
    // as UTF-8, which keeps only valid UTF-8 unchanged.
    SetString(node, name, urlEncode ? QString::fromLatin1(value.toPercentEncoding()) : QString::fromUtf8(value), false);
}

} // namespace XMLExtension
