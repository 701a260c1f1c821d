#pragma once

#include <QImage>
#include <QString>

#include <memory>

// One picture at two pixel densities: Pic with one pixel per point and Pic2x
// with two. The pair measures in points (the size of Pic); transforms return
// new pairs. Pairs travel as shared pointers. Main thread only.
//
// An operation that needs a missing image raises NilObjectException.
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

    // New pairs; the source images are not changed.
    std::shared_ptr<DualPicture> MakeDisabled();
    std::shared_ptr<DualPicture> Invert();

private:
    const QImage& Need1x() const;
    QImage& Need1x();
    QImage& Need2x();
    const QImage& Need2xFirst() const;
};
