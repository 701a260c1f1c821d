#include "configimport/MenuConfigurationTransfer.h"

#include "configimport/MenuConfigurationDocument.h"
#include "core/DebugLog.h"
#include "foundation/GlobalMethodsExceptions.h"
#include "foundation/UniversalExtension.h"
#include "platform/BundleInspector.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSet>

#include <exception>

namespace MenuConfigurationTransfer {

namespace {

QString gLastError;

const QString kFormatKey = QStringLiteral("format");
const QString kVersionKey = QStringLiteral("version");
const QString kPinsKey = QStringLiteral("pins");
const QString kExclusionsKey = QStringLiteral("exclusions");
const QString kKindKey = QStringLiteral("kind");
const QString kPathKey = QStringLiteral("path");
const QString kIdentifierKey = QStringLiteral("bundleIdentifier");
const QString kLabelKey = QStringLiteral("label");
const QString kFormatName = QStringLiteral("com.brenvikapps.vantrel.menu-configuration");

// The kind words, in the order the rules name them.
const QString kApplicationKind = QStringLiteral("application");
const QString kSeparatorKind = QStringLiteral("separator");
const QString kFolderKind = QStringLiteral("folder");
const QString kFileKind = QStringLiteral("file");

class ConfigurationRuleFailure : public RuntimeException {
public:
    using RuntimeException::RuntimeException;
};

[[noreturn]] void Refuse(const char* message)
{
    throw ConfigurationRuleFailure(QString::fromUtf8(message));
}

QString ConfigurationErrorText(const std::exception& error)
{
    if (const auto* runtime = dynamic_cast<const RuntimeException*>(&error)) {
        return runtime->Message();
    }
    return QString::fromUtf8(error.what());
}

// Strict UTF-8: no overlong forms, no surrogates, nothing above U+10FFFF.
bool IsStrictUtf8(const QByteArray& bytes)
{
    const auto* p = reinterpret_cast<const unsigned char*>(bytes.constData());
    const auto* end = p + bytes.size();
    while (p < end) {
        const unsigned char c = *p;
        if (c < 0x80) {
            ++p;
            continue;
        }
        int more = 0;
        unsigned char low = 0x80;
        unsigned char high = 0xBF;
        if (c >= 0xC2 && c <= 0xDF) {
            more = 1;
        } else if (c >= 0xE0 && c <= 0xEF) {
            more = 2;
            if (c == 0xE0) {
                low = 0xA0;
            } else if (c == 0xED) {
                high = 0x9F;
            }
        } else if (c >= 0xF0 && c <= 0xF4) {
            more = 3;
            if (c == 0xF0) {
                low = 0x90;
            } else if (c == 0xF4) {
                high = 0x8F;
            }
        } else {
            return false;
        }
        if (end - p <= more) {
            return false;
        }
        if (p[1] < low || p[1] > high) {
            return false;
        }
        for (int i = 2; i <= more; ++i) {
            if ((p[i] & 0xC0) != 0x80) {
                return false;
            }
        }
        p += more + 1;
    }
    return true;
}

// Where a walk over JSON bytes stands with respect to strings.
struct JsonStringCursor {
    bool InString = false;
    bool Escaped = false;

