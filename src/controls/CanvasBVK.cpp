#include "controls/CanvasBVK.h"

#include "foundation/ExtensionGraphics.h"
#include "foundation/PictureBVK.h"

#include <QPainter>

CanvasBVK::CanvasBVK(QWidget* parent)
    : QWidget(parent)
{
    setFocusPolicy(Qt::NoFocus);
}

void CanvasBVK::SetBackdropBVK(const std::shared_ptr<PictureBVK>& backdrop)
{
    mBackdrop = backdrop;
    update();
}

void CanvasBVK::paintEvent(QPaintEvent*)
{
    QPainter g(this);
    g.setRenderHint(QPainter::SmoothPixmapTransform);
    if (mBackdrop && !mBackdrop->Pic.isNull()) {
        const int x = (width() - mBackdrop->Pic.width()) / 2;
        const int y = (height() - mBackdrop->Pic.height()) / 2;
        ExtensionGraphics::DrawPictureBVK(&g, mBackdrop.get(), x, y, devicePixelRatioF() > 1.0 ? 2 : 1);
    }
    emit Paint(&g);
}
