#include "platform/PlistValue.h"

#include <QDateTime>
#include <QLocale>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>

#include <cmath>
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

bool IsXmlCharacter(char32_t c)
{
    return c == 0x9 || c == 0xA || c == 0xD || (c >= 0x20 && c <= 0xD7FF) || (c >= 0xE000 && c <= 0xFFFD)
           || (c >= 0x10000 && c <= 0x10FFFF);
}

// XML 1.0 has no way to write most control characters, and a lone surrogate
// would come back as a replacement character: such a text cannot be stored.
bool IsXmlText(const QString& text)
{
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c.isHighSurrogate()) {
            if (i + 1 >= text.size() || !text.at(i + 1).isLowSurrogate()) {
                return false;
            }
            ++i;
            continue;
        }
        if (c.isLowSurrogate() || !IsXmlCharacter(c.unicode())) {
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

void WriteText(QXmlStreamWriter& writer, const QString& element, const QString& text)
{
    // A carriage return is written as a character reference: a raw one would
    // be read back as a line feed.
    writer.writeStartElement(element);
    qsizetype start = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text.at(i) == u'\r') {
            writer.writeCharacters(text.mid(start, i - start));
            writer.writeEntityReference(QStringLiteral("#xD"));
            start = i + 1;
        }
    }
    writer.writeCharacters(text.mid(start));
    writer.writeEndElement();
}

void WriteValue(QXmlStreamWriter& writer, const PlistValue& value)
{
    switch (value.GetKind()) {
    case PlistValue::Kind::String:
        WriteText(writer, QStringLiteral("string"), value.Text());
        break;
    case PlistValue::Kind::Integer:
        writer.writeTextElement(QStringLiteral("integer"), QString::number(value.IntegerValue()));
        break;
    case PlistValue::Kind::Real:
        writer.writeTextElement(QStringLiteral("real"),
                                QString::number(value.RealValue(), 'g', QLocale::FloatingPointShortest));
        break;
    case PlistValue::Kind::Boolean:
        writer.writeEmptyElement(value.BoolValue() ? QStringLiteral("true") : QStringLiteral("false"));
        break;
    case PlistValue::Kind::Date: {
        const QDateTime date = DateFromAbsoluteTime(value.AbsoluteTime());
        writer.writeTextElement(QStringLiteral("date"), date.time().msec() == 0 ? date.toString(Qt::ISODate)
                                                                                : date.toString(Qt::ISODateWithMs));
        break;
    }
    case PlistValue::Kind::Data:
        writer.writeTextElement(QStringLiteral("data"), QString::fromLatin1(value.Bytes().toBase64()));
        break;
    case PlistValue::Kind::Dictionary:
        writer.writeStartElement(QStringLiteral("dict"));
        for (auto it = value.Entries().cbegin(); it != value.Entries().cend(); ++it) {
            WriteText(writer, QStringLiteral("key"), it.key());
            WriteValue(writer, it.value());
        }
        writer.writeEndElement();
        break;
    case PlistValue::Kind::Array:
        writer.writeStartElement(QStringLiteral("array"));
        for (const PlistValue& item : value.Items()) {
            WriteValue(writer, item);
        }
        writer.writeEndElement();
        break;
    default:
        break; // not storable; XML() checks first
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

bool PlistValue::IsStorable() const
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
        for (auto it = d->entries.cbegin(); it != d->entries.cend(); ++it) {
            if (!IsXmlText(it.key()) || !it.value().IsStorable()) {
                return false;
            }
        }
        return true;
    case Kind::Array:
        for (const PlistValue& item : d->items) {
            if (!item.IsStorable()) {
                return false;
            }
        }
        return true;
    default:
        return false;
    }
}

QByteArray PlistValue::XML() const
{
    if (!IsStorable()) {
        return {};
    }
    QByteArray xml;
    QXmlStreamWriter writer(&xml);
    writer.setAutoFormatting(true);
    writer.setAutoFormattingIndent(-1);
    writer.writeStartDocument();
    writer.writeStartElement(QStringLiteral("plist"));
    writer.writeAttribute(QStringLiteral("version"), QStringLiteral("1.0"));
    WriteValue(writer, *this);
    writer.writeEndElement();
    writer.writeEndDocument();
    return writer.hasError() ? QByteArray() : xml;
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
