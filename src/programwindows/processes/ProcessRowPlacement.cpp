/*
 * Finds the longest increasing subsequence of new places along the old order, in O(n log n) steps.
 * The first overload only builds the lookup of places that the second works on.
 */
#include "programwindows/processes/ProcessRowPlacement.h"

#include <QHash>

#include <algorithm>

namespace ProcessRowPlacement {

std::vector<bool> StayingRows(const QStringList& oldKeys, const QStringList& newKeys)
{
    QHash<QString, qint64> newPlace;
    newPlace.reserve(newKeys.size());
    for (qint64 i = 0; i < newKeys.size(); ++i) {
        newPlace.insert(newKeys.at(i), i);
    }
    return StayingRows(oldKeys, newPlace);
}

std::vector<bool> StayingRows(const QStringList& oldKeys, const QHash<QString, qint64>& newPlace)
{
    // Longest increasing run of new places along the old order
    // (patience sorting), remembering each step's predecessor.
    std::vector<int> places(oldKeys.size(), -1);
    std::vector<int> tails; // old index ending the best run of each length
    std::vector<int> before(oldKeys.size(), -1);
    for (int i = 0; i < oldKeys.size(); ++i) {
        const auto found = newPlace.constFind(oldKeys.at(i));
        if (found == newPlace.constEnd()) {
            continue;
        }
        places[i] = static_cast<int>(*found);
        // The places in tails rise from left to right, which the binary search needs. For places
        // 2, 0, 1 tails holds 2, then 0, then 0 and 1, so the last two rows stay.
        const auto slot = std::lower_bound(tails.begin(), tails.end(), places[i],
                                           [&places](int oldIndex, int place) { return places[oldIndex] < place; });
        if (slot != tails.begin()) {
            before[i] = *(slot - 1);
        }
        if (slot == tails.end()) {
            tails.push_back(i);
        } else {
            *slot = i;
        }
    }
    std::vector<bool> staying(oldKeys.size(), false);
    // Follows the predecessors back from the longest run's end; -1 ends the walk, also when no key
    // is shared.
    for (int i = tails.empty() ? -1 : tails.back(); i >= 0; i = before[i]) {
        staying[i] = true;
    }
    return staying;
}

} // namespace ProcessRowPlacement
