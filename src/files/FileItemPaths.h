#pragma once

#include "platform/BundleInspector.h"

#include <QFileInfo>
#include <QImage>
#include <QString>

// Helpers on file items. This header: paths, icons, bundles and reveal.
namespace FileItems {

// The item's native path; "" (and a debug-log line) for an item without one.
// None raises NilObjectException. With shortenHome, a path inside the user's home folder starts with "~/".
QString ItemPath(const QFileInfo& item, bool shortenHome);

// "~" alone or "~/..." with the home folder's path in place of the tilde;
// any other path unchanged.
QString UNIXPathToAbsolute(const QString& path);

// The item of a POSIX path, "~" expanded; none for a path that names none.
QFileInfo UNIXPathToFolderItem(const QString& path);

// The desktop's icon of an existing item at size x size pixels; a null image
// for a missing item or when the desktop has none. None raises
// NilObjectException.
QImage Icon(const QFileInfo& item, qint64 size);

// What the desktop knows of the item as an application bundle.
Platform::BundleInfo Bundle(const QFileInfo& item);

// Shows the item selected in the file manager; beeps for a missing item or
// when the desktop refuses.
void RevealInFileManager(const QFileInfo& item);

} // namespace FileItems