    // Whether the byte belongs to a string already open (its closing quote
    // included); an opening quote is the caller's to notice.
    bool Consume(char c)
    {
        if (!InString) {
            return false;
        }
        if (Escaped) {
            Escaped = false;
        } else if (c == '\\') {
            Escaped = true;
        } else if (c == '"') {
            InString = false;
        }
        return true;
    }
};

// One pass over the bytes: the nesting rule, and the number of members
// written in objects (a colon outside strings), so that a key the reader
// folded into another can be told.
bool ScanStructure(const QByteArray& text, qint64& members)
{
    int depth = 0;
    JsonStringCursor cursor;
    members = 0;
    for (const char c : text) {
        if (cursor.Consume(c)) {
            continue;
        }
        switch (c) {
        case '"':
            cursor.InString = true;
            break;
        case '{':
        case '[':
            if (++depth > kMaximumNesting) {
                return false;
            }
            break;
        case '}':
        case ']':
            if (--depth < 0) {
                return false;
            }
            break;
        case ':':
            ++members;
            break;
        default:
            break;
        }
    }
    return true;
}

// Qt's reader drops a byte-order mark that opens a string, so "\uFEFFkind"
// would read as "kind" and a label would lose its first character. Such a
// mark is written as its escape, which the reader keeps.
QByteArray KeepMarksOpeningStrings(const QByteArray& text)
{
    static const QByteArray opening("\"\xEF\xBB\xBF");
    if (!text.contains(opening)) {
        return text;
    }
    QByteArray kept;
    kept.reserve(text.size() + 64);
    JsonStringCursor cursor;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char c = text.at(i);
        kept.append(c);
        if (cursor.Consume(c)) {
            continue;
        }
        if (c == '"') {
            cursor.InString = true;
            if (text.mid(i, opening.size()) == opening) {
                kept.append("\\uFEFF");
                i += opening.size() - 1;
            }
        }
    }
    return kept;
}

qint64 MemberCount(const QJsonValue& value)
{
    qint64 count = 0;
    if (value.isObject()) {
        const QJsonObject object = value.toObject();
        count += object.size();
        for (auto it = object.constBegin(); it != object.constEnd(); ++it) {
            count += MemberCount(it.value());
        }
    } else if (value.isArray()) {
        for (const QJsonValue& element : value.toArray()) {
            count += MemberCount(element);
        }
    }
    return count;
}

bool IsNumber(const QVariant& value)
{
    switch (value.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Double:
    case QMetaType::Float:
        return true;
    default:
        return false;
    }
}

QString NormalizedPath(QString path)
{
    while (path.size() > 1 && path.endsWith(QLatin1Char('/'))) {
        path.chop(1);
    }
    return path;
}

bool HasApplicationEnding(const QString& path)
{
    const QString suffix = Platform::Bundles().BundleSuffix();
    return !suffix.isEmpty() && path.endsWith(suffix, Qt::CaseInsensitive);
}

QVariantMap DecodedPin(const QVariant& element, qint64 version, QSet<QString>& pinnedPaths)
{
    if (element.typeId() != QMetaType::QVariantMap) {
        Refuse("A pinned item must be a JSON object.");
    }
    const QVariantMap record = element.toMap();
    QString kind;
    if (!ReadText(record, kKindKey, 20, kind)) {
        Refuse("A pinned item has an invalid kind.");
    }
    QVariantMap decoded;
    if (kind == kSeparatorKind) {
        if (record.size() != 1) {
            Refuse("A separator contains unsupported fields.");
        }
        decoded.insert(kKindKey, kSeparatorKind);
        return decoded;
    }
    QString path;
    QString label;
    if (kind == kApplicationKind) {
        if (!HasExactKeys(record, {kKindKey, kIdentifierKey, kPathKey, kLabelKey})) {
            Refuse("A pinned application has missing or unsupported fields.");
        }
        QString identifier;
        if (!ReadIdentity(record, path, identifier) || !ReadText(record, kLabelKey, 256, label)) {
            Refuse("A pinned application has an invalid path, identifier, or label.");
        }
        if (pinnedPaths.contains(path)) {
            Refuse("The configuration contains the same pinned application path more than once.");
        }
        pinnedPaths.insert(path);
        decoded.insert(kKindKey, kApplicationKind);
        decoded.insert(kIdentifierKey, identifier);
        decoded.insert(kPathKey, path);
        decoded.insert(kLabelKey, label);
        return decoded;
    }
    if (kind == kFolderKind || kind == kFileKind) {
        if (version != 2) {
            Refuse("File and folder pins require a version 2 menu configuration.");
        }
        if (!HasExactKeys(record, {kKindKey, kPathKey, kLabelKey})) {
            Refuse("A pinned file or folder has missing or unsupported fields.");
        }
        if (!ReadFolderPath(record, path) || !ReadText(record, kLabelKey, 256, label)) {
            Refuse("A pinned file or folder has an invalid path or label.");
        }
        if (pinnedPaths.contains(path)) {
            Refuse("The configuration contains the same pinned path more than once.");
        }
        pinnedPaths.insert(path);
        decoded.insert(kKindKey, kind == kFileKind ? kFileKind : kFolderKind);
        decoded.insert(kPathKey, path);
        decoded.insert(kLabelKey, label);
        return decoded;
    }
    Refuse("The configuration contains an unsupported pinned item kind.");
}

QVariantMap DecodedExclusion(const QVariant& element, QSet<QString>& excludedPaths)
{
    if (element.typeId() != QMetaType::QVariantMap) {
        Refuse("An excluded application must be a JSON object.");
    }
    const QVariantMap record = element.toMap();
    if (!HasExactKeys(record, {kIdentifierKey, kPathKey})) {
        Refuse("An excluded application has missing or unsupported fields.");
    }
    QString path;
    QString identifier;
    if (!ReadIdentity(record, path, identifier)) {
        Refuse("An excluded application has an invalid path or identifier.");
    }
    if (excludedPaths.contains(path)) {
        Refuse("The configuration contains the same excluded application path more than once.");
    }
    excludedPaths.insert(path);
    QVariantMap decoded;
    decoded.insert(kIdentifierKey, identifier);
    decoded.insert(kPathKey, path);
    return decoded;
}

DocumentRef CheckedEnvelope(const QVariant& value)
{
    if (value.typeId() != QMetaType::QVariantMap) {
        Refuse("The configuration must contain one JSON object.");
    }
    const QVariantMap envelope = value.toMap();
    if (!HasExactKeys(envelope, {kFormatKey, kVersionKey, kPinsKey, kExclusionsKey})) {
        Refuse("The configuration has missing or unsupported fields.");
    }
    QString format;
    if (!ReadText(envelope, kFormatKey, 100, format)) {
        Refuse("The configuration format is invalid.");
    }
    if (format != kFormatName) {
        Refuse("This file is not a Vantrel configuration.");
    }
    const QVariant version = envelope.value(kVersionKey);
    if (!IsNumber(version)) {
        Refuse("The configuration version must be the number 1 or 2.");
    }
    const double number = version.toDouble();
    if (number != 1 && number != 2) {
        Refuse("This configuration version is not supported.");
    }
    const QVariant pins = envelope.value(kPinsKey);
    const QVariant exclusions = envelope.value(kExclusionsKey);
    if (pins.typeId() != QMetaType::QVariantList || exclusions.typeId() != QMetaType::QVariantList) {
        Refuse("The configuration lists must be JSON arrays.");
    }
    const QVariantList pinList = pins.toList();
    const QVariantList exclusionList = exclusions.toList();
    if (pinList.size() + exclusionList.size() > kMaximumItems) {
        Refuse("A configuration can contain at most 1,000 items.");
    }
    auto document = std::make_shared<MenuConfigurationDocument>();
    document->FormatVersion = qint64(number);
    // Kept in sets: a list of 1,000 paths searched once per record is slow.
    QSet<QString> pinnedPaths;
    QSet<QString> excludedPaths;
    document->Pins.reserve(pinList.size());
    for (const QVariant& element : pinList) {
        document->Pins.append(DecodedPin(element, document->FormatVersion, pinnedPaths));
    }
    document->Exclusions.reserve(exclusionList.size());
    for (const QVariant& element : exclusionList) {
        document->Exclusions.append(DecodedExclusion(element, excludedPaths));
    }
    return document;
}

} // namespace

