// The icon choice, its stored record and the rules every choice must pass.
#include "trayicon/TrayIconController.h"

#include "core/CorePreferencesDomain.h"
#include "core/PreferenceKeys.h"
#include "foundation/RuntimeException.h"
#include "trayicon/IconImageDecoder.h"
#include "trayicon/TrayIconControllerState.h"

namespace TrayIconController {

namespace Detail {

// Made at the first call, so code running during start-up can use it whatever the order in which
// static objects are initialised.
State& S()
{
    static State state;
    return state;
}

QString Key()
{
    return PreferenceKeys::MenuBarIcon.Name;
}

QString Domain()
{
    return CorePreferences::ResolveDomain(QString());
}

} // namespace Detail

namespace {

// The byte limits count UTF-8, not QString units: "é" is one unit but takes 2 bytes.
constexpr qint64 kIDBytes = 512;
constexpr qint64 kKindBytes = 32;
// For a custom picture this bounds the base64 text: 262144 characters carry at most 196608 bytes
// of picture.
constexpr qint64 kValueBytes = 262144;
constexpr qint64 kSymbolBytes = 256;
constexpr qint64 kLabelBytes = 128;
// Agrees with kLabelBytes: 32 scalars of 4 bytes make just 128 bytes, so the byte limit refuses no
// label that this one would allow.
constexpr int kLabelScalars = 32;

const QStringList kKinds = {QStringLiteral("default"), QStringLiteral("symbol"), QStringLiteral("emoji"),
                            QStringLiteral("glyph"),   QStringLiteral("text"),   QStringLiteral("custom")};

bool HasLineOrNul(const QString& text)
{
    return text.contains(QChar(0)) || text.contains(QLatin1Char('\n')) || text.contains(QLatin1Char('\r'));
}

// The stored record has no title, so one is made from the kind. An unknown kind gets the last
// title too; ValidateChoice refuses it afterwards.
QString TitleForKind(const QString& kind)
{
    if (kind == QLatin1String("default")) {
        return QStringLiteral("Default");
    }
    if (kind == QLatin1String("text")) {
        return QStringLiteral("Custom Text");
    }
    if (kind == QLatin1String("custom")) {
        return QStringLiteral("Custom Image");
    }
    return QStringLiteral("Saved Icon");
}

// ASCII letters only; QChar's own letter test would let accented ones through.
bool IsSymbolCharacter(QChar character)
{
    const char16_t code = character.unicode();
    return (code >= u'a' && code <= u'z') || (code >= u'A' && code <= u'Z') || (code >= u'0' && code <= u'9')
           || code == u'.' || code == u'_' || code == u'-';
}

// The checks go from cheap to costly: length, base64, its exact spelling, kind, then the size in
// the header. No pixel is decoded, so passing says nothing about the pixel data.
void ValidateCustomImage(const QString& value)
{
    const QByteArray text = value.toUtf8();
    if (text.isEmpty() || text.size() > kValueBytes) {
        InvalidSetting(QStringLiteral("The saved custom image exceeds its size limit."));
    }
    // Characters outside the alphabet make the decoding fail.
    const QByteArray::FromBase64Result decoded =
        QByteArray::fromBase64Encoding(text, QByteArray::Base64Encoding | QByteArray::AbortOnBase64DecodingErrors);
    if (!decoded || decoded.decoded.isEmpty()) {
        InvalidSetting(QStringLiteral("The saved custom image is invalid."));
    }
    // Each picture may have one spelling only: "QR==" decodes to the same byte as "QQ==", since
    // its spare bits are dropped, but encodes back to "QQ==" and is refused.
    if (decoded.decoded.toBase64() != text) {
        InvalidSetting(QStringLiteral("The saved custom image encoding is invalid."));
    }
    const IconImageDecoder::Header header = IconImageDecoder::Inspect(decoded.decoded, {"png"});
    if (header.Format != "png") {
        InvalidSetting(QStringLiteral("The saved custom icon must be a normalized PNG image."));
    }
    if (!header.Inspectable) {
        InvalidSetting(QStringLiteral("The saved custom image metadata is unavailable."));
    }
    const QSize size = header.Size;
    // A size the decoder could not tell is invalid, -1 x -1, and fails here as well. Mixed sides
    // such as 36 x 128 fail too.
    if (!((size.width() == 36 && size.height() == 36) || (size.width() == 128 && size.height() == 128))) {
        InvalidSetting(QStringLiteral("The saved custom icon has invalid dimensions."));
    }
}

} // namespace

// Makes a new object at each call, so two defaults must be compared by their fields, not by
// pointer. The empty value and the id are what ValidateChoice demands of this kind.
TrayIconChoiceRef DefaultChoice()
{
    return std::make_shared<TrayIconChoice>(QStringLiteral("default"), QStringLiteral("default"), QString(),
                                            QStringLiteral("Default"), QStringLiteral("standard app menu icon"));
}

// The checks rely on this not returning: after a null choice, for instance, ValidateChoice would
// go straight on to read its id.
void InvalidSetting(const QString& sentence)
{
    throw RuntimeException(sentence);
}

bool ExactKeys(const QVariant& dictionary, const QStringList& keys)
{
    if (dictionary.typeId() != QMetaType::QVariantMap) {
        return false;
    }
    const QVariantMap map = dictionary.toMap();
    // Map keys are unique, so an equal count with no foreign key means that none is missing. The
    // list must therefore name each key once.
    if (map.size() != keys.size()) {
        return false;
    }
    for (auto entry = map.keyBegin(); entry != map.keyEnd(); ++entry) {
        if (!keys.contains(*entry, Qt::CaseSensitive)) {
            return false;
        }
    }
    return true;
}

QString ReadString(const QVariantMap& dictionary, const QString& key, qint64 maximumBytes)
{
    const QVariant value = dictionary.value(key);
    // A missing key yields an invalid QVariant, so it is refused here as a wrong type.
    if (value.typeId() != QMetaType::QString) {
        InvalidSetting(QStringLiteral("An icon field has the wrong type."));
    }
    const QString text = value.toString();
    if (text.toUtf8().size() > maximumBytes) {
        InvalidSetting(QStringLiteral("An icon field is too long."));
    }
    if (HasLineOrNul(text)) {
        InvalidSetting(QStringLiteral("An icon field contains unsupported control characters."));
    }
    return text;
}

// Looks for lone surrogates before converting, because toUtf8 would put a substitute character in
// their place and the byte check would then count it as a good one.
int UTF8ScalarCount(const QString& text)
{
    // UTF-8 cannot carry a surrogate that has lost its partner.
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar unit = text.at(i);
        if (unit.isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate()) {
            ++i;
        } else if (unit.isSurrogate()) {
            return -1;
        }
    }
    return UTF8ScalarCount(text.toUtf8());
}

