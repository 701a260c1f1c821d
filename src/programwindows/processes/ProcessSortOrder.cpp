/*
 * Holds the sort column and direction and orders processes by them, either two at a time or as a
 * whole list. Set turns the column's word into the enum value that Primary and Order choose by;
 * Press and Restore go through it to change the column. Compare reverses the primary result when
 * descending, then falls back to Ties, which is not reversed. Order follows the same steps on keys
 * made beforehand, so a change to the rules of one has to be matched in the other.
 */
#include "programwindows/processes/ProcessSortOrder.h"

#include "processes/ProcessEntry.h"
#include "programwindows/processes/ProcessRowTexts.h"

#include <algorithm>
#include <climits>
#include <unordered_map>

namespace {

// Compares instead of subtracting, so values far apart cannot overflow.
template <class T>
int ThreeWay(T a, T b)
{
    return a < b ? -1 : (a > b ? 1 : 0);
}

// Cuts a comparison result down to -1, 0 or 1, which Compare can negate without overflow.
int Sign(int value)
{
    return value < 0 ? -1 : (value > 0 ? 1 : 0);
}

bool SameWord(const QString& a, const QString& b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

} // namespace

ProcessSortOrder::ProcessSortOrder()
    : mIdentifier(QStringLiteral("name"))
{
    mCollator.setCaseSensitivity(Qt::CaseInsensitive);
}

void ProcessSortOrder::Set(const QString& identifier, bool descending)
{
    mIdentifier = identifier;
    mDescending = descending;
    // A word that is none of these four sorts by name, while mIdentifier keeps the word as given.
    mColumn = SameWord(identifier, QStringLiteral("pid"))      ? Column::Pid
              : SameWord(identifier, QStringLiteral("memory")) ? Column::Memory
              : SameWord(identifier, QStringLiteral("kind"))   ? Column::Kind
              : SameWord(identifier, QStringLiteral("user"))   ? Column::User
                                                               : Column::Name;
}

bool ProcessSortOrder::Restore(const std::optional<QVariantMap>& record,
                               const std::function<bool(const QString&)>& hasColumn)
{
    // Reset first, so each refusal below leaves name ascending behind.
    Set(QStringLiteral("name"), false);
    if (!record) {
        return false;
    }
    const QVariant identifier = record->value(QStringLiteral("identifier"), QString());
    const QVariant direction = record->value(QStringLiteral("direction"), QString());
    // toString would turn a stored number into text, so the types are checked before converting.
    if (identifier.typeId() != QMetaType::QString || direction.typeId() != QMetaType::QString) {
        return false;
    }
    const QString column = identifier.toString();
    const QString way = direction.toString();
    const bool descending = SameWord(way, QStringLiteral("descending"));
    if (!hasColumn || !hasColumn(column) || (!descending && !SameWord(way, QStringLiteral("ascending")))) {
        return false;
    }
    Set(column, descending);
    return true;
}

void ProcessSortOrder::Press(const QString& identifier)
{
    if (SameWord(identifier, mIdentifier)) {
        mDescending = !mDescending;
    } else {
        Set(identifier, false);
    }
}

QVariantMap ProcessSortOrder::Record() const
{
    return {{QStringLiteral("identifier"), mIdentifier},
            {QStringLiteral("direction"), mDescending ? QStringLiteral("descending") : QStringLiteral("ascending")}};
}

// Gives the ascending result for the column; fixed tells Compare not to reverse it when
// descending.
int ProcessSortOrder::Primary(const ProcessEntry& a, const ProcessEntry& b, bool& fixed) const
{
    fixed = false;
    switch (mColumn) {
    case Column::Pid:
        return ThreeWay(a.PID, b.PID);
    case Column::Memory:
        if (a.HasMemoryFootprint != b.HasMemoryFootprint) {
            fixed = true;
            return a.HasMemoryFootprint ? -1 : 1;
        }
        return ThreeWay(a.MemoryFootprintBytes, b.MemoryFootprintBytes);
    case Column::Kind:
        return Sign(mCollator.compare(ProcessRowTexts::KindForEntry(a), ProcessRowTexts::KindForEntry(b)));
    case Column::User:
        return Sign(mCollator.compare(ProcessRowTexts::UserForEntry(a), ProcessRowTexts::UserForEntry(b)));
    case Column::Name:
        break;
    }
    return Sign(mCollator.compare(a.Name, b.Name));
}

// Descending by pid, 10 against 20 gives -1 from Primary and 1 from here, so 20 goes first.
int ProcessSortOrder::Compare(const ProcessEntry& a, const ProcessEntry& b) const
{
    bool fixed = false;
    const int primary = Primary(a, b, fixed);
    if (primary != 0) {
        return fixed || !mDescending ? primary : -primary;
    }
    return Ties(a, b);
}

int ProcessSortOrder::Ties(const ProcessEntry& a, const ProcessEntry& b)
{
    // Names that differ only in letter case tie here, and the pid decides.
    if (const int byName = Sign(QString::compare(a.Name, b.Name, Qt::CaseInsensitive))) {
        return byName;
    }
    if (const int byPid = ThreeWay(a.PID, b.PID)) {
        return byPid;
    }
    if (const int byUser = ThreeWay(a.UserID, b.UserID)) {
        return byUser;
    }
    return Sign(QString::compare(a.StartToken, b.StartToken, Qt::CaseSensitive));
}

std::vector<int> ProcessSortOrder::Order(const std::vector<const ProcessEntry*>& entries) const
{
    // One row's key: a number, or the rank of its text among the texts.
    struct Keyed {
        qint64 Number = 0;
        bool Missing = false;
        int Place = 0;
    };
    const bool textual = mColumn == Column::Name || mColumn == Column::Kind || mColumn == Column::User;
    std::vector<Keyed> keyed(entries.size());
    std::vector<QString> texts;
    if (textual) {
        texts.reserve(entries.size());
    }
    // Once one text has no rank this stays false, and the zeros filled in from there on are
    // replaced below.
    bool ranked = true;
    for (size_t i = 0; i < entries.size(); ++i) {
        const ProcessEntry& entry = *entries[i];
        Keyed& key = keyed[i];
        key.Place = static_cast<int>(i);
        if (mColumn == Column::Pid) {
            key.Number = entry.PID;
        } else if (mColumn == Column::Memory) {
            key.Missing = !entry.HasMemoryFootprint;
            // Capped before the cast: a larger unsigned value would turn negative and sort as the
            // smallest.
            key.Number = static_cast<qint64>(std::min<quint64>(entry.MemoryFootprintBytes, INT64_MAX));
        } else {
            texts.push_back(mColumn == Column::Kind   ? ProcessRowTexts::KindForEntry(entry)
                            : mColumn == Column::User ? ProcessRowTexts::UserForEntry(entry)
                                                      : entry.Name);
            const auto known = mTextRanks.find(texts.back());
            ranked = ranked && known != mTextRanks.end();
            key.Number = ranked ? known->second : 0;
        }
    }
    // Ranks kept from an earlier list hold for any of its texts; a text not
    // met before ranks them all again, with the collator, once each.
    if (textual && !ranked) {
        // These pointers lead into texts, which must not be changed while they are in use.
        std::vector<const QString*> distinct;
        std::unordered_map<QString, int> ranks;
        for (const QString& text : texts) {
            if (ranks.emplace(text, 0).second) {
                distinct.push_back(&text);
            }
        }
        std::sort(distinct.begin(), distinct.end(),
                  [this](const QString* a, const QString* b) { return mCollator.compare(*a, *b) < 0; });
        int rank = 0;
        for (size_t i = 0; i < distinct.size(); ++i) {
            // Neighbours the collator holds equal share a rank, which leaves them to Ties: "Foo",
            // "foo", "goo" get 0, 0, 1.
            rank += i > 0 && mCollator.compare(*distinct[i - 1], *distinct[i]) != 0 ? 1 : 0;
            ranks[*distinct[i]] = rank;
        }
        for (size_t i = 0; i < keyed.size(); ++i) {
            keyed[i].Number = ranks[texts[i]];
        }
        // Ranks belong to texts and not to a column, so they stay valid when the sort column
        // changes.
        mTextRanks = std::move(ranks);
    }
    std::sort(keyed.begin(), keyed.end(), [this, &entries](const Keyed& a, const Keyed& b) {
        bool fixed = false;
        int primary = 0;
        if (a.Missing != b.Missing) {
            fixed = true;
            primary = a.Missing ? 1 : -1;
        } else {
            primary = ThreeWay(a.Number, b.Number);
        }
        if (primary != 0) {
            return (fixed || !mDescending ? primary : -primary) < 0;
        }
        // std::sort does not keep equal elements in their old order, so Ties has to settle it.
        return Ties(*entries[static_cast<size_t>(a.Place)], *entries[static_cast<size_t>(b.Place)]) < 0;
    });
    std::vector<int> order;
    order.reserve(keyed.size());
    for (const Keyed& key : keyed) {
        order.push_back(key.Place);
    }
    return order;
}
