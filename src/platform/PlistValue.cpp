#include "platform/PlistValue.h"

#include "platform/PlistXmlCache.h"

#include <QDateTime>
#include <QLocale>
#include <QXmlStreamReader>

#include <algorithm>

#include <cmath>
#include <cstring>
#include <optional>

namespace Platform {

struct PlistValue::Data : public QSharedData {
    Kind kind = Kind::None;
    QString text; // string, url, uuid
    qint64 integer = 0;
    double real = 0; // real, and the absolute time of a date
    bool boolean = false;
    QByteArray bytes;
    QMap<QString, PlistValue> entries;
    QList<PlistValue> items;
};

namespace {

// A document nested deeper than this is refused rather than read, so a
// hostile file cannot exhaust the stack.
constexpr int kMaxDepth = 200;

// XML 1.0 has no way to write most control characters, nor U+FFFE and
// U+FFFF, and a lone surrogate would come back as a replacement character:
// such a text cannot be stored. Every save checks each text, so the common
// characters take one comparison.
bool IsXmlText(QStringView text)
{
    const char16_t* p = text.utf16();
    const char16_t* const end = p + text.size();
    for (; p < end; ++p) {
        const char16_t c = *p;
        if (c >= 0x20 && c < 0xD800) {
            continue;
        }
        if (c < 0x20) {
            if (c != 0x9 && c != 0xA && c != 0xD) {
                return false;
            }
        } else if (c >= 0xE000) {
            if (c >= 0xFFFE) {
                return false;
            }
        } else if (c < 0xDC00 && p + 1 < end && QChar::isLowSurrogate(p[1])) {
            ++p; // a pair stands for a character beyond U+FFFF, all allowed
        } else {
            return false;
        }
    }
    return true;
}

// Milliseconds since 1970 for a date value; none beyond any calendar.
std::optional<qint64> MillisecondsSince1970(double absoluteTime)
{
    if (!std::isfinite(absoluteTime) || std::abs(absoluteTime) > 1e12) {
        return std::nullopt;
    }
    // Rounded, not cut: a date read from its text as whole milliseconds is a
    // hair below them as a double for some years, and cutting lost 1 ms at
    // each save.
    return qint64(std::llround(absoluteTime * 1000.0)) + PlistValue::kDateEpochFrom1970 * 1000;
}

QDateTime DateFromAbsoluteTime(double absoluteTime)
{
    const std::optional<qint64> ms = MillisecondsSince1970(absoluteTime);
    return ms ? QDateTime::fromMSecsSinceEpoch(*ms, Qt::UTC) : QDateTime();
}

// The date value of a moment; it reads back as the same value.
double AbsoluteTimeFromMilliseconds(qint64 msSince1970)
{
    return double(msSince1970 - PlistValue::kDateEpochFrom1970 * 1000) / 1000.0;
}

// The writer has four digits for the year, in UTC.
bool IsWritableDate(const QDateTime& date)
{
    return date.isValid() && date.date().year() >= 1 && date.date().year() <= 9999;
}

bool IsWritableDate(double absoluteTime)
{
    return IsWritableDate(DateFromAbsoluteTime(absoluteTime));
}

// The document is built in one buffer, byte for byte what an XML stream
// writer indenting with tabs makes of it: that writer costs an allocation
// and a device write for every fragment.
void AppendEscaped(QByteArray& out, QStringView text)
{
    // At most six bytes for one UTF-16 unit ("&quot;").
    const qsizetype start = out.size();
    out.resize(start + text.size() * 6);
    char* p = out.data() + start;
    const auto put = [&p](const char* chunk, size_t length) {
        std::memcpy(p, chunk, length);
        p += length;
    };
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t c = text.at(i).unicode();
        if (c < 0x80) {
            switch (c) {
            case u'<':
                put("&lt;", 4);
                break;
            case u'>':
                put("&gt;", 4);
                break;
            case u'&':
                put("&amp;", 5);
                break;
            case u'"':
                put("&quot;", 6);
                break;
            case u'\r':
                // A raw carriage return would be read back as a line feed.
                put("&#xD;", 5);
                break;
            default:
                *p++ = char(c);
                break;
            }
        } else if (c < 0x800) {
            *p++ = char(0xC0 | (c >> 6));
            *p++ = char(0x80 | (c & 0x3F));
        } else if (QChar::isHighSurrogate(c) && i + 1 < text.size() && text.at(i + 1).isLowSurrogate()) {
            const char32_t u = QChar::surrogateToUcs4(c, text.at(i + 1).unicode());
            ++i;
            *p++ = char(0xF0 | (u >> 18));
            *p++ = char(0x80 | ((u >> 12) & 0x3F));
            *p++ = char(0x80 | ((u >> 6) & 0x3F));
            *p++ = char(0x80 | (u & 0x3F));
        } else {
            // Lone surrogates never get here: such a text is not storable.
            *p++ = char(0xE0 | (c >> 12));
            *p++ = char(0x80 | ((c >> 6) & 0x3F));
            *p++ = char(0x80 | (c & 0x3F));
        }
    }
    out.resize(p - out.constData());
}

void AppendIndent(QByteArray& out, int depth)
{
    out.append('\n');
    out.append(depth, '\t');
}

void AppendElement(QByteArray& out, int depth, const char* element, QStringView text)
{
    AppendIndent(out, depth);
    out.append('<').append(element).append('>');
    AppendEscaped(out, text);
    out.append("</").append(element).append('>');
}

bool AppendValue(QByteArray& out, const PlistValue& value, int depth, PlistXmlCache* cache, bool& reused);

// A dict or an array: its text from the cache when it was written before at
// the same depth. One made wholly afresh is kept for the next document; one
// built around kept parts is likely rebuilt the next time too.
bool AppendContainer(QByteArray& out, const PlistValue& value, int depth, PlistXmlCache* cache, bool& reused)
{
    const bool isDict = value.GetKind() == PlistValue::Kind::Dictionary;
    AppendIndent(out, depth);
    if (isDict ? value.Entries().isEmpty() : value.Items().isEmpty()) {
        out.append(isDict ? "<dict/>" : "<array/>");
        return true;
    }
    if (cache) {
        if (const QByteArray* text = cache->Find(value, depth)) {
            out.append(*text);
            reused = true;
            return true;
        }
    }
    const qsizetype start = out.size();
    bool inner = false;
    if (isDict) {
        out.append("<dict>");
        for (auto it = value.Entries().cbegin(); it != value.Entries().cend(); ++it) {
            if (!IsXmlText(it.key())) {
                return false;
            }
            AppendElement(out, depth + 1, "key", it.key());
            if (!AppendValue(out, it.value(), depth + 1, cache, inner)) {
                return false;
            }
        }
        AppendIndent(out, depth);
        out.append("</dict>");
    } else {
        out.append("<array>");
        for (const PlistValue& item : value.Items()) {
            if (!AppendValue(out, item, depth + 1, cache, inner)) {
                return false;
            }
        }
        AppendIndent(out, depth);
        out.append("</array>");
    }
    if (cache && !inner) {
        cache->Keep(value, depth, out.sliced(start));
    }
    reused = reused || inner;
    return true;
}

// Appends the value's text; false when it cannot be written as XML.
bool AppendValue(QByteArray& out, const PlistValue& value, int depth, PlistXmlCache* cache, bool& reused)
{
    switch (value.GetKind()) {
    case PlistValue::Kind::String:
        if (!IsXmlText(value.Text())) {
            return false;
        }
        AppendElement(out, depth, "string", value.Text());
        return true;
    case PlistValue::Kind::Integer:
        AppendElement(out, depth, "integer", QString::number(value.IntegerValue()));
        return true;
    case PlistValue::Kind::Real:
        AppendElement(out, depth, "real", QString::number(value.RealValue(), 'g', QLocale::FloatingPointShortest));
        return true;
    case PlistValue::Kind::Boolean:
        AppendIndent(out, depth);
        out.append(value.BoolValue() ? "<true/>" : "<false/>");
        return true;
    case PlistValue::Kind::Date: {
        const QDateTime date = DateFromAbsoluteTime(value.AbsoluteTime());
        if (!IsWritableDate(date)) {
            return false;
        }
        AppendElement(out, depth, "date",
                      date.time().msec() == 0 ? date.toString(Qt::ISODate) : date.toString(Qt::ISODateWithMs));
        return true;
    }
    case PlistValue::Kind::Data:
        AppendElement(out, depth, "data", QString::fromLatin1(value.Bytes().toBase64()));
        return true;
    case PlistValue::Kind::Dictionary:
    case PlistValue::Kind::Array:
        return AppendContainer(out, value, depth, cache, reused);
    default:
        return false; // null, url, uuid and no value are never stored
    }
}

class Reader {
public:
    explicit Reader(const QByteArray& xml)
        : mXml(xml)
    {
    }

