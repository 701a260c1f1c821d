/*
 * Picks a small font that is really smaller than the application's.
 */
#include "update/SmallWindowsFont.h"

#include <QApplication>
#include <QFontDatabase>

namespace SmallWindowsFont {

QFont Small()
{
    const QFont system = QApplication::font();
    QFont small = QFontDatabase::systemFont(QFontDatabase::SmallestReadableFont);
    // A font set in pixels reports -1 points, hence the tests against 0. A 13-point system font
    // gives 11.
    if (system.pointSizeF() > 0 && (small.pointSizeF() <= 0 || small.pointSizeF() >= system.pointSizeF())) {
        small = system;
        small.setPointSizeF(system.pointSizeF() * 11.0 / 13.0);
    }
    return small;
}

} // namespace SmallWindowsFont
