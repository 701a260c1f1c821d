/*
 * Checks, reads and writes the column layout a table keeps in the preferences. Read accepts a
 * record whole or not at all, so a caller never gets half a layout. Write puts the data in the
 * form Read expects and only logs a failure, so saving a layout does not interrupt its caller for
 * a standard exception.
 */
#include "controls/table/TableColumnRecord.h"

#include "core/CorePreferences.h"
#include "core/DebugLog.h"
#include "foundation/TextValues.h"

#include <algorithm>
#include <exception>

namespace {

// Digits only, whole points between the two limits.
bool AcceptableColumnWidth(const QString& text)
{
    // The digit loop passes an empty text, so it is refused here; signs and spaces fail in the
    // loop. A number too long for 64 bits clears ok.
    if (text.isEmpty()) {
        return false;
    }
    for (const QChar c : text) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9')) {
            return false;
        }
    }
    bool ok = false;
    const qlonglong value = text.toLongLong(&ok);
    return ok && value >= TableColumnRecord::kMinimumWidth && value <= TableColumnRecord::kMaximumWidth;
}

QString RecordText(const QVariantMap& record, const QString& key, bool* isText)
{
    // A missing key yields an empty string, which still counts as text; the checks in Read on
    // version, count and width then reject it. isText only ever goes from true to false, so one
    // flag can gather the result of several calls.
    const QVariant value = record.value(key, QString());
    *isText = *isText && value.typeId() == QMetaType::QString;
    return value.toString();
}

} // namespace

namespace TableColumnRecord {

qsizetype IndexOf(const QStringList& list, const QString& text)
{
    for (qsizetype i = 0; i < list.size(); ++i) {
        if (TextValues::SameText(list.at(i), text)) {
            return i;
        }
    }
    return -1;
}

bool AcceptableIdentifiers(const QStringList& identifiers)
{
    for (qsizetype i = 0; i < identifiers.size(); ++i) {
        const QString& identifier = identifiers.at(i);
        // Each identifier is compared with those before it, which is enough to find any pair. A
        // TAB inside one would split it in two when the stored order is read. An empty list
        // passes.
        if (identifier.isEmpty() || identifier.contains(QLatin1Char('\t'))
            || IndexOf(identifiers.mid(0, i), identifier) >= 0) {
            return false;
        }
    }
    return true;
}

std::optional<std::pair<QStringList, QStringList>> Read(const PreferenceKeys::DictionaryKey& key,
                                                        const QStringList& identifiers)
{
    const std::optional<QVariantMap> record = CorePreferences::GetPrefsDictionaryValue(key);
    if (!record) {
        return std::nullopt;
    }
    bool allText = true;
    const QString version = RecordText(*record, QStringLiteral("version"), &allText);
    const QString orderText = RecordText(*record, QStringLiteral("order"), &allText);
    const QString widthsText = RecordText(*record, QStringLiteral("widths"), &allText);
    if (!allText || version != QLatin1String("1")) {
        return std::nullopt;
    }
    const QStringList order = orderText.split(QLatin1Char('\t'));
    const QStringList widths = widthsText.split(QLatin1Char(','));
    // split returns one empty piece for an empty text, so a table without columns never matches a
    // record.
    if (order.size() != identifiers.size() || widths.size() != identifiers.size()) {
        return std::nullopt;
    }
    for (qsizetype i = 0; i < order.size(); ++i) {
        // Equal counts, known names and no repeats together make the order a rearrangement of the
        // table's distinct identifiers. The stored spelling is returned, which may differ in
        // letter case, so look entries up with IndexOf.
        if (IndexOf(identifiers, order.at(i)) < 0 || IndexOf(order.mid(0, i), order.at(i)) >= 0
            || !AcceptableColumnWidth(widths.at(i))) {
            return std::nullopt;
        }
    }
    return std::make_pair(order, widths);
}

void Write(const PreferenceKeys::DictionaryKey& key, const QStringList& order, const QList<int>& widths)
{
    QStringList widthTexts;
    for (const int width : widths) {
        // Read refuses the whole record for one width out of bounds, so widths are clamped first:
        // 12 is stored as 40 and 9000 as 4000. The widths must come in the same sequence as order,
        // one for each entry.
        widthTexts.append(QString::number(std::clamp(width, kMinimumWidth, kMaximumWidth)));
    }
    const QString orderText = order.join(QLatin1Char('\t'));
    const QString widthsText = widthTexts.join(QLatin1Char(','));
    const QVariantMap record{{QStringLiteral("version"), QStringLiteral("1")},
                             {QStringLiteral("order"), orderText},
                             {QStringLiteral("widths"), widthsText}};
    try {
        CorePreferences::SetPrefsDictionaryValue(key, record);
        CorePreferences::Synchronize();
        // Reading back notices a store that dropped or altered the values without throwing. The
        // outcome is only logged; nothing is retried.
        const std::optional<QVariantMap> stored = CorePreferences::GetPrefsDictionaryValue(key);
        if (!stored) {
            DebugLogging::LogDebugLine(QStringLiteral("Vantrel table layout could not be read back after saving."));
            return;
        }
        if (!TextValues::SameText(stored->value(QStringLiteral("order")).toString(), orderText)
            || !TextValues::SameText(stored->value(QStringLiteral("widths")).toString(), widthsText)) {
            DebugLogging::LogDebugLine(
                QStringLiteral("Vantrel table layout did not match the saved column arrangement."));
        }
    } catch (const std::exception& error) {
        DebugLogging::LogDebugLine(QStringLiteral("Vantrel table layout could not be saved: ")
                                   + QString::fromUtf8(error.what()));
    }
}

} // namespace TableColumnRecord
