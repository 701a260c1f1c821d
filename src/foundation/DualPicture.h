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
class DualPicture {
public:
    // An empty pair.
    DualPicture() = default;
    // Either image may be null: the missing one is scaled from the other.
    // Both null gives an empty pair. Both images are marked 72 dpi.
    DualPicture(const QImage& pic, const QImage& pic2x);

    QImage Pic;
    QImage Pic2x;

    qint64 Width() const;
    qint64 Height() const;

    // Text with its baseline at y; a wrap width of 0 does not wrap, condense
    // shortens the text to the wrap width with an ellipsis.
    void DrawTextAt(const QString& text, qint64 x, qint64 y, qint64 wrapWidth, bool condense);
    void FillRect(qint64 x, qint64 y, qint64 width, qint64 height);

    // The drawing state each image keeps ("System" is the desktop's font; a
    // size of 0 its size). Reads report Pic's.
    void SetTextFont(const QString& name);
    QString TextFont() const;
    // Pic2x gets twice the size.
    void SetFontSize(double size);
    double FontSize() const;
    void SetForeColor(const QColor& color);
    QColor ForeColor() const;
    void SetBold(bool bold);

    // Measures in the current font of Pic, whole results truncated.
    double TextWidth(const QString& text) const;
    qint64 TextHeight() const;
    qint64 StringHeight(const QString& text, qint64 wrapWidth) const;
    qint64 FontAscent() const;

    // New pairs; the source images are not changed, except that copying
    // marks them 72 dpi.
    std::shared_ptr<DualPicture> CreateDisabled();
    std::shared_ptr<DualPicture> MakeDisabled();
    std::shared_ptr<DualPicture> HMirror();
    std::shared_ptr<DualPicture> Invert();
    std::shared_ptr<DualPicture> Clone();
    // Pic fitted into width x height, Pic2x into twice that (see
    // PictureDrawing::Scale). An image that already fits, with neither
    // enlarge nor exactSize, is shared with the source pair.
    std::shared_ptr<DualPicture> Scale(qint64 width, qint64 height, bool enlarge, bool center, bool exactSize,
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
