#pragma once

#include <QHash>
#include <QStringList>

#include <vector>

// Which rows of a list can stay where they are when it takes a new order:
// the longest run of old rows that already stand in the new order. Every
// other row is taken out and put in again at its new place, so rows move as
// little as the new order allows. Keys are unique in each list.
namespace ProcessRowPlacement {

// For each old key, whether its row stays. Keys missing from the new list
// never stay.
std::vector<bool> StayingRows(const QStringList& oldKeys, const QStringList& newKeys);
// The same with the new list given as each key's place in it.
std::vector<bool> StayingRows(const QStringList& oldKeys, const QHash<QString, qint64>& newPlaces);

} // namespace ProcessRowPlacement
