#pragma once

#include <QColor>
#include <QString>

#include <span>

// The symbols the program shows, each by its freedesktop icon name, with a
// monochrome outline drawn on a 16 x 16 grid for desktops whose icon theme
// lacks that icon.
namespace SymbolOutlines {

struct Outline {
    // The freedesktop icon name: the key, and the theme's icon asked for.
    const char* Name;
    // SVG elements stroked 1.5 units wide with round ends and joins.
    const char* Lines;
    // SVG elements filled.
    const char* Shapes;
};

// Every symbol, in the order of the table.
std::span<const Outline> All();

// The symbol of that exact name; null when there is none.
const Outline* Find(const QString& symbolName);

// The outline as an SVG document of 16 x 16 units in one colour.
QByteArray Svg(const Outline& outline, const QColor& colour);

} // namespace SymbolOutlines
