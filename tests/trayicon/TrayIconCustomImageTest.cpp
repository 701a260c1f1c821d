/*
 * Checks the path a picture file takes to become the custom tray icon. ReadImageBytes refuses by
 * path and file size, NormalizedCustomPNG refuses by kind, dimensions and content and otherwise
 * returns a square PNG as Base64 text, and ChooseCustomImage takes its file from the simulated
 * open panel and saves the result. Refusals are compared as whole sentences, so rewording one
 * means changing the tables here. A panel answer has to be queued before the chooser that consumes
 * it is called.
 */
#include "IconPictures.h"
#include "TrayIconFixture.h"

#include "foundation/RuntimeException.h"
#include "support/FolderFiles.h"
#include "trayicon/IconImageDecoder.h"

#include <QBuffer>
#include <QDialog>
#include <QFile>
#include <QImageReader>
#include <QImageWriter>
#include <QTemporaryDir>

namespace {

using TestSupport::EncodedPicture;
using TestSupport::MngHeaderOnly;
using TestSupport::PngHeaderOnly;
using TestSupport::SvgPicture;
using namespace TrayIconController;

// 4 * 1024 * 1024, the largest size still accepted: the cap is inclusive, and one byte more is
// refused.
constexpr qint64 kFourMiB = 4194304;

// The sentence a step refuses with; empty when it passes.
template <class Step>
QString RefusalOf(Step step)
{
    // Only RuntimeException becomes text; an exception of another type leaves the helper and fails
    // the test.
    try {
        step();
        return QString();
    } catch (const RuntimeException& exception) {
        return exception.Message();
    }
}

class TrayIconCustomImageTest : public TestSupport::TrayIconFixture {
protected:
    QString Write(const QString& name, const QByteArray& bytes)
    {
        return TestSupport::WriteFileIn(mFolder, name, bytes);
    }

    // Each test gets its own fixture object, so the folder and its files go away between tests.
    QTemporaryDir mFolder;
};

TEST_F(TrayIconCustomImageTest, TheFileSizeCapHoldsBeforeAnythingIsDecoded)
{
    // The bytes are no picture, so the pass of exact.png shows that this step looks at the size
    // and not at the content. An empty file shares the sentence of an oversized one, and a folder
    // that of a missing file.
    const struct {
        QString Path;
        const char* Refusal;
    } cases[] = {
        {Write(QStringLiteral("exact.png"), QByteArray(kFourMiB, 'x')), ""},
        {Write(QStringLiteral("over.png"), QByteArray(kFourMiB + 1, 'x')),
         "Choose a PNG, JPEG, GIF, TIFF or ICNS image no larger than 4 MiB."},
        {Write(QStringLiteral("empty.png"), QByteArray()),
         "Choose a PNG, JPEG, GIF, TIFF or ICNS image no larger than 4 MiB."},
        {mFolder.filePath(QStringLiteral("missing.png")), "The selected image is unavailable."},
        {mFolder.path(), "The selected image is unavailable."},
        {QString(), "Choose an image file."},
    };
    for (const auto& example : cases) {
        EXPECT_EQ(RefusalOf([&] { ReadImageBytes(QFileInfo(example.Path)); }), QString::fromUtf8(example.Refusal))
            << example.Path.toStdString();
    }
}

TEST_F(TrayIconCustomImageTest, PixelCapsHoldBeforeAnyPixelIsDecoded)
{
    const QString outOfBounds = QStringLiteral("Choose an image up to 8,192 pixels per side and 16 megapixels.");
    const QString undecodable = QStringLiteral("The image could not be decoded.");
    const QString otherKind = QStringLiteral("Choose a PNG, JPEG, GIF, TIFF or ICNS image.");
    // Without the MNG decoder the bytes are no picture at all.
    const QString mng = QImageReader::supportedImageFormats().contains("mng")
                            ? otherKind
                            : QStringLiteral("The image file could not be read.");
    // 8192 x 2048 is 16,777,216 pixels, exactly 16 x 1024 x 1024, and is still allowed. One more
    // row breaks the area cap alone, 8193 x 1 the side cap alone, and 4097 x 4096 the area cap
    // with both sides legal. The first 100 bytes of a PNG still hold the signature and size header
    // (33 bytes), so that case gets as far as decoding; 12 bytes end before the size, leaving only
    // the kind known.
    const struct {
        const char* Name;
        QByteArray Bytes;
        QString Refusal;
    } cases[] = {
        // Headers alone: within the caps they reach the decoder, which finds
        // no pixels; beyond them the decoder is never asked.
        {"8192x2048", PngHeaderOnly(8192, 2048), undecodable},
        {"8192x2049", PngHeaderOnly(8192, 2049), outOfBounds},
        {"8193x1", PngHeaderOnly(8193, 1), outOfBounds},
        {"4097x4096", PngHeaderOnly(4097, 4096), outOfBounds},
        {"TruncatedPng", EncodedPicture(64, 64, "PNG").left(100), undecodable},
        {"Text", QByteArray("this is not a picture\n"), QStringLiteral("The image file could not be read.")},
        {"Bmp", EncodedPicture(16, 16, "BMP"), otherKind},
        {"Svg", SvgPicture(16, 16), otherKind},
        {"Mng", MngHeaderOnly(16, 16), mng},
        {"PngSignatureOnly", PngHeaderOnly(16, 16).left(12),
         QStringLiteral("The image dimensions could not be inspected safely.")},
        {"Tiff", EncodedPicture(16, 16, "TIFF"), QString()},
        {"Jpeg", EncodedPicture(16, 16, "JPEG"), QString()},
    };
    for (const auto& example : cases) {
        EXPECT_EQ(RefusalOf([&] { NormalizedCustomPNG(example.Bytes); }), example.Refusal) << example.Name;
    }
}

// A kind off the list never reaches its decoder's size question: an SVG's
// decoder parses the whole document to answer it.
TEST_F(TrayIconCustomImageTest, OnlyAllowedKindsAreAskedForTheirSize)
{
    // The format is named even when it is off the list; only the size is withheld.
    const IconImageDecoder::Header svg = IconImageDecoder::Inspect(SvgPicture(9000, 9000), {"png"});
    EXPECT_EQ(svg.Format, QByteArray("svg"));
    EXPECT_FALSE(svg.Inspectable);
    EXPECT_FALSE(svg.Size.isValid());
    // 9000 exceeds the 8,192 pixel side cap, yet Inspect reports it unchanged: it measures, and
    // the refusal comes from elsewhere.
    const IconImageDecoder::Header png = IconImageDecoder::Inspect(PngHeaderOnly(9000, 20), {"png"});
    EXPECT_TRUE(png.Inspectable);
    EXPECT_EQ(png.Size, QSize(9000, 20));
}

TEST_F(TrayIconCustomImageTest, ThePictureIsCentredUprightOnA128PixelCanvas)
{
    // 512 x 256 shrinks to 128 x 64, leaving (128 - 64) / 2 = 32 clear rows above and below, so
    // the picture covers rows 32 to 95.
    const QImage wide =
        QImage::fromData(QByteArray::fromBase64(NormalizedCustomPNG(EncodedPicture(512, 256, "PNG")).toLatin1()),
                         "PNG");
    // Stops here on a wrong size, since the pixel reads below need coordinates inside the image.
    ASSERT_EQ(wide.size(), QSize(128, 128));
    EXPECT_EQ(qAlpha(wide.pixel(64, 31)), 0);
    EXPECT_EQ(qAlpha(wide.pixel(64, 32)), 255);
    EXPECT_EQ(qAlpha(wide.pixel(64, 95)), 255);
    EXPECT_EQ(qAlpha(wide.pixel(64, 96)), 0);

    // A JPEG stored sideways with a tag that turns it upright.
    QImage sideways(200, 100, QImage::Format_RGB32);
    sideways.fill(Qt::blue);
    QByteArray jpeg;
    QBuffer buffer(&jpeg);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "jpeg");
    // Turned, the 200 x 100 picture is 100 x 200 and shrinks to 64 x 128, covering columns 32 to
    // 95. With the tag ignored it would cover rows 32 to 95 instead, and both alpha checks below
    // would come out reversed.
    writer.setTransformation(QImageIOHandler::TransformationRotate90);
    ASSERT_TRUE(writer.write(sideways));
    const QImage upright = QImage::fromData(QByteArray::fromBase64(NormalizedCustomPNG(jpeg).toLatin1()), "PNG");
    EXPECT_EQ(qAlpha(upright.pixel(20, 64)), 0);
    EXPECT_EQ(qAlpha(upright.pixel(64, 5)), 255);
}