    PlistValue ReadDocument(QString* error)
    {
        PlistValue result;
        if (mXml.readNextStartElement()) {
            if (mXml.name() != u"plist") {
                Fail(QStringLiteral("the document is not a property list"));
            } else if (!mXml.readNextStartElement()) {
                Fail(QStringLiteral("the property list holds no value"));
            } else {
                result = ReadValue(0);
                if (mError.isEmpty() && !mXml.hasError() && mXml.readNextStartElement()) {
                    Fail(QStringLiteral("the property list holds more than one value"));
                }
            }
        }
        while (mError.isEmpty() && !mXml.atEnd() && !mXml.hasError()) {
            mXml.readNext();
        }
        if (mXml.hasError()) {
            mError = mXml.errorString(); // the parser's own reason says more
        }
        if (mError.isEmpty() && result.IsNil()) {
            mError = QStringLiteral("the document is empty");
        }
        if (!mError.isEmpty()) {
            if (error) {
                *error = QStringLiteral("line %1: %2").arg(mXml.lineNumber()).arg(mError);
            }
            return {};
        }
        return result;
    }

private:
    void Fail(const QString& message)
    {
        if (mError.isEmpty()) {
            mError = message;
        }
    }

    // Reads the element the reader stands on, up to its end element.
    PlistValue ReadValue(int depth)
    {
        if (depth > kMaxDepth) {
            Fail(QStringLiteral("the values are nested too deeply"));
            return {};
        }
        const QString name = mXml.name().toString();
        if (name == u"dict") {
            QMap<QString, PlistValue> entries;
            while (mError.isEmpty() && mXml.readNextStartElement()) {
                if (mXml.name() != u"key") {
                    Fail(QStringLiteral("a dict entry does not start with a key"));
                    return {};
                }
                const QString key = mXml.readElementText();
                if (!mXml.hasError() && !IsXmlText(key)) {
                    Fail(QStringLiteral("a key holds text that cannot be stored"));
                    return {};
                }
                if (!mXml.readNextStartElement()) {
                    Fail(QStringLiteral("the key \"%1\" has no value").arg(key));
                    return {};
                }
                const PlistValue value = ReadValue(depth + 1);
                if (!mError.isEmpty()) {
                    return {};
                }
                entries.insert(key, value); // a repeated key: the later one holds
            }
            return PlistValue::FromDictionary(entries);
        }
        if (name == u"array") {
            PlistValue array = PlistValue::FromArray();
            while (mError.isEmpty() && mXml.readNextStartElement()) {
                const PlistValue item = ReadValue(depth + 1);
                if (!mError.isEmpty()) {
                    return {};
                }
                array.Append(item);
            }
            return array;
        }
        if (name == u"true" || name == u"false") {
            mXml.skipCurrentElement();
            return PlistValue::FromBoolean(name == u"true");
        }
        const QString text = mXml.readElementText();
        if (mXml.hasError()) {
            return {};
        }
        if (name == u"string") {
            // Held, text the writer refuses would stop every later save.
            if (!IsXmlText(text)) {
                Fail(QStringLiteral("a string holds text that cannot be stored"));
                return {};
            }
            return PlistValue::FromString(text);
        }
        if (name == u"integer") {
            bool ok = false;
            const qint64 value = text.trimmed().toLongLong(&ok, 10);
            if (!ok) {
                Fail(QStringLiteral("\"%1\" is not an integer").arg(text));
                return {};
            }
            return PlistValue::FromInteger(value);
        }
        if (name == u"real") {
            return ReadReal(text.trimmed());
        }
        if (name == u"date") {
            QDateTime date = QDateTime::fromString(text.trimmed(), Qt::ISODateWithMs);
            if (date.timeSpec() == Qt::LocalTime) {
                date.setTimeSpec(Qt::UTC); // property-list dates without a zone are UTC
            }
            if (!date.isValid()) {
                Fail(QStringLiteral("\"%1\" is not a date").arg(text));
                return {};
            }
            // Refused here rather than held: a date that cannot be written
            // back would stop every later save of the file.
            if (!IsWritableDate(date.toUTC())) {
                Fail(QStringLiteral("\"%1\" is a date outside the years 1 to 9999").arg(text));
                return {};
            }
            return PlistValue::FromMSecsSinceEpoch(date.toMSecsSinceEpoch());
        }
        if (name == u"data") {
            QByteArray base64 = text.toLatin1();
            base64.replace(' ', QByteArray()).replace('\t', QByteArray()).replace('\n', QByteArray());
            base64.replace('\r', QByteArray());
            const auto decoded = QByteArray::fromBase64Encoding(base64, QByteArray::AbortOnBase64DecodingErrors);
            if (!decoded) {
                Fail(QStringLiteral("the data is not Base64"));
                return {};
            }
            return PlistValue::FromData(*decoded);
        }
        Fail(QStringLiteral("unknown element <%1>").arg(name));
        return {};
    }

