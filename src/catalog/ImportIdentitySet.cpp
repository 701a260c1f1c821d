/*
 * Reduces catalog entries to text keys and keeps those keys in a hash set. Insert builds the key
 * through KeyOf, while ContainsKey and InsertNewKey take one made beforehand. An empty key stands
 * for an entry without identity and is never stored.
 */
#include "catalog/ImportIdentitySet.h"

#include "catalog/ApplicationCatalog.h"

ImportIdentitySet::ImportIdentitySet(const ApplicationEntryList& entries, qsizetype more)
{
    mKeys.reserve(entries.size() + more);
    for (const ApplicationEntryRef& entry : entries) {
        Insert(entry);
    }
}

bool ImportIdentitySet::ContainsKey(const QString& key) const
{
    return !key.isEmpty() && mKeys.contains(key);
}

bool ImportIdentitySet::Insert(const ApplicationEntryRef& entry)
{
    const QString key = KeyOf(entry);
    // An entry without identity gives false here too, whereas InsertNewKey gives true for its
    // empty key.
    if (key.isEmpty() || mKeys.contains(key)) {
        return false;
    }
    mKeys.insert(key);
    return true;
}

bool ImportIdentitySet::InsertNewKey(const QString& key)
{
    if (key.isEmpty()) {
        return true;
    }
    const qsizetype before = mKeys.size();
    mKeys.insert(key);
    return mKeys.size() != before;
}

QString ImportIdentitySet::KeyOf(const ApplicationEntryRef& entry)
{
    if (!entry || entry->IsSeparator) {
        return QString();
    }
    const QString path = ApplicationCatalog::NormalizedImportPath(entry->BundlePath);
    if (path.isEmpty()) {
        return QString();
    }
    // The identifier's length keeps identifier and path apart whatever they hold.
    QString key;
    key.reserve(path.size() + entry->BundleIdentifier.size() + 16);
    // A file with identifier "com.a" and normalized path "/x" gets the key "-F5:com.a/x".
    key.append(QLatin1Char(entry->IsFolder ? 'D' : '-')).append(QLatin1Char(entry->IsFile ? 'F' : '-'));
    char digits[24];
    char* first = digits + sizeof digits;
    *--first = ':';
    // The digits are filled in from the back; the do-while gives an empty identifier its "0".
    qsizetype length = entry->BundleIdentifier.size();
    do {
        *--first = char('0' + length % 10);
        length /= 10;
    } while (length > 0);
    key.append(QLatin1StringView(first, digits + sizeof digits - first));
    return key.append(entry->BundleIdentifier).append(path);
}
