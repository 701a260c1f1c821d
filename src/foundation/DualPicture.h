#pragma once

#include <QImage>
#include <QString>

#include <memory>

// One picture at two pixel densities: Pic with one pixel per point and Pic2x
// with two. Pairs travel as shared pointers. Main thread only.
class DualPicture {
public:
    // An empty pair.
    DualPicture() = default;
    // Either image may be null: the missing one is scaled from the other.
    // Both null gives an empty pair. Both images are marked 72 dpi.
    DualPicture(const QImage& pic, const QImage& pic2x);

    QImage Pic;
    QImage Pic2x;
};
