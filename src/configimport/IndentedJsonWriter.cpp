#include "configimport/IndentedJsonWriter.h"

#include "platform/JsonStringText.h"

#include <cstring>

namespace IndentedJsonWriter {

namespace {

// A cursor into a buffer sized beforehand for the longest text it can get:
// six bytes for each UTF-16 unit of a text and the layout around them.
class JsonCursor {
public:
    explicit JsonCursor(char* start)
        : mAt(start)
    {
    }

    char* End() const { return mAt; }

    void Put(char c) { *mAt++ = c; }
    void Put(const char* text, qsizetype size)
    {
        std::memcpy(mAt, text, size_t(size));
        mAt += size;
    }
    void Indent(int level)
    {
        std::memset(mAt, ' ', size_t(4 * level));
        mAt += 4 * level;
    }

    // As Qt escapes: the quote, the backslash and controls; a lone surrogate
    // as its escape; everything else as UTF-8.
    void Text(const QString& text) { mAt = JsonStringText::Put(mAt, text); }

private:
    char* mAt;
};

// Takes what a JsonCursor would write and only counts it.
class JsonCounter {
public:
    qsizetype Count() const { return mCount; }

    void Put(char) { ++mCount; }
    void Put(const char*, qsizetype size) { mCount += size; }
    void Indent(int level) { mCount += 4 * level; }
    void Text(const QString& text) { mCount += JsonStringText::Bytes(text); }

private:
    qsizetype mCount = 0;
};

constexpr qsizetype kLayoutBytes = 64; // braces, indentation and separators of one member

qsizetype TextRoom(const QString& text)
{
    return JsonStringText::MostBytes(text.size());
}

// Members of one record, a level deeper than its braces.
template <typename Out>
void PutRecord(Out& out, const QVariantMap& record, int level)
{
    out.Put("{\n", 2);
    for (auto it = record.constBegin(); it != record.constEnd();) {
        out.Indent(level + 1);
        out.Text(it.key());
        out.Put(": ", 2);
        out.Text(it.value().toString());
        ++it;
        if (it != record.constEnd()) {
            out.Put(',');
        }
        out.Put('\n');
    }
    out.Indent(level);
    out.Put('}');
}

// The room a value takes at most; -1 for one this writer leaves to Qt's.
qsizetype ValueRoom(const QVariant& value)
{
    switch (value.typeId()) {
    case QMetaType::QString:
        return TextRoom(value.toString());
    case QMetaType::QVariantList: {
        qsizetype room = kLayoutBytes;
        for (const QVariant& element : value.toList()) {
            if (element.typeId() != QMetaType::QVariantMap) {
                return -1;
            }
            const QVariantMap record = element.toMap();
            room += kLayoutBytes;
            for (auto it = record.constBegin(); it != record.constEnd(); ++it) {
                if (it.value().typeId() != QMetaType::QString) {
                    return -1;
                }
                room += kLayoutBytes + TextRoom(it.key()) + TextRoom(it.value().toString());
            }
        }
        return room;
    }
    case QMetaType::Bool:
    case QMetaType::Nullptr:
    case QMetaType::Int:
    case QMetaType::LongLong:
        return 32;
    default:
        return -1;
    }
}

template <typename Out>
void PutValue(Out& out, const QVariant& value, int level)
{
    switch (value.typeId()) {
    case QMetaType::QString:
        out.Text(value.toString());
        return;
    case QMetaType::QVariantList: {
        const QVariantList list = value.toList();
        out.Put("[\n", 2);
        for (qsizetype i = 0; i < list.size(); ++i) {
            out.Indent(level + 1);
            PutRecord(out, list.at(i).toMap(), level + 1);
            if (i + 1 < list.size()) {
                out.Put(',');
            }
            out.Put('\n');
        }
        out.Indent(level);
        out.Put(']');
        return;
    }
    case QMetaType::Bool:
        if (value.toBool()) {
            out.Put("true", 4);
        } else {
            out.Put("false", 5);
        }
        return;
    case QMetaType::Nullptr:
        out.Put("null", 4);
        return;
    default: {
        const QByteArray number = QByteArray::number(value.toLongLong());
        out.Put(number.constData(), number.size());
        return;
    }
    }
}

template <typename Out>
void PutEnvelope(Out& out, const QVariantMap& envelope)
{
    out.Put("{\n", 2);
    for (auto it = envelope.constBegin(); it != envelope.constEnd();) {
        out.Indent(1);
        out.Text(it.key());
        out.Put(": ", 2);
        PutValue(out, it.value(), 1);
        ++it;
        if (it != envelope.constEnd()) {
            out.Put(',');
        }
        out.Put('\n');
    }
    out.Put("}\n", 2);
}

// The most bytes the envelope can take, or -1 for one left to Qt's writer.
qsizetype EnvelopeRoom(const QVariantMap& envelope)
{
    qsizetype room = kLayoutBytes;
    for (auto it = envelope.constBegin(); it != envelope.constEnd(); ++it) {
        const qsizetype value = ValueRoom(it.value());
        if (value < 0) {
            return -1;
        }
        room += kLayoutBytes + TextRoom(it.key()) + value;
    }
    return room;
}

} // namespace

QByteArray Write(const QVariantMap& envelope)
{
    const qsizetype room = EnvelopeRoom(envelope);
    if (room < 0) {
        return QByteArray();
    }
    QByteArray text(room, Qt::Uninitialized);
    JsonCursor out(text.data());
    PutEnvelope(out, envelope);
    text.truncate(out.End() - text.constData());
    return text;
}

qsizetype WrittenSize(const QVariantMap& envelope)
{
    if (EnvelopeRoom(envelope) < 0) {
        return -1;
    }
    JsonCounter out;
    PutEnvelope(out, envelope);
    return out.Count();
}

} // namespace IndentedJsonWriter
