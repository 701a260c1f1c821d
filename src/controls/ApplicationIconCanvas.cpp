/*
 * Chooses the icon afresh at each paint, as a normal and a doubled picture, and draws it before
 * the base canvas paints. The size is set on the first show only, so later shows keep whatever
 * size the widget has by then.
 */
#include "controls/ApplicationIconCanvas.h"

#include "controls/ApplicationIconCanvasState.h"
#include "foundation/DualPicture.h"
#include "foundation/PictureDrawing.h"
#include "foundation/ProjectPictures.h"

#include <QApplication>
#include <QIcon>

namespace ApplicationIconCanvasDetail {

// When set, supplies the pair in place of the project's pictures.
std::function<std::pair<QImage, QImage>()> gTestPictures;

} // namespace ApplicationIconCanvasDetail

namespace {

// The desktop's icon of the program at the two sizes, as a pair; an empty
// pair when it has none.
DualPicture DesktopIcon()
{
    const QIcon icon = QApplication::windowIcon();
    if (icon.isNull()) {
        return {};
    }
    const QSize size(ApplicationIconCanvas::IconSize, ApplicationIconCanvas::IconSize);
    // The same 64-point size is asked for at ratios 1.0 and 2.0, so up to 64 and 128 pixels a
    // side.
    const QImage normal = icon.pixmap(size, 1.0).toImage();
    const QImage doubled = icon.pixmap(size, 2.0).toImage();
    if (normal.isNull()) {
        return {};
    }
    return DualPicture(normal, doubled);
}

} // namespace

ApplicationIconCanvas::ApplicationIconCanvas(QWidget* parent)
    : Canvas(parent)
{
    setAttribute(Qt::WA_TranslucentBackground);
}

void ApplicationIconCanvas::showEvent(QShowEvent* event)
{
    Canvas::showEvent(event);
    if (!mOpened) {
        mOpened = true;
        resize(IconSize, IconSize);
    }
}

void ApplicationIconCanvas::HandlePaint(QPainter* g)
{
    using ApplicationIconCanvasDetail::gTestPictures;
    const std::pair<QImage, QImage> own = gTestPictures ? gTestPictures()
                                                        : std::make_pair(picAppIcon(), picAppIcon2x());
    // The first picture alone decides: if it is null, the second is ignored too.
    DualPicture pair = own.first.isNull() ? DesktopIcon() : DualPicture(own.first, own.second);
    if (!pair.Pic.isNull()) {
        PictureDrawing::DrawPicture(g, &pair, 0, 0, DrawingScale());
    }
    Canvas::HandlePaint(g);
}
