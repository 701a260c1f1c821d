#pragma once

// What folder pins and file pins share: finding the item again, renewing its
// reference, their snapshot row and their errors. Safe on any thread for
// entries of the caller's own.
#include "catalog/ApplicationEntry.h"

#include <exception>
#include <functional>

namespace ApplicationCatalog {

// The item the pin's bookmark leads to; with no bookmark, its absolute path.
// Empty when the bookmark no longer resolves (the path is then not tried).
QString FindPinnedItem(const ApplicationEntry& pin, bool& stale);

// Makes the reference anew when it has none, is stale or names another path;
// false when no bookmark can be made.
bool RenewPinnedReference(ApplicationEntry& pin, const QString& file, bool stale);

// The displayed name of an item; the fallback when it has none.
QString DisplayNameOf(const QString& file, const QString& fallback);

// The row of a folder or file pin: never running, never excluded, titled by
// its label, else its title, else its path.
ApplicationEntryRef PinnedItemRow(const ApplicationEntryRef& pin);

// Pins a canonical folder or file at the end of the pins; an item pinned
// already is only saved again. False, with bookmarkFailure as the sentence,
// when no reference to it can be made.
bool AppendItemPin(const QString& canonical, bool folder, const QString& title, const QString& bookmarkFailure);

// Whether the entry is still stored as a pin of its kind (isKind), with the
// same path and reference.
bool IsCurrentItemPin(const ApplicationEntryRef& entry, bool (*isKind)(const ApplicationEntryRef&));

// What a folder or file pin's actions need of their kind: the item's path
// now (empty when it is unavailable, with the sentence in why) and their
// sentences.
struct PinnedItemActions {
    std::function<QString(const ApplicationEntryRef& entry, QString& why)> Resolve;
    QString RevealFailed;
    QString OpenFailed;
    QString NoSuchAction;
    QString ActionFailed;
};

// Opens or reveals a folder or file pin, or unpins it.
void PerformPinnedItemAction(const QString& action, const ApplicationEntryRef& entry, const PinnedItemActions& kind);

QString ExceptionText(const std::exception& error);

} // namespace ApplicationCatalog
