#pragma once

#include <QString>

class QAction;

// Symbol images on menu items, from the system symbols of ExtensionGraphics:
// the icon theme's image where it has one, else the drawn outline. Main
// thread only.
namespace MenuSymbols {

// Puts the symbol on the item; nothing for no item or an empty name. Each
// symbol's icon is made once for each text colour and then shared. A name
// with no symbol leaves the item without an image and is logged at every
// request.
void ApplyDesktop(QAction* item, const QString& symbolName);

} // namespace MenuSymbols