    PlistValue ReadReal(const QString& text)
    {
        const QString lower = text.toLower();
        if (lower == u"+infinity" || lower == u"infinity" || lower == u"+inf") {
            return PlistValue::FromReal(INFINITY);
        }
        if (lower == u"-infinity") {
            return PlistValue::FromReal(-INFINITY);
        }
        bool ok = false;
        const double value = text.toDouble(&ok);
        if (!ok) {
            Fail(QStringLiteral("\"%1\" is not a real number").arg(text));
            return {};
        }
        return PlistValue::FromReal(value);
    }

    QXmlStreamReader mXml;
    QString mError;
};

} // namespace

PlistValue::PlistValue()
    : d(new Data)
{
}

PlistValue::PlistValue(Kind kind)
    : d(new Data)
{
    d->kind = kind;
}

PlistValue::PlistValue(const PlistValue& other) = default;
PlistValue& PlistValue::operator=(const PlistValue& other) = default;
PlistValue::~PlistValue() = default;

PlistValue PlistValue::MakeNull()
{
    return PlistValue(Kind::Null);
}

PlistValue PlistValue::FromString(const QString& text)
{
    PlistValue value(Kind::String);
    value.d->text = text;
    return value;
}

PlistValue PlistValue::FromInteger(qint64 number)
{
    PlistValue value(Kind::Integer);
    value.d->integer = number;
    return value;
}

