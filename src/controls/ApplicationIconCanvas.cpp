#include "controls/ApplicationIconCanvas.h"

#include "foundation/DualPicture.h"
#include "foundation/ExtensionGraphics.h"

#include <QApplication>
#include <QIcon>

namespace {

ApplicationIconCanvas::PictureSource gSource;

// The desktop's icon of the program at the two sizes, as a pair; an empty
// pair when it has none.
DualPicture DesktopIcon()
{
    const QIcon icon = QApplication::windowIcon();
    if (icon.isNull()) {
        return {};
    }
    const QSize size(ApplicationIconCanvas::IconSize, ApplicationIconCanvas::IconSize);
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

void ApplicationIconCanvas::SetPictureSource(PictureSource source)
{
    gSource = std::move(source);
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
    std::pair<QImage, QImage> own;
    if (gSource) {
        own = gSource();
    }
    DualPicture pair = own.first.isNull() ? DesktopIcon() : DualPicture(own.first, own.second);
    if (!pair.Pic.isNull()) {
        ExtensionGraphics::DrawPicture(g, &pair, 0, 0, DrawingScale());
    }
    Canvas::HandlePaint(g);
}