QString LastError()
{
    return gLastError;
}

void SetError(const QString& message)
{
    gLastError = message;
    if (!message.isEmpty()) {
        CoreBasicUI::DebugLogBVK(QStringLiteral("Vantrel configuration: ") + message);
    }
}

bool HasExactKeys(const QVariantMap& record, const QStringList& keys)
{
    if (record.size() != keys.size()) {
        return false;
    }
    for (auto it = record.constBegin(); it != record.constEnd(); ++it) {
        if (!keys.contains(it.key(), Qt::CaseSensitive)) {
            return false;
        }
    }
    return true;
}

bool ReadText(const QVariantMap& record, const QString& key, qint64 maximum, QString& value)
{
    const auto found = record.constFind(key);
    if (found == record.constEnd() || found->typeId() != QMetaType::QString) {
        return false;
    }
    value = found->toString();
    if (UniversalExtension::CodePointCount(value) > maximum) {
        return false;
    }
    return !value.contains(QChar(0)) && !value.contains(QChar(10)) && !value.contains(QChar(13));
}

bool ReadFolderPath(const QVariantMap& record, QString& path)
{
    if (!ReadText(record, kPathKey, 4096, path)) {
        return false;
    }
    path = NormalizedPath(path);
    return path.startsWith(QLatin1Char('/'));
}

