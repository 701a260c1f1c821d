#pragma once

#include <QCollator>
#include <QString>
#include <QVariantMap>

#include <functional>
#include <optional>
#include <unordered_map>
#include <vector>

class ProcessEntry;

// The Processes window's order: a column and a direction, the record it is
// kept in ("ProcessesSort") and the comparison of two rows under it. Main
// thread only.
class ProcessSortOrder {
public:
    ProcessSortOrder();

    QString Identifier() const { return mIdentifier; }
    bool Descending() const { return mDescending; }
    void Set(const QString& identifier, bool descending);

    // Takes a stored record when its identifier names a column (hasColumn)
    // and its direction is "ascending" or "descending", letter case aside;
    // anything else leaves name ascending. False when the record was refused.
    bool Restore(const std::optional<QVariantMap>& record, const std::function<bool(const QString&)>& hasColumn);
    // A header click: a new column starts ascending, the same one flips.
    void Press(const QString& identifier);
    QVariantMap Record() const;

    // Negative when a goes first. Rows without a memory figure go last in
    // both directions; ties fall back to name, pid, uid and start token,
    // always ascending, so two processes never compare equal.
    int Compare(const ProcessEntry& a, const ProcessEntry& b) const;
    // The places of the entries in the order Compare gives them. Each row's
    // key for the column is made once, not at every comparison: a number, or
    // the rank of its text, kept from one call to the next while the texts
    // are ones ranked before.
    std::vector<int> Order(const std::vector<const ProcessEntry*>& entries) const;

private:
    int Primary(const ProcessEntry& a, const ProcessEntry& b, bool& fixed) const;
    // The comparison after an equal primary key.
    static int Ties(const ProcessEntry& a, const ProcessEntry& b);

    // The column named once per change, not on every comparison.
    enum class Column { Name, Pid, Memory, Kind, User };

    QString mIdentifier;
    Column mColumn = Column::Name;
    bool mDescending = false;
    QCollator mCollator;
    // The rank of each text in the collator's order, from the last call of
    // Order that ranked texts.
    mutable std::unordered_map<QString, int> mTextRanks;
};