TEST_F(TrayIconCustomImageTest, AChosenPictureIsSavedAsTheCustomIcon)
{
    mDialogs->QueueOpenAnswer({Write(QStringLiteral("icon.png"), EncodedPicture(300, 300, "PNG"))});
    ASSERT_TRUE(ChooseCustomImage(nullptr)) << LastError().toStdString();
    EXPECT_EQ(SelectedID(), QStringLiteral("custom"));
    const auto stored = Raw(QStringLiteral("MenuBarIcon")).Entries();
    EXPECT_EQ(stored.value(QStringLiteral("kind")).Text(), QStringLiteral("custom"));
    // The encoded picture is stored as one unbroken line.
    EXPECT_FALSE(stored.value(QStringLiteral("value")).Text().contains(QLatin1Char('\n')));
    const auto& request = mDialogs->OpenRequests().constLast();
    EXPECT_EQ(request.Title, QStringLiteral("Choose Tray Icon"));

    // Cancelled: nothing to report.
    EXPECT_FALSE(ChooseCustomImage(nullptr));
    // A cancelled panel returns false just as a failure does; the empty error is what tells them
    // apart.
    EXPECT_EQ(LastError(), QString());

    // The content decides, not the .png name. The message joins the chooser's own sentence to the
    // refusal of the failing step, and the icon saved earlier stays selected.
    mDialogs->QueueOpenAnswer({Write(QStringLiteral("notes.png"), "plain text")});
    EXPECT_FALSE(ChooseCustomImage(nullptr));
    EXPECT_EQ(LastError(), QStringLiteral("The image could not be selected. The image file could not be read."));
    EXPECT_EQ(SelectedID(), QStringLiteral("custom"));
}

TEST_F(TrayIconCustomImageTest, NothingIsSavedWhenTheOwnerClosesOrAnotherChooserRuns)
{
    // On the heap because the callback below deletes it while the chooser is still using it as
    // owner.
    auto* owner = new QDialog();
    owner->show();
    mDialogs->QueueOpenAnswer({Write(QStringLiteral("icon.png"), EncodedPicture(64, 64, "PNG"))});
    // Runs while the outer chooser's panel is open, so the inner call meets the one-at-a-time
    // rule. The outer call then gets a valid picture but has lost its owner, and must drop it.
    mDialogs->WhileNextOpenPanel([&] {
        EXPECT_FALSE(ChooseCustomImage(nullptr));
        EXPECT_EQ(LastError(), QStringLiteral("Another icon chooser or save is already open."));
        delete owner;
    });
    EXPECT_FALSE(ChooseCustomImage(owner));
    EXPECT_EQ(SelectedID(), QStringLiteral("default"));
    // The default must hold because no record exists, not because one was written.
    EXPECT_FALSE(mPrefs->Domain().Contents(Domain()).contains(QStringLiteral("MenuBarIcon")));
}

} // namespace
