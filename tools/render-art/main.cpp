// render-art IN.svg OUT.png WIDTH HEIGHT
// Draws the whole SVG into a transparent WIDTH x HEIGHT image.
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QSvgRenderer>

#include <cstdio>

int main(int argc, char** argv)
{
    QGuiApplication app(argc, argv);
    if (argc != 5) {
        std::fprintf(stderr, "usage: render-art IN.svg OUT.png WIDTH HEIGHT\n");
        return 2;
    }
    QSvgRenderer renderer(QString::fromLocal8Bit(argv[1]));
    if (!renderer.isValid()) {
        std::fprintf(stderr, "render-art: %s is not a usable SVG file\n", argv[1]);
        return 1;
    }
    const int width = QByteArray(argv[3]).toInt();
    const int height = QByteArray(argv[4]).toInt();
    if (width <= 0 || height <= 0) {
        std::fprintf(stderr, "render-art: the size must be positive\n");
        return 2;
    }
    QImage image(width, height, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    {
        QPainter painter(&image);
        painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing | QPainter::SmoothPixmapTransform);
        renderer.render(&painter, QRectF(0, 0, width, height));
    }
    // Plain 8-bit RGBA, no density of its own: which file it is tells that.
    QImage out = image.convertToFormat(QImage::Format_RGBA8888);
    out.setDotsPerMeterX(2835);
    out.setDotsPerMeterY(2835);
    if (!out.save(QString::fromLocal8Bit(argv[2]), "PNG")) {
        std::fprintf(stderr, "render-art: %s could not be written\n", argv[2]);
        return 1;
    }
    return 0;
}
