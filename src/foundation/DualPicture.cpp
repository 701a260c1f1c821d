/*
 * Builds a pair of images at one and two pixels per point and derives new pairs from it. The
 * constructor fills in a missing half, and the transforms end in it, so their results are marked
 * 72 dpi as well. Before touching pixels, each transform goes through the Need checks, which raise
 * NilObjectException for a missing image. Sizes are reported from the 1x image alone.
 */
#include "foundation/DualPicture.h"

#include "foundation/NilObjectException.h"
#include "foundation/PictureDrawing.h"

namespace {

QImage Inverted(const QImage& source)
{
    // Colours only: the alpha channel, and so the transparency, stays.
    QImage inverted = source.copy();
    inverted.invertPixels(QImage::InvertRgb);
    return inverted;
}

} // namespace

DualPicture::DualPicture(const QImage& pic, const QImage& pic2x)
    : Pic(pic)
    , Pic2x(pic2x)
{
    // With nothing to scale from, the pair stays empty; the Need checks then raise on use.
    if (Pic.isNull() && Pic2x.isNull()) {
        return;
    }
    if (Pic.isNull()) {
        // Halves truncated; the fit keeps the proportions, so an odd side may
        // lose a pixel on the other (33 x 21 gives 15 x 10).
        Pic = PictureDrawing::Scale(Pic2x, int(Pic2x.width() / 2.0), int(Pic2x.height() / 2.0), false, false, false,
                                    false);
    } else if (Pic2x.isNull()) {
        // Doubling needs enlarge set to true, as the target is larger than the source: 16 x 10 is
        // fitted into 32 x 20.
        Pic2x = PictureDrawing::Scale(Pic, Pic.width() * 2, Pic.height() * 2, true, false, false, false);
    }
    // Marked last, so that a half just made by scaling is covered too.
    PictureDrawing::SetResolution(Pic, 72);
    PictureDrawing::SetResolution(Pic2x, 72);
}

const QImage& DualPicture::Need1x() const
{
    if (Pic.isNull()) {
        throw NilObjectException(QStringLiteral("The picture has no 1x image."));
    }
    return Pic;
}

QImage& DualPicture::Need1x()
{
    // The const overload does the check; returning the member afterwards gives write access
    // without a cast.
    std::as_const(*this).Need1x();
    return Pic;
}

QImage& DualPicture::Need2x()
{
    if (Pic2x.isNull()) {
        throw NilObjectException(QStringLiteral("The picture has no 2x image."));
    }
    return Pic2x;
}

// Checks the 2x image before the 1x one, so an empty pair reports the missing 2x image. Callers
// here use it for the checks and ignore the result.
const QImage& DualPicture::Need2xFirst() const
{
    if (Pic2x.isNull()) {
        throw NilObjectException(QStringLiteral("The picture has no 2x image."));
    }
    return Need1x();
}

qint64 DualPicture::Width() const
{
    return Need1x().width();
}

qint64 DualPicture::Height() const
{
    return Need1x().height();
}

std::shared_ptr<DualPicture> DualPicture::Clone()
{
    QImage copy = PictureDrawing::Clone(Need1x());
    QImage copy2x = PictureDrawing::Clone(Need2x());
    return std::make_shared<DualPicture>(copy, copy2x);
}

std::shared_ptr<DualPicture> DualPicture::MakeDisabled()
{
    const QImage disabled = PictureDrawing::MakeDisabled(Need1x());
    const QImage disabled2x = PictureDrawing::MakeDisabled(Need2x());
    return std::make_shared<DualPicture>(disabled, disabled2x);
}

std::shared_ptr<DualPicture> DualPicture::CreateDisabled()
{
    // Works on clones, where MakeDisabled passes the pair's own images.
    const QImage disabled = PictureDrawing::MakeDisabled(PictureDrawing::Clone(Need1x()));
    const QImage disabled2x = PictureDrawing::MakeDisabled(PictureDrawing::Clone(Need2x()));
    return std::make_shared<DualPicture>(disabled, disabled2x);
}

std::shared_ptr<DualPicture> DualPicture::Scale(qint64 width, qint64 height, bool enlarge, bool center, bool exactSize,
                                                bool unused)
{
    const QImage scaled = PictureDrawing::Scale(Need1x(), int(width), int(height), enlarge, center, exactSize, unused);
    // Both sides of the box double, so the halves keep their 1:2 relation: 100 x 50 for Pic means
    // 200 x 100 for Pic2x. The flags are the same for both.
    const QImage scaled2x = PictureDrawing::Scale(Need2x(), int(width * 2), int(height * 2), enlarge, center, exactSize,
                                                  unused);
    return std::make_shared<DualPicture>(scaled, scaled2x);
}

std::shared_ptr<DualPicture> DualPicture::HMirror()
{
    Need2xFirst();
    // Images keep their transparency in their alpha channel, so one mirror
    // serves images with and without it.
    return std::make_shared<DualPicture>(Pic.mirrored(true, false), Pic2x.mirrored(true, false));
}

std::shared_ptr<DualPicture> DualPicture::Invert()
{
    Need2xFirst();
    return std::make_shared<DualPicture>(Inverted(Pic), Inverted(Pic2x));
}
