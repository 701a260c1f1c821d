#pragma once

#include <QByteArray>
#include <QList>
#include <QMap>
#include <QMetaType>
#include <QSharedDataPointer>
#include <QString>
#include <QUrl>
#include <QUuid>

namespace Platform {

class PlistXmlCache;

// One property-list value, as a preference domain stores it: string, integer,
// real, true/false, date, data, dict and array, with integer and real kept
// apart. Url, uuid and null can be handed over by the platform but are never
// stored. A default-made value is "no value" (IsNil), which is not the same
// as the null kind.
class PlistValue {
public:
    enum class Kind { None, Null, String, Integer, Real, Boolean, Date, Data, Dictionary, Array, Url, Uuid };

    // Seconds from 1970-01-01 00:00:00 UTC to 2001-01-01 00:00:00 UTC, the
    // origin of date values.
    static constexpr qint64 kDateEpochFrom1970 = 978307200;

    PlistValue();
    PlistValue(const PlistValue& other);
    PlistValue& operator=(const PlistValue& other);
    ~PlistValue();

    static PlistValue MakeNull();
    static PlistValue FromString(const QString& text);
    static PlistValue FromInteger(qint64 value);
    static PlistValue FromReal(double value);
    static PlistValue FromBoolean(bool value);
    // Seconds since 2001-01-01 00:00:00 UTC.
    static PlistValue FromDate(double absoluteTime);
    // The date of a moment in milliseconds since 1970; it is written and read
    // back as the same milliseconds.
    static PlistValue FromMSecsSinceEpoch(qint64 msSince1970);
    static PlistValue FromData(const QByteArray& bytes);
    static PlistValue FromDictionary(const QMap<QString, PlistValue>& entries = {});
    static PlistValue FromArray(const QList<PlistValue>& items = {});
    static PlistValue FromUrl(const QUrl& url);
    static PlistValue FromUuid(const QUuid& uuid);

    Kind GetKind() const;
    bool IsNil() const { return GetKind() == Kind::None; }
    // True for a real number; an integer is not a float.
    bool IsFloat() const { return GetKind() == Kind::Real; }

    QString Text() const;                             // string
    qint64 IntegerValue() const;                      // integer
    double RealValue() const;                         // real
    bool BoolValue() const;                           // boolean
    double AbsoluteTime() const;                      // date
    QByteArray Bytes() const;                         // data
    const QMap<QString, PlistValue>& Entries() const; // dict
    const QList<PlistValue>& Items() const;           // array
    QUrl UrlValue() const;
    QUuid UuidValue() const;

    // Adds the pair only when the key is not there yet; false otherwise or
    // when this is not a dict.
    bool Add(const QString& key, const PlistValue& value);
    void Append(const PlistValue& value);

    int TypeId() const { return int(GetKind()); }
    QString TypeDescription() const;

    // Whether the value, and all it holds, can be written as a property list;
    // a dict or array the cache wrote before is known to be.
    bool IsStorable(const PlistXmlCache* written = nullptr) const;

    // The value as an XML property-list document; empty when it is not
    // storable. With a cache, the text of unchanged dicts and arrays is taken
    // from the last document and this one's is kept.
    QByteArray XML(PlistXmlCache* cache = nullptr) const;

    // Reads an XML property-list document; no value and the reason in error
    // when it cannot be read.
    static PlistValue FromXML(const QByteArray& xml, QString* error = nullptr);

    // Whether both are one value, shared: equal without looking inside.
    bool IsSharedWith(const PlistValue& other) const { return d == other.d; }
    // The shared data's address: the same for values IsSharedWith each other.
    const void* Identity() const { return d.constData(); }

    friend bool operator==(const PlistValue& a, const PlistValue& b);
    friend bool operator!=(const PlistValue& a, const PlistValue& b) { return !(a == b); }

private:
    struct Data;
    explicit PlistValue(Kind kind);
    QSharedDataPointer<Data> d;
};

} // namespace Platform

Q_DECLARE_METATYPE(Platform::PlistValue)
