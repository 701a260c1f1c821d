#pragma once

#include <QString>
#include <QVariant>

// Every read, write, removal and synchronisation of a preference goes through
// these four calls. Values cross as the program's values (QVariant) and are
// stored as property-list values. Domains: the empty text is the program's own
// domain (its bundle identifier); "NSGlobalDomain" in any case is the
// any-application domain; any other text is an application identifier.
namespace CorePreferences {

// The domain as the platform names it.
QString ResolveDomain(const QString& domain);

// The stored value converted back; an invalid QVariant when the key has none.
// Does not synchronise first.
QVariant AppGetKey(const QString& domain, const QString& key);

// Stores the value (a value without a property-list form removes the key) and
// synchronises the domain; the synchronisation's result.
bool AppSetKey(const QString& domain, const QString& key, const QVariant& value);

// Removes the key and synchronises the domain; the synchronisation's result.
bool AppRemoveKey(const QString& domain, const QString& key);

// Writes the domain's changes and reads what changed on disk. A failure is
// logged and gives false. The user's store is shared by every host, so the
// flags select nothing further; every caller passes false and true.
bool SynchronizeDomain(const QString& domain, bool anyUser, bool anyHost);

// A line for the debug log about a failed synchronisation, with the store's
// reason when it gave one.
QString SynchronizeFailureText(const QString& line);

} // namespace CorePreferences
