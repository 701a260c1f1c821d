#pragma once

#include <QColor>
#include <QPalette>

// Keeps the program's texts readable in whatever colours the desktop gives:
// each text colour stands out from its ground by 4.5:1 or more, the measure
// of the web's accessibility guidelines. A desktop theme often draws
// placeholder text well below that (dark grey on a dark field), and the
// program also uses that colour for its secondary labels.
namespace ReadablePalette {

// The contrast ratio of two colours, from 1 (the same) to 21 (black and
// white), of their relative luminance; alpha is left out.
double Contrast(const QColor& a, const QColor& b);

// The text colour, moved as little as needed towards black or white
// (whichever is further from the grounds) to reach 4.5:1 on every ground.
QColor ReadableOn(const QColor& text, const QColor& ground, const QColor& otherGround);

// The palette with every text role of the active and inactive groups
// readable on its ground; a palette that already is comes back unchanged.
// Disabled texts and the selection's colours stay the desktop's.
QPalette Readable(const QPalette& palette);

// Makes the application's palette readable now and after every change of
// the desktop's colours. Main thread, after the application object exists.
void Follow();

} // namespace ReadablePalette
