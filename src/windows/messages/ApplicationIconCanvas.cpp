/*
 * Draws the application's icon at a fixed logical size, fetching it again at each paint so that a
 * changed icon shows at the next one.
 */
#include "windows/messages/ApplicationIconCanvas.h"

#include <QApplication>
#include <QIcon>
#include <QPainter>
#include <QStyle>

namespace {

constexpr int kIconSize = 64;

QPixmap IconPixmap(int size, qreal devicePixelRatio)
{
    QIcon icon = QApplication::windowIcon();
    if (icon.isNull()) {
        // Stand-in until the program has artwork of its own.
        icon = QApplication::style()->standardIcon(QStyle::SP_MessageBoxInformation);
    }
    return icon.pixmap(QSize(size, size), devicePixelRatio);
}

} // namespace

ApplicationIconCanvas::ApplicationIconCanvas(QWidget* parent)
    : QWidget(parent)
{
    // Leaves the background unfilled, so what lies behind shows through the icon's transparent
    // parts.
    setAttribute(Qt::WA_TranslucentBackground);
    setFocusPolicy(Qt::NoFocus);
}

void ApplicationIconCanvas::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    // The icon may supply a smaller pixmap than asked for; the fixed target below then stretches
    // it, and this smooths the result.
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    // At a scale factor of 2 this asks for 128 device pixels a side, drawn into the same 64
    // logical ones.
    const QPixmap pixmap = IconPixmap(kIconSize, devicePixelRatioF());
    painter.drawPixmap(QRect(0, 0, kIconSize, kIconSize), pixmap);
}
