#pragma once

#include <QString>

// A tray icon of kind "symbol" stored by an earlier version names its
// picture by a key of another desktop's symbol set. The stored record keeps
// that key, so that the version that wrote it still reads it; drawing asks
// for the freedesktop icon name that stands for it.
namespace StoredSymbolNames {

// The freedesktop icon name for an earlier key (matched exactly, as it was
// drawn); any other name as it stands.
QString IconName(const QString& stored);

} // namespace StoredSymbolNames
