#pragma once

#include <QColor>
#include <QImage>
#include <QString>

#include <memory>

// One picture at two pixel densities: Pic with one pixel per point and Pic2x
// with two. The pair measures in points (the size of Pic); drawing goes to
// both images, every coordinate doubled for Pic2x; transforms return new
// pairs. Pairs travel as shared pointers. Main thread only.
//
// An operation that needs a missing image raises NilObjectException; those
// that act on both images change Pic before they find Pic2x missing.
class PictureBVK {
public:
    // An empty pair.
    PictureBVK() = default;
    // Either image may be null: the missing one is scaled from the other.
    // Both null gives an empty pair. Both images are marked 72 dpi.
    PictureBVK(const QImage& pic, const QImage& pic2x);

    QImage Pic;
    QImage Pic2x;

    qint64 WidthBVK() const;
    qint64 HeightBVK() const;

    // Text with its baseline at y; a wrap width of 0 does not wrap, condense
    // shortens the text to the wrap width with an ellipsis.
    void DrawTextBVK(const QString& text, qint64 x, qint64 y, qint64 wrapWidth, bool condense);
    void FillRectangleBVK(qint64 x, qint64 y, qint64 width, qint64 height);

    // The drawing state each image keeps ("System" is the desktop's font; a
    // size of 0 its size). Reads report Pic's.
    void SetTextFontBVK(const QString& name);
    QString TextFontBVK() const;
    // Pic2x gets twice the size.
    void SetFontSizeBVK(double size);
    double FontSizeBVK() const;
    void SetForeColorBVK(const QColor& color);
    QColor ForeColorBVK() const;
    void SetBoldBVK(bool bold);

    // Measures in the current font of Pic, whole results truncated.
    double TextWidthBVK(const QString& text) const;
    qint64 TextHeightBVK() const;
    qint64 StringHeightBVK(const QString& text, qint64 wrapWidth) const;
    qint64 FontAscentBVK() const;

    // New pairs; the source images are not changed, except that copying
    // marks them 72 dpi.
    std::shared_ptr<PictureBVK> CreateDisabledBVK();
    std::shared_ptr<PictureBVK> MakeDisabledBVK();
    std::shared_ptr<PictureBVK> HMirrorBVK();
    std::shared_ptr<PictureBVK> InvertBVK();
    std::shared_ptr<PictureBVK> CloneBVK();
    // Pic fitted into width x height, Pic2x into twice that (see
    // ExtensionGraphics::ScaleBVK). An image that already fits, with neither
    // enlarge nor exactSize, is shared with the source pair.
    std::shared_ptr<PictureBVK> ScaleBVK(qint64 width, qint64 height, bool enlarge, bool center, bool exactSize,
                                         bool unused);

private:
    struct Graphics {
        QString FontName = QStringLiteral("System");
        float FontSize = 0.0f;
        bool Bold = false;
        QColor Color = QColor(0, 0, 0);
    };

    const QImage& Need1x() const;
    QImage& Need1x();
    QImage& Need2x();
    const QImage& Need2xFirst() const;

    Graphics mGraphics;
    Graphics mGraphics2x;
};