bool ReadIdentity(const QVariantMap& record, QString& path, QString& bundleIdentifier)
{
    if (!ReadText(record, kPathKey, 4096, path) || !ReadText(record, kIdentifierKey, 512, bundleIdentifier)
        || bundleIdentifier.isEmpty()) {
        return false;
    }
    path = NormalizedPath(path);
    return path.startsWith(QLatin1Char('/')) && HasApplicationEnding(path);
}

bool HasBoundedNesting(const QByteArray& text)
{
    qint64 members = 0;
    return ScanStructure(text, members);
}

DocumentRef ValidateEnvelope(const QVariant& value)
{
    try {
        return CheckedEnvelope(value);
    } catch (const ConfigurationRuleFailure& failure) {
        SetError(failure.Message());
        return nullptr;
    }
}

DocumentRef Decode(const QByteArray& text)
{
    gLastError.clear();
    if (text.isEmpty() || text.size() > kMaximumBytes) {
        SetError(QStringLiteral("Choose a nonempty configuration no larger than 1 MiB."));
        return nullptr;
    }
    if (!IsStrictUtf8(text)) {
        SetError(QStringLiteral("The configuration must use valid UTF-8 text."));
        return nullptr;
    }
    qint64 members = 0;
    if (!ScanStructure(text, members)) {
        SetError(QStringLiteral("The configuration contains unsupported JSON nesting."));
        return nullptr;
    }
    try {
        // A leading byte-order mark is passed over by the reader.
        QJsonParseError error{};
        const QJsonDocument parsed = QJsonDocument::fromJson(KeepMarksOpeningStrings(text), &error);
        if (error.error != QJsonParseError::NoError) {
            QString reason = error.errorString();
            if (!reason.isEmpty()) {
                reason[0] = reason.at(0).toUpper();
            }
            SetError(QStringLiteral("The configuration is not valid JSON. ") + reason + QLatin1Char('.'));
            return nullptr;
        }
        // The reader keeps the last of two equal keys; which value a record
        // meant would be a guess, so such a file is refused.
        const QJsonValue root = parsed.isObject() ? QJsonValue(parsed.object()) : QJsonValue(parsed.array());
        if (MemberCount(root) != members) {
            SetError(QStringLiteral(
                "The configuration is not valid JSON. A JSON object contains the same key more than once."));
            return nullptr;
        }
        return ValidateEnvelope(root.toVariant());
    } catch (const std::exception& error) {
        SetError(QStringLiteral("The configuration could not be read. ") + ConfigurationErrorText(error));
        return nullptr;
    }
}

QVariantMap EnvelopeFor(const QVariantList& pins, const QVariantList& exclusions)
{
    QVariantMap envelope;
    envelope.insert(kFormatKey, kFormatName);
    envelope.insert(kVersionKey, 2);
    envelope.insert(kPinsKey, pins);
    envelope.insert(kExclusionsKey, exclusions);
    return envelope;
}

QByteArray Encode(const QVariantList& pins, const QVariantList& exclusions)
{
    gLastError.clear();
    try {
        const DocumentRef checked = ValidateEnvelope(EnvelopeFor(pins, exclusions));
        if (!checked) {
            return QByteArray();
        }
        const QVariantMap envelope = EnvelopeFor(checked->Pins, checked->Exclusions);
        const QByteArray text = QJsonDocument(QJsonObject::fromVariantMap(envelope)).toJson(QJsonDocument::Indented);
        if (text.size() > kMaximumBytes) {
            SetError(QStringLiteral("The exported configuration would exceed 1 MiB."));
            return QByteArray();
        }
        return text;
    } catch (const std::exception& error) {
        SetError(QStringLiteral("The configuration could not be exported. ") + ConfigurationErrorText(error));
        return QByteArray();
    }
}

} // namespace MenuConfigurationTransfer
