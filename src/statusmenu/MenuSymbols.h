#pragma once

#include <QString>

class QAction;

// Symbol images on menu items. A system symbol name is looked up as a
// freedesktop icon of the desktop's theme; until the status menu arrives
// there are no drawn fallbacks. Main thread only.
namespace MenuSymbols {

// Puts the symbol on the item; nothing for no item or an empty name. A
// symbol the theme lacks, and lacks under its fallback name too, leaves the
// item without an image and is logged.
void ApplyDesktop(QAction* item, const QString& symbolName);

// The freedesktop icon name for a system symbol; empty when none is known.
QString ThemeIconName(const QString& symbolName);

} // namespace MenuSymbols
