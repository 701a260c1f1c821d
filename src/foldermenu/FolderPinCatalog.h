#pragma once

#include "catalog/ApplicationEntry.h"

#include <QList>
#include <QString>

#include <memory>

// What the folder menus ask of the application catalogue about folder pins.
// Stand-in until the catalogue keeps folder pins: the saved folder pins are
// the ones last given to SetFolderPins, and a pin resolves through its path
// alone.
namespace FolderPinCatalog {

// Whether a saved folder pin has this identifier (exact). Main thread.
bool IsFolderPinCurrent(const QString& stableID);

// Whether the first saved folder pin with the entry's identifier still has
// the entry's path and bookmark. Main thread.
bool IsFolderPinCurrentIdentity(const std::shared_ptr<ApplicationEntry>& entry);

// Takes a worker's resolution of the pin into the saved pin when that pin
// still has the path and bookmark the work started from. Main thread.
bool AcceptFolderResolution(const std::shared_ptr<ApplicationEntry>& pin,
                            const std::shared_ptr<ApplicationEntry>& resolved);

// The pinned folder's path, or empty when it is not a real folder now; sets
// the entry's title and canonical path. Reads and writes only the entry, so
// a worker may call it on its own copy.
QString ResolvePinnedFolder(ApplicationEntry& entry);

// The saved folder pins (stand-in for the saved menu). Main thread.
void SetFolderPins(const QList<std::shared_ptr<ApplicationEntry>>& pins);
QList<std::shared_ptr<ApplicationEntry>> FolderPins();

} // namespace FolderPinCatalog