// Gives the number of scalars, or -1 for bytes that are empty, too long, malformed or hold a
// refused character. C3 A9 ("é") starts as 0x03, becomes (0x03 << 6) | 0x29 = 0xE9 and counts as
// 1. Scalars are not visible characters: a flag emoji made of two regional indicators counts as 2.
int UTF8ScalarCount(const QByteArray& bytes)
{
    if (bytes.isEmpty() || bytes.size() > kLabelBytes) {
        return -1;
    }
    int count = 0;
    qsizetype i = 0;
    while (i < bytes.size()) {
        const quint8 lead = quint8(bytes[i]);
        int length = 0;
        char32_t scalar = 0;
        if (lead <= 0x7F) {
            length = 1;
            scalar = lead;
        } else if (lead >= 0xC2 && lead <= 0xDF) {
            // C0 and C1 are left out as leads, since they could only start overlong forms of
            // ASCII.
            length = 2;
            scalar = lead & 0x1F;
        } else if (lead >= 0xE0 && lead <= 0xEF) {
            length = 3;
            scalar = lead & 0x0F;
        } else if (lead >= 0xF0 && lead <= 0xF4) {
            length = 4;
            scalar = lead & 0x07;
        } else {
            return -1;
        }
        // Must come before the loop below, which reads the following bytes without checking the
        // end.
        if (i + length > bytes.size()) {
            return -1;
        }
        for (int k = 1; k < length; ++k) {
            const quint8 next = quint8(bytes[i + k]);
            if (next < 0x80 || next > 0xBF) {
                return -1;
            }
            scalar = (scalar << 6) | (next & 0x3F);
        }
        // Refuses a scalar written longer than needed: E0 80 AF gives 0x2F, which a single byte
        // can write.
        if ((length == 2 && scalar < 0x80) || (length == 3 && scalar < 0x800) || (length == 4 && scalar < 0x10000)) {
            return -1;
        }
        // The lead test alone does not ensure this: F4 90 80 80 gives 0x110000, just past the last
        // scalar, and ED A0 80 gives the surrogate 0xD800.
        if (scalar > 0x10FFFF || (scalar >= 0xD800 && scalar <= 0xDFFF)) {
            return -1;
        }
        // Control characters and the Unicode line and paragraph separators would break the
        // one-line label; HasLineOrNul knows only NUL, line feed and carriage return.
        if (scalar < 0x20 || (scalar >= 0x7F && scalar <= 0x9F) || scalar == 0x2028 || scalar == 0x2029) {
            return -1;
        }
        if (++count > kLabelScalars) {
            return -1;
        }
        i += length;
    }
    return count;
}

