#pragma once

#include "catalog/ApplicationEntry.h"

#include <QSet>
#include <QString>

// The identities of imported items, kept for look-ups in constant time: two
// entries share one when they are items of one kind with the same identifier
// and the same path, trailing "/" aside. A list of 1,000 items checked
// against itself would otherwise take half a million comparisons.
class ImportIdentitySet {
public:
    ImportIdentitySet() = default;
    // With room for `more` identities besides these entries'.
    explicit ImportIdentitySet(const ApplicationEntryList& entries, qsizetype more = 0);

    // False when an equal identity was there already.
    bool Insert(const ApplicationEntryRef& entry);

    // Empty for an entry that has no identity (none, a separator, no path).
    // Made once per item by callers that look one item up in several sets.
    static QString KeyOf(const ApplicationEntryRef& entry);
    bool ContainsKey(const QString& key) const;
    // False only when the key was there already: an empty key (an entry
    // without identity) is new each time.
    bool InsertNewKey(const QString& key);
    // Room for this many identities, so that filling the set never rehashes.
    void Reserve(qsizetype count) { mKeys.reserve(count); }

private:
    QSet<QString> mKeys;
};
