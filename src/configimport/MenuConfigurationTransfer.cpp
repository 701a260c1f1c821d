#include "configimport/MenuConfigurationTransfer.h"

#include "configimport/MenuConfigurationDocument.h"
#include "core/DebugLog.h"
#include "foundation/RuntimeException.h"
#include "foundation/TextValues.h"
#include "platform/BundleInspector.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSet>
#include <QStringDecoder>

#include <algorithm>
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
// A stateless decoder counts a sequence cut short at the end as an error too.
bool IsStrictUtf8(const QByteArray& bytes)
{
    QStringDecoder decoder(QStringConverter::Utf8, QStringConverter::Flag::Stateless);
    const QString text = decoder.decode(bytes);
    return !decoder.hasError();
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

// One pass over the bytes: the nesting rule (Qt's reader allows far deeper
// nesting), the number of members written in objects (a colon outside
// strings), so that a key the reader folded into another can be told, and
// whether a string opens with a byte-order mark.
struct JsonStructure {
    qint64 Members = 0;
    bool MarkOpensString = false;
};

bool ScanStructure(const QByteArray& text, JsonStructure& structure)
{
    structure = JsonStructure();
    const QByteArrayView bytes(text);
    int depth = 0;
    JsonStringCursor cursor;
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        const char c = bytes[i];
        if (cursor.Consume(c)) {
            continue;
        }
        switch (c) {
        case '"':
            cursor.InString = true;
            if (bytes.sliced(i + 1).startsWith("\xEF\xBB\xBF")) {
                structure.MarkOpensString = true;
            }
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
            ++structure.Members;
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

// The members of the file a checked document came from: the envelope's four
// and each record's own, which its decoded record keeps one for one.
qint64 DecodedMemberCount(const MenuConfigurationDocument& document)
{
    qint64 count = 4;
    for (const QVariantList* list : {&document.Pins, &document.Exclusions}) {
        for (const QVariant& record : *list) {
            count += record.toMap().size();
        }
    }
    return count;
}

// The rules read a parsed JSON tree and records handed in to be written
// alike; a JSON number arrives as either kind of number.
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

bool IsNumber(const QJsonValue& value)
{
    return value.isDouble();
}

bool IsRecord(const QVariant& value)
{
    return value.typeId() == QMetaType::QVariantMap;
}

bool IsRecord(const QJsonValue& value)
{
    return value.isObject();
}

bool IsList(const QVariant& value)
{
    return value.typeId() == QMetaType::QVariantList;
}

bool IsList(const QJsonValue& value)
{
    return value.isArray();
}

bool IsText(const QVariant& value)
{
    return value.typeId() == QMetaType::QString;
}

// A member read in place, without making a value of it first.
bool IsText(const QJsonValueConstRef& value)
{
    return value.isString();
}

QVariantMap RecordOf(const QVariant& value)
{
    return value.toMap();
}

QJsonObject RecordOf(const QJsonValue& value)
{
    return value.toObject();
}

QVariantList ListOf(const QVariant& value)
{
    return value.toList();
}

QJsonArray ListOf(const QJsonValue& value)
{
    return value.toArray();
}

template <typename Record>
bool HasKeysExactly(const Record& record, std::initializer_list<const QString*> keys)
{
    if (record.size() != qsizetype(keys.size())) {
        return false;
    }
    // As many members as keys, each key once: every key there leaves room for no other.
    return std::all_of(keys.begin(), keys.end(), [&record](const QString* key) { return record.contains(*key); });
}

template <typename Record>
bool ReadTextOf(const Record& record, const QString& key, qint64 maximum, QString& value)
{
    const auto found = record.constFind(key);
    if (found == record.constEnd() || !IsText(found.value())) {
        return false;
    }
    value = found.value().toString();
    // A text has no more code points than UTF-16 units: only a long one is counted.
    if (value.size() > maximum && TextValues::CodePointCount(value) > maximum) {
        return false;
    }
    return !TextValues::HasUnstorableCharacter(value);
}

QString NormalizedPath(QString path)
{
    while (path.size() > 1 && path.endsWith(QLatin1Char('/'))) {
        path.chop(1);
    }
    return path;
}

bool HasApplicationEnding(const QString& path, const QString& suffix)
{
    return !suffix.isEmpty() && path.endsWith(suffix, Qt::CaseInsensitive);
}

template <typename Record>
bool ReadFolderPathOf(const Record& record, QString& path)
{
    if (!ReadTextOf(record, kPathKey, 4096, path)) {
        return false;
    }
    path = NormalizedPath(path);
    return path.startsWith(QLatin1Char('/'));
}

template <typename Record>
bool ReadIdentityOf(const Record& record, const QString& suffix, QString& path, QString& bundleIdentifier)
{
    if (!ReadTextOf(record, kPathKey, 4096, path) || !ReadTextOf(record, kIdentifierKey, 512, bundleIdentifier)
        || bundleIdentifier.isEmpty()) {
        return false;
    }
    path = NormalizedPath(path);
    return path.startsWith(QLatin1Char('/')) && HasApplicationEnding(path, suffix);
}

// A record handed in as a dictionary that the check leaves as it is (no
// trailing slash trimmed from its path) is kept, not built again; a parsed
// JSON record is always turned into one.
QVariantMap KeptOrNone(const QJsonObject&, const QString*)
{
    return QVariantMap();
}

QVariantMap KeptOrNone(const QVariantMap& record, const QString* path)
{
    if (!path) {
        return record;
    }
    const auto written = record.constFind(kPathKey);
    return written != record.constEnd() && written->toString().size() == path->size() ? record : QVariantMap();
}

// Adds the path; false when it was there already. One hash where
// contains and insert take two.
bool AddNewPath(QSet<QString>& paths, const QString& path)
{
    const qsizetype before = paths.size();
    paths.insert(path);
    return paths.size() != before;
}

// What one check of a whole envelope looks up once, not once per record.
struct EnvelopeCheck {
    qint64 Version = 2;
    QString Suffix = Platform::Bundles().BundleSuffix();
    // Kept in sets: a list of 1,000 paths searched once per record is slow.
    QSet<QString> PinnedPaths;
    QSet<QString> ExcludedPaths;
};

template <typename Value>
QVariantMap DecodedPin(const Value& element, EnvelopeCheck& check)
{
    if (!IsRecord(element)) {
        Refuse("A pinned item must be a JSON object.");
    }
    const auto record = RecordOf(element);
    QString kind;
    if (!ReadTextOf(record, kKindKey, 20, kind)) {
        Refuse("A pinned item has an invalid kind.");
    }
    QVariantMap decoded;
    if (kind == kSeparatorKind) {
        if (record.size() != 1) {
            Refuse("A separator contains unsupported fields.");
        }
        if (QVariantMap kept = KeptOrNone(record, nullptr); !kept.isEmpty()) {
            return kept;
        }
        decoded.insert(kKindKey, kSeparatorKind);
        return decoded;
    }
    QString path;
    QString label;
    if (kind == kApplicationKind) {
        if (!HasKeysExactly(record, {&kKindKey, &kIdentifierKey, &kPathKey, &kLabelKey})) {
            Refuse("A pinned application has missing or unsupported fields.");
        }
        QString identifier;
        if (!ReadIdentityOf(record, check.Suffix, path, identifier) || !ReadTextOf(record, kLabelKey, 256, label)) {
            Refuse("A pinned application has an invalid path, identifier, or label.");
        }
        if (!AddNewPath(check.PinnedPaths, path)) {
            Refuse("The configuration contains the same pinned application path more than once.");
        }
        if (QVariantMap kept = KeptOrNone(record, &path); !kept.isEmpty()) {
            return kept;
        }
        // In key order, each after the last.
        decoded.insert(decoded.cend(), kIdentifierKey, identifier);
        decoded.insert(decoded.cend(), kKindKey, kApplicationKind);
        decoded.insert(decoded.cend(), kLabelKey, label);
        decoded.insert(decoded.cend(), kPathKey, path);
        return decoded;
    }
    if (kind == kFolderKind || kind == kFileKind) {
        if (check.Version != 2) {
            Refuse("File and folder pins require a version 2 menu configuration.");
        }
        if (!HasKeysExactly(record, {&kKindKey, &kPathKey, &kLabelKey})) {
            Refuse("A pinned file or folder has missing or unsupported fields.");
        }
        if (!ReadFolderPathOf(record, path) || !ReadTextOf(record, kLabelKey, 256, label)) {
            Refuse("A pinned file or folder has an invalid path or label.");
        }
        if (!AddNewPath(check.PinnedPaths, path)) {
            Refuse("The configuration contains the same pinned path more than once.");
        }
        if (QVariantMap kept = KeptOrNone(record, &path); !kept.isEmpty()) {
            return kept;
        }
        decoded.insert(decoded.cend(), kKindKey, kind == kFileKind ? kFileKind : kFolderKind);
        decoded.insert(decoded.cend(), kLabelKey, label);
        decoded.insert(decoded.cend(), kPathKey, path);
        return decoded;
    }
    Refuse("The configuration contains an unsupported pinned item kind.");
}

template <typename Value>
QVariantMap DecodedExclusion(const Value& element, EnvelopeCheck& check)
{
    if (!IsRecord(element)) {
        Refuse("An excluded application must be a JSON object.");
    }
    const auto record = RecordOf(element);
    if (!HasKeysExactly(record, {&kIdentifierKey, &kPathKey})) {
        Refuse("An excluded application has missing or unsupported fields.");
    }
    QString path;
    QString identifier;
    if (!ReadIdentityOf(record, check.Suffix, path, identifier)) {
        Refuse("An excluded application has an invalid path or identifier.");
    }
    if (!AddNewPath(check.ExcludedPaths, path)) {
        Refuse("The configuration contains the same excluded application path more than once.");
    }
    if (QVariantMap kept = KeptOrNone(record, &path); !kept.isEmpty()) {
        return kept;
    }
    QVariantMap decoded;
    decoded.insert(decoded.cend(), kIdentifierKey, identifier);
    decoded.insert(decoded.cend(), kPathKey, path);
    return decoded;
}

template <typename Value>
DocumentRef CheckedEnvelope(const Value& value)
{
    if (!IsRecord(value)) {
        Refuse("The configuration must contain one JSON object.");
    }
    const auto envelope = RecordOf(value);
    if (!HasKeysExactly(envelope, {&kFormatKey, &kVersionKey, &kPinsKey, &kExclusionsKey})) {
        Refuse("The configuration has missing or unsupported fields.");
    }
    QString format;
    if (!ReadTextOf(envelope, kFormatKey, 100, format)) {
        Refuse("The configuration format is invalid.");
    }
    if (format != kFormatName) {
        Refuse("This file is not a Vantrel configuration.");
    }
    const Value version = envelope.value(kVersionKey);
    if (!IsNumber(version)) {
        Refuse("The configuration version must be the number 1 or 2.");
    }
    const double number = version.toDouble();
    if (number != 1 && number != 2) {
        Refuse("This configuration version is not supported.");
    }
    const Value pins = envelope.value(kPinsKey);
    const Value exclusions = envelope.value(kExclusionsKey);
    if (!IsList(pins) || !IsList(exclusions)) {
        Refuse("The configuration lists must be JSON arrays.");
    }
    const auto pinList = ListOf(pins);
    const auto exclusionList = ListOf(exclusions);
    if (pinList.size() + exclusionList.size() > kMaximumItems) {
        Refuse("A configuration can contain at most 1,000 items.");
    }
    auto document = std::make_shared<MenuConfigurationDocument>();
    document->FormatVersion = qint64(number);
    EnvelopeCheck check;
    check.Version = document->FormatVersion;
    check.PinnedPaths.reserve(pinList.size());
    check.ExcludedPaths.reserve(exclusionList.size());
    document->Pins.reserve(pinList.size());
    for (const auto& element : pinList) {
        document->Pins.append(DecodedPin<Value>(element, check));
    }
    document->Exclusions.reserve(exclusionList.size());
    for (const auto& element : exclusionList) {
        document->Exclusions.append(DecodedExclusion<Value>(element, check));
    }
    return document;
}

template <typename Value>
DocumentRef ValidatedTree(const Value& value)
{
    try {
        return CheckedEnvelope<Value>(value);
    } catch (const ConfigurationRuleFailure& failure) {
        SetError(failure.Message());
        return nullptr;
    }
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
        DebugLogging::LogDebugLine(QStringLiteral("Vantrel configuration: ") + message);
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
    return ReadTextOf(record, key, maximum, value);
}

bool ReadFolderPath(const QVariantMap& record, QString& path)
{
    return ReadFolderPathOf(record, path);
}

bool ReadIdentity(const QVariantMap& record, QString& path, QString& bundleIdentifier)
{
    return ReadIdentityOf(record, Platform::Bundles().BundleSuffix(), path, bundleIdentifier);
}

bool HasBoundedNesting(const QByteArray& text)
{
    JsonStructure structure;
    return ScanStructure(text, structure);
}

DocumentRef ValidateEnvelope(const QVariant& value)
{
    return ValidatedTree(value);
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
    JsonStructure structure;
    if (!ScanStructure(text, structure)) {
        SetError(QStringLiteral("The configuration contains unsupported JSON nesting."));
        return nullptr;
    }
    try {
        // A leading byte-order mark is passed over by the reader.
        QJsonParseError error{};
        const QJsonDocument parsed =
            QJsonDocument::fromJson(structure.MarkOpensString ? KeepMarksOpeningStrings(text) : text, &error);
        if (error.error != QJsonParseError::NoError) {
            QString reason = error.errorString();
            if (!reason.isEmpty()) {
                reason[0] = reason.at(0).toUpper();
            }
            SetError(QStringLiteral("The configuration is not valid JSON. ") + reason + QLatin1Char('.'));
            return nullptr;
        }
        // The reader keeps the last of two equal keys; which value a record
        // meant would be a guess, so such a file is refused, whatever else
        // is wrong with it.
        const QJsonValue root = parsed.isObject() ? QJsonValue(parsed.object()) : QJsonValue(parsed.array());
        DocumentRef document;
        QString failure;
        try {
            document = CheckedEnvelope<QJsonValue>(root);
        } catch (const ConfigurationRuleFailure& refusal) {
            failure = refusal.Message();
        }
        // A checked document holds exactly the members of the file's records,
        // so the tree needs counting only when a rule refused it.
        if ((document ? DecodedMemberCount(*document) : MemberCount(root)) != structure.Members) {
            SetError(QStringLiteral(
                "The configuration is not valid JSON. A JSON object contains the same key more than once."));
            return nullptr;
        }
        if (!document) {
            SetError(failure);
        }
        return document;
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

namespace {

QByteArray WrittenByQt(const QVariantMap& envelope)
{
    return QJsonDocument(QJsonObject::fromVariantMap(envelope)).toJson(QJsonDocument::Indented);
}

// The records' envelope re-checked as a file would be, or an empty map with
// the rule's message in LastError.
QVariantMap CheckedEnvelopeOf(const QVariantList& pins, const QVariantList& exclusions)
{
    const DocumentRef checked = ValidateEnvelope(EnvelopeFor(pins, exclusions));
    return checked ? EnvelopeFor(checked->Pins, checked->Exclusions) : QVariantMap();
}

bool FitsTheFileLimit(qsizetype size)
{
    if (size > kMaximumBytes) {
        SetError(QStringLiteral("The exported configuration would exceed 1 MiB."));
        return false;
    }
    return true;
}

void FailExport(const std::exception& error)
{
    SetError(QStringLiteral("The configuration could not be exported. ") + ConfigurationErrorText(error));
}

} // namespace

QByteArray Encode(const QVariantList& pins, const QVariantList& exclusions)
{
    gLastError.clear();
    try {
        const QVariantMap envelope = CheckedEnvelopeOf(pins, exclusions);
        if (envelope.isEmpty()) {
            return QByteArray();
        }
        const QByteArray text = WrittenByQt(envelope);
        return FitsTheFileLimit(text.size()) ? text : QByteArray();
    } catch (const std::exception& error) {
        FailExport(error);
        return QByteArray();
    }
}

qint64 EncodedSize(const QVariantList& pins, const QVariantList& exclusions)
{
    const QByteArray text = Encode(pins, exclusions);
    return text.isEmpty() ? -1 : text.size();
}

} // namespace MenuConfigurationTransfer
