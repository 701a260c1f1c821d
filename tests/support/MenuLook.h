#pragma once

#include <QAction>
#include <QImage>
#include <QMenu>
#include <QString>

namespace TestSupport {

// The first separator row of a menu, as the style draws it, that shows more
// than its line: a style such as Fusion draws a separator's text as a
// section title, so a "-" left in one sits at the row's left edge. Each
// column of the row between the style's margins must look like the middle
// one. Empty when every separator row is plain; the menu is shown while it
// is drawn.
inline QString FirstSeparatorWithMarks(QMenu& menu)
{
    menu.ensurePolished();
    menu.adjustSize();
    const QImage shot = menu.grab().toImage().convertToFormat(QImage::Format_RGB32);
    const qreal scale = shot.devicePixelRatio();
    const QList<QAction*> actions = menu.actions();
    for (int index = 0; index < actions.size(); ++index) {
        QAction* action = actions.at(index);
        if (!action->isSeparator() || !action->isVisible()) {
            continue;
        }
        const QRect row = menu.actionGeometry(action);
        if (row.height() < 1) {
            continue;
        }
        // The style's margin is a few pixels; past twice that, every column
        // belongs to the line.
        const int middle = int((row.left() + row.width() / 2) * scale);
        const int first = int((row.left() + 10) * scale);
        const int last = int((row.right() - 10) * scale);
        for (int x = first; x <= last; ++x) {
            for (int y = int(row.top() * scale); y < int((row.bottom() + 1) * scale); ++y) {
                if (shot.pixel(x, y) != shot.pixel(middle, y)) {
                    return menu.objectName() + QStringLiteral(" row %1").arg(index);
                }
            }
        }
    }
    return {};
}

} // namespace TestSupport
