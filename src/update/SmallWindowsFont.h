#pragma once

#include <QFont>

// The small system font of the About window and the rating prompt.
namespace SmallWindowsFont {

// The desktop's small font, or the system font at 11/13 of its size where
// the desktop names none smaller.
QFont Small();

} // namespace SmallWindowsFont