PlistValue PlistValue::FromReal(double number)
{
    PlistValue value(Kind::Real);
    value.d->real = number;
    return value;
}

PlistValue PlistValue::FromBoolean(bool truth)
{
    PlistValue value(Kind::Boolean);
    value.d->boolean = truth;
    return value;
}

PlistValue PlistValue::FromDate(double absoluteTime)
{
    PlistValue value(Kind::Date);
    value.d->real = absoluteTime;
    return value;
}

PlistValue PlistValue::FromMSecsSinceEpoch(qint64 msSince1970)
{
    return FromDate(AbsoluteTimeFromMilliseconds(msSince1970));
}

PlistValue PlistValue::FromData(const QByteArray& bytes)
{
    PlistValue value(Kind::Data);
    value.d->bytes = bytes;
    return value;
}

PlistValue PlistValue::FromDictionary(const QMap<QString, PlistValue>& entries)
{
    PlistValue value(Kind::Dictionary);
    value.d->entries = entries;
    return value;
}

PlistValue PlistValue::FromArray(const QList<PlistValue>& items)
{
    PlistValue value(Kind::Array);
    value.d->items = items;
    return value;
}

PlistValue PlistValue::FromUrl(const QUrl& url)
{
    PlistValue value(Kind::Url);
    value.d->text = url.toString(QUrl::FullyEncoded);
    return value;
}

PlistValue PlistValue::FromUuid(const QUuid& uuid)
{
    PlistValue value(Kind::Uuid);
    value.d->text = uuid.toString(QUuid::WithoutBraces).toUpper();
    return value;
}

PlistValue::Kind PlistValue::GetKind() const
{
    return d->kind;
}

QString PlistValue::Text() const
{
    return d->kind == Kind::String ? d->text : QString();
}

qint64 PlistValue::IntegerValue() const
{
    return d->kind == Kind::Integer ? d->integer : 0;
}

double PlistValue::RealValue() const
{
    return d->kind == Kind::Real ? d->real : 0.0;
}

bool PlistValue::BoolValue() const
{
    return d->kind == Kind::Boolean && d->boolean;
}

double PlistValue::AbsoluteTime() const
{
    return d->kind == Kind::Date ? d->real : 0.0;
}

QByteArray PlistValue::Bytes() const
{
    return d->kind == Kind::Data ? d->bytes : QByteArray();
}

const QMap<QString, PlistValue>& PlistValue::Entries() const
{
    static const QMap<QString, PlistValue> none;
    return d->kind == Kind::Dictionary ? d->entries : none;
}

