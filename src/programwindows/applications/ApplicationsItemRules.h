#pragma once

#include "catalog/ApplicationEntry.h"
#include "platform/BundleInspector.h"

#include <QList>
#include <QString>
#include <QStringList>

// The rules of the Menu Items window that need no window: an entry's status
// word, which commands an entry allows, what the item context menu offers,
// and the new pin order a drag asks for. Command words compare without
// regard to letter case.
namespace ApplicationsItemRules {

// Neither a separator, nor a folder, nor a file.
bool IsApplication(const ApplicationEntry& entry);

// "Separator", "Unavailable", "Available", "Excluded", "Missing", "Active",
// "Hidden", "Running" or "Closed", by the first rule that holds; empty for
// none.
QString StateText(const ApplicationEntry* entry);

// Whether the command may be applied to the entry. Sampling asks the
// sampling module last.
bool CanPerformItemAction(const ApplicationEntry* entry, const QString& command);

// The commands of the item context menu for these entries, in menu order;
// "-" stands for a separator line. Empty entries give no menu.
QStringList ItemMenuCommands(const ApplicationEntryList& entries, bool excludedView);
// The same, with "moveup" and "movedown" before "remove" where the
// selection can move that way.
QStringList ItemMenuCommands(const ApplicationEntryList& entries, bool excludedView, bool canMoveUp, bool canMoveDown);
// The caption of a context-menu command.
QString ItemMenuCaption(const QString& command);

// The whole new order after the selected rows were dropped at the gap
// newPosition (0 above the first row, the row count below the last),
// counted over the rows as they stand. The moved identifiers keep their
// order and become one block; moved receives them.
QStringList ReorderedIDs(const QStringList& ids, const QList<bool>& selected, qint64 newPosition, QStringList* moved);

// The gap a Move Up (step -1) or Move Down (step 1) drops the selected rows
// at, as a drag would: above the row before the first selected one, or below
// the row after the last. -1 when nothing is selected or the selection
// already touches that end of the list.
qint64 MoveGap(const QList<bool>& selected, int step);

// Why a desktop entry chosen to pin is refused, in one sentence: one that
// is no application, one the desktop hides (Hidden), one kept out of menus
// (NoDisplay), one shown only in other desktops. Empty when nothing in the
// entry itself stands against pinning it.
QString WhyNotPinned(const Platform::BundleInfo& info);

// Two excluded rows with the same key show once: the path, a NUL, the
// bundle identifier; compared with letter case.
QString ExcludedRowKey(const ApplicationEntry& entry);

} // namespace ApplicationsItemRules
