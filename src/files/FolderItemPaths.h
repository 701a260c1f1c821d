#pragma once

#include <QFileInfo>
#include <QImage>
#include <QString>

// Helpers on file items. This header: paths and icons.
namespace FolderItemExtension {

// The item's native path; "" (and a debug-log line) for an item without one.
// None raises NilObjectException. With shortenHome, a path inside the user's home folder starts with "~/".
QString ItemPath(const QFileInfo& item, bool shortenHome);

// The desktop's icon of an existing item at size x size pixels; a null image
// for a missing item or when the desktop has none. None raises
// NilObjectException.
QImage Icon(const QFileInfo& item, qint64 size);

} // namespace FolderItemExtension
