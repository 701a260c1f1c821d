#include "shortcut/MenuBarIconController.h"

#include "app/ProjectPictures.h"

#include <QGuiApplication>
#include <QPainter>
#include <QPalette>
#include <QPixmap>

namespace {

QIcon gImage;

// Used while the program's icon cannot be read: a plain ring in the text
// colour, so the tray still shows something the user can click.
QPixmap Placeholder(int pixels)
{
    QPixmap pixmap(pixels, pixels);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    QPen pen(QGuiApplication::palette().color(QPalette::WindowText));
    pen.setWidthF(pixels / 8.0);
    painter.setPen(pen);
    const qreal inset = pixels / 6.0;
    painter.drawEllipse(QRectF(inset, inset, pixels - 2 * inset, pixels - 2 * inset));
    return pixmap;
}

QIcon DrawImage()
{
    ProjectPictures::InitResources();
    QIcon icon;
    const QImage normal = picAppIcon();
    const QImage doubled = picAppIcon2x();
    if (!normal.isNull()) {
        icon.addPixmap(QPixmap::fromImage(normal));
    }
    if (!doubled.isNull()) {
        icon.addPixmap(QPixmap::fromImage(doubled));
    }
    if (icon.isNull()) {
        icon.addPixmap(Placeholder(22));
        icon.addPixmap(Placeholder(44));
    }
    return icon;
}

} // namespace

namespace MenuBarIconController {

void Load()
{
    gImage = QIcon();
}

void RefreshAppearance()
{
    gImage = QIcon();
}

QIcon MenuBarImage()
{
    if (gImage.isNull()) {
        gImage = DrawImage();
    }
    return gImage;
}

} // namespace MenuBarIconController

namespace MenuBarIconControllerTesting {

void Reset()
{
    gImage = QIcon();
}

} // namespace MenuBarIconControllerTesting
