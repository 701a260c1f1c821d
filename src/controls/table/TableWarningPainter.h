#pragma once

#include <QString>

#include <functional>

class QPainter;

// How a table draws a name followed by the badges of its warning flags (1
// high memory, 2 high CPU, 4 not responding). The status menu owns the real
// painter and installs it at start-up; until then a stand-in draws the name
// and one compact "!" badge. g's origin is the cell's top-left corner; the
// painter never changes g's pen colour.
namespace TableWarningPainter {

using Painter = std::function<void(QPainter* g, double width, double height, const QString& name, qint64 flags,
                                   double x, double y, bool selected)>;

// An empty painter brings the stand-in back.
void Install(Painter painter);

void PaintWarningName(QPainter* g, double width, double height, const QString& name, qint64 flags, double x, double y,
                      bool selected);

} // namespace TableWarningPainter