// Throws at the first broken rule and returns quietly when all hold. Id and kind are checked
// first, because the kind decides which rule the value must meet.
void ValidateChoice(const TrayIconChoice* choice)
{
    if (!choice) {
        InvalidSetting(QStringLiteral("Choose an icon first."));
    }
    const QString id = choice->ID();
    if (id.isEmpty() || id.toUtf8().size() > kIDBytes) {
        InvalidSetting(QStringLiteral("The icon identifier is invalid."));
    }
    if (HasLineOrNul(id)) {
        InvalidSetting(QStringLiteral("The icon identifier contains unsupported characters."));
    }
    const QString kind = choice->Kind();
    if (!kKinds.contains(kind, Qt::CaseSensitive)) {
        InvalidSetting(QStringLiteral("This saved icon type is not supported by this Vantrel version."));
    }
    const QString value = choice->Value();
    if (kind == QLatin1String("default")) {
        // The id may differ in case, so "Default" passes, while the kind above must match exactly.
        if (!value.isEmpty() || id.compare(QLatin1String("default"), Qt::CaseInsensitive) != 0) {
            InvalidSetting(QStringLiteral("The default icon record is invalid."));
        }
    } else if (kind == QLatin1String("symbol")) {
        const qsizetype bytes = value.toUtf8().size();
        if (bytes < 1 || bytes > kSymbolBytes) {
            InvalidSetting(QStringLiteral("The system symbol name is invalid."));
        }
        for (const QChar character : value) {
            if (!IsSymbolCharacter(character)) {
                InvalidSetting(QStringLiteral("The system symbol name contains unsupported characters."));
            }
        }
    } else if (kind == QLatin1String("custom")) {
        ValidateCustomImage(value);
    } else if (UTF8ScalarCount(value) < 1 || value.trimmed().isEmpty()) {
        // The count refuses malformed and overlong labels; trimming refuses those made of blanks
        // alone, which do have a count.
        InvalidSetting(QStringLiteral("Use a short emoji or text label on one line."));
    }
}

// Checks the record's shape, then its version, then each field, and last the finished choice. It
// throws on failure and does not return null.
TrayIconChoiceRef ChoiceFromRecord(const QVariant& stored)
{
    if (stored.typeId() != QMetaType::QVariantMap) {
        InvalidSetting(QStringLiteral("The saved icon preference is unreadable."));
    }
    if (!ExactKeys(stored, {QStringLiteral("version"), QStringLiteral("id"), QStringLiteral("kind"),
                            QStringLiteral("value")})) {
        InvalidSetting(QStringLiteral("The saved icon preference has missing or unsupported fields."));
    }
    const QVariantMap record = stored.toMap();
    const QVariant version = record.value(QStringLiteral("version"));
    switch (version.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Float:
    case QMetaType::Double:
        break;
    default:
        InvalidSetting(QStringLiteral("The saved icon preference version is invalid."));
    }
    if (version.toDouble() != 1.0) {
        InvalidSetting(QStringLiteral("The saved icon preference belongs to an unsupported Vantrel version."));
    }
    const QString id = ReadString(record, QStringLiteral("id"), kIDBytes);
    const QString kind = ReadString(record, QStringLiteral("kind"), kKindBytes);
    QString value = ReadString(record, QStringLiteral("value"), kValueBytes);
    if (kind == QLatin1String("text")) {
        // Done before the choice is made, so that ValidateChoice checks the value QuickChoiceValue
        // returns and not the stored one.
        value = QuickChoiceValue(id, value);
    }
    auto choice = std::make_shared<TrayIconChoice>(id, kind, value, TitleForKind(kind), QString());
    ValidateChoice(choice.get());
    return choice;
}

} // namespace TrayIconController