const QList<PlistValue>& PlistValue::Items() const
{
    static const QList<PlistValue> none;
    return d->kind == Kind::Array ? d->items : none;
}

QUrl PlistValue::UrlValue() const
{
    return d->kind == Kind::Url ? QUrl(d->text, QUrl::StrictMode) : QUrl();
}

QUuid PlistValue::UuidValue() const
{
    return d->kind == Kind::Uuid ? QUuid::fromString(d->text) : QUuid();
}

bool PlistValue::Add(const QString& key, const PlistValue& value)
{
    if (d->kind != Kind::Dictionary || d->entries.contains(key)) {
        return false;
    }
    d->entries.insert(key, value);
    return true;
}

void PlistValue::Append(const PlistValue& value)
{
    if (d->kind == Kind::Array) {
        d->items.append(value);
    }
}

QString PlistValue::TypeDescription() const
{
    // clang-format off
    switch (d->kind) {
    case Kind::None: return QStringLiteral("none");
    case Kind::Null: return QStringLiteral("null");
    case Kind::String: return QStringLiteral("string");
    case Kind::Integer: return QStringLiteral("integer");
    case Kind::Real: return QStringLiteral("real");
    case Kind::Boolean: return QStringLiteral("boolean");
    case Kind::Date: return QStringLiteral("date");
    case Kind::Data: return QStringLiteral("data");
    case Kind::Dictionary: return QStringLiteral("dict");
    case Kind::Array: return QStringLiteral("array");
    case Kind::Url: return QStringLiteral("url");
    case Kind::Uuid: return QStringLiteral("uuid");
    }
    // clang-format on
    return {};
}

bool PlistValue::IsStorable(const PlistXmlCache* written) const
{
    switch (d->kind) {
    case Kind::String:
        return IsXmlText(d->text);
    case Kind::Integer:
    case Kind::Real:
    case Kind::Boolean:
    case Kind::Data:
        return true;
    case Kind::Date:
        return IsWritableDate(d->real);
    case Kind::Dictionary:
        if (written && written->Holds(*this)) {
            return true;
        }
        for (auto it = d->entries.cbegin(); it != d->entries.cend(); ++it) {
            if (!IsXmlText(it.key()) || !it.value().IsStorable(written)) {
                return false;
            }
        }
        return true;
    case Kind::Array:
        if (written && written->Holds(*this)) {
            return true;
        }
        for (const PlistValue& item : d->items) {
            if (!item.IsStorable(written)) {
                return false;
            }
        }
        return true;
    default:
        return false;
    }
}

QByteArray PlistValue::XML(PlistXmlCache* cache) const
{
    QByteArray xml;
    xml.reserve(std::max<qsizetype>(4096, cache ? cache->LastDocumentSize() + 4096 : 0));
    xml.append(R"(<?xml version="1.0" encoding="UTF-8"?>)");
    xml.append("\n<plist version=\"1.0\">");
    bool reused = false;
    if (!AppendValue(xml, *this, 1, cache, reused)) {
        return {};
    }
    xml.append("\n</plist>\n");
    if (cache) {
        cache->EndDocument(xml.size());
    }
    return xml;
}

PlistValue PlistValue::FromXML(const QByteArray& xml, QString* error)
{
    Reader reader(xml);
    return reader.ReadDocument(error);
}

bool operator==(const PlistValue& a, const PlistValue& b)
{
    if (a.d == b.d) {
        return true;
    }
    if (a.d->kind != b.d->kind) {
        return false;
    }
    switch (a.d->kind) {
    case PlistValue::Kind::None:
    case PlistValue::Kind::Null:
        return true;
    case PlistValue::Kind::String:
    case PlistValue::Kind::Url:
    case PlistValue::Kind::Uuid:
        return a.d->text == b.d->text;
    case PlistValue::Kind::Integer:
        return a.d->integer == b.d->integer;
    case PlistValue::Kind::Real:
    case PlistValue::Kind::Date:
        return a.d->real == b.d->real;
    case PlistValue::Kind::Boolean:
        return a.d->boolean == b.d->boolean;
    case PlistValue::Kind::Data:
        return a.d->bytes == b.d->bytes;
    case PlistValue::Kind::Dictionary:
        return a.d->entries == b.d->entries;
    case PlistValue::Kind::Array:
        return a.d->items == b.d->items;
    }
    return false;
}

} // namespace Platform
