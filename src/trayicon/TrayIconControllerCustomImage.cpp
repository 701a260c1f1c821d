// A picture file of the user's as the icon: read under a size cap, its kind
// and pixel size checked from the header before any pixel is decoded, then
// made a 128 x 128 PNG.
#include "trayicon/TrayIconController.h"

#include "files/FileDialogOptions.h"
#include "files/FileItemDialogs.h"
#include "foundation/RuntimeException.h"
#include "platform/FileSystem.h"
#include "trayicon/IconImageDecoder.h"
#include "trayicon/TrayIconControllerState.h"
#include "trayicon/TrayIconHost.h"
#include "windows/WindowHelpers.h"

#include <QApplication>
#include <QBuffer>
#include <QPainter>
#include <QPointer>
#include <QWidget>

#include <exception>

namespace TrayIconController {

using Detail::S;

namespace {

// Exactly 4194304 bytes still passes and one more is refused. The two size sentences in
// ReadImageBytes state this cap as 4 MiB, so they change with it.
constexpr qint64 kMaxFileBytes = 4194304;
constexpr int kMaxSide = 8192;
// Applies besides the side limit: 8192 x 2048 is exactly 16777216 pixels and passes, while 8192 x
// 8192 keeps to the side limit and is still refused.
constexpr qint64 kMaxPixels = 16777216;
constexpr int kCanvas = 128;
// Counted in Base64 characters, four for every three bytes of PNG, so it admits a PNG of up to
// 196608 bytes.
constexpr qint64 kMaxBase64Bytes = 262144;

const QList<QByteArray> kAcceptedFormats = {"png", "jpeg", "gif", "tiff", "icns"};

// Clears the chooser's mark on every way out.
class ChoosingMark {
public:
    // While this is set, ChooseCustomImage turns down a second call. It covers the dialog, the
    // reading and the decoding.
    ChoosingMark() { S().Choosing = true; }
    ~ChoosingMark() { S().Choosing = false; }
};

} // namespace

// The pointer is looked up among the top-level widgets by address and only then asked whether it
// is visible, so the order of the two tests matters. A child widget or a hidden window counts as
// unavailable.
bool OwnerIsAvailable(QWidget* owner)
{
    if (!owner) {
        // No owner is a valid case. A window that has been destroyed must therefore not reach this
        // as null, which is why ChooseCustomImage tests its QPointer separately.
        return true;
    }
    return QApplication::topLevelWidgets().contains(owner) && owner->isVisible();
}

QByteArray ReadImageBytes(const QFileInfo& file)
{
    if (file.filePath().isEmpty()) {
        InvalidSetting(QStringLiteral("Choose an image file."));
    }
    // QFileInfo caches what it learned about a file, so the path is looked up afresh.
    QFileInfo fresh(file.filePath());
    if (!fresh.exists() || fresh.isDir()) {
        InvalidSetting(QStringLiteral("The selected image is unavailable."));
    }
    QString error;
    std::unique_ptr<QIODevice> stream = Platform::FileSys().OpenRegularFile(fresh.filePath(), error);
    if (!stream) {
        throw RuntimeException(QStringLiteral("The selected image could not be opened: ") + error);
    }
    const qint64 length = stream->size();
    if (length <= 0 || length > kMaxFileBytes) {
        InvalidSetting(QStringLiteral("Choose a PNG, JPEG, GIF, TIFF or ICNS image no larger than 4 MiB."));
    }
    // One byte more than the cap is asked for, so a file that grew after its size was checked
    // shows itself: 4194305 bytes read means too large. The size is asked for again for the same
    // reason.
    const QByteArray bytes = stream->read(kMaxFileBytes + 1);
    if (bytes.size() > kMaxFileBytes || stream->size() > kMaxFileBytes) {
        InvalidSetting(QStringLiteral("The selected image exceeds 4 MiB."));
    }
    return bytes;
}

QString NormalizedCustomPNG(const QByteArray& bytes)
{
    // The header is judged step by step, each with its own sentence: a recognised format, an
    // accepted one, a readable header, a known size. Pixels are decoded only after all of these
    // and the dimension limits have passed.
    const IconImageDecoder::Header header = IconImageDecoder::Inspect(bytes, kAcceptedFormats);
    if (header.Format.isEmpty()) {
        InvalidSetting(QStringLiteral("The image file could not be read."));
    }
    if (!kAcceptedFormats.contains(header.Format)) {
        InvalidSetting(QStringLiteral("Choose a PNG, JPEG, GIF, TIFF or ICNS image."));
    }
    if (!header.Inspectable) {
        InvalidSetting(QStringLiteral("The image file could not be read."));
    }
    if (!header.Size.isValid()) {
        InvalidSetting(QStringLiteral("The image dimensions could not be inspected safely."));
    }
    const qint64 width = header.Size.width();
    const qint64 height = header.Size.height();
    // The sides are tested first, so the product is formed from numbers of at most 8192. 4096 x
    // 4096 just passes; 8192 x 2049 does not.
    if (width < 1 || height < 1 || width > kMaxSide || height > kMaxSide || width * height > kMaxPixels) {
        InvalidSetting(QStringLiteral("Choose an image up to 8,192 pixels per side and 16 megapixels."));
    }
    const QImage thumbnail = IconImageDecoder::DecodeThumbnail(bytes, kCanvas);
    if (thumbnail.isNull()) {
        InvalidSetting(QStringLiteral("The image could not be decoded."));
    }
    const QImage converted = thumbnail.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    if (converted.isNull()) {
        InvalidSetting(QStringLiteral("The image thumbnail could not be created."));
    }
    QImage canvas(kCanvas, kCanvas, QImage::Format_ARGB32_Premultiplied);
    canvas.fill(Qt::transparent);
    {
        QPainter painter(&canvas);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        // Centres the thumbnail and leaves the rest transparent, which keeps its proportions: one
        // of 128 x 72 is drawn at (0, 28).
        painter.drawImage(QPointF((kCanvas - converted.width()) / 2.0, (kCanvas - converted.height()) / 2.0),
                          converted);
    }
    QByteArray png;
    {
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        // PNG stores alpha unpremultiplied, hence the conversion. Whatever a failed save wrote is
        // dropped, so the emptiness test below catches that failure too.
        if (!canvas.convertToFormat(QImage::Format_ARGB32).save(&buffer, "PNG")) {
            png.clear();
        }
    }
    if (png.isEmpty()) {
        InvalidSetting(QStringLiteral("The normalized icon could not be encoded."));
    }
    const QByteArray base64 = png.toBase64();
    if (base64.isEmpty() || base64.size() > kMaxBase64Bytes) {
        InvalidSetting(QStringLiteral("The normalized icon exceeds its storage limit."));
    }
    return QString::fromLatin1(base64);
}

bool ChooseCustomImage(QWidget* owner)
{
    // Cleared first, so a false result without a sentence means that nothing was chosen or the
    // owner has gone, not that an old error still stands.
    S().LastError.clear();
    if (S().Choosing || S().Saving) {
        SetError(QStringLiteral("Another icon chooser or save is already open."));
        return false;
    }
    const QPointer<QWidget> window = owner;
    if (!OwnerIsAvailable(owner)) {
        return false;
    }
    if (Host().MenuIsOpen()) {
        SetError(QStringLiteral("Close the application menu before choosing an image."));
        return false;
    }
    TrayIconChoiceRef choice;
    {
        ChoosingMark mark;
        try {
            WindowHelpers::ActivateApplication();
            FileDialogOptions options;
            options.AllowFileSelection = true;
            options.AllowFolderSelection = false;
            options.AllowMultipleSelection = false;
            options.AllowOpeningPackages = false;
            options.ResolveAliases = true;
            options.ShowInvisibleFiles = false;
            options.FilterExtensions = {
                FileType{QStringLiteral("All Files"), QStringLiteral(".*"), QStringLiteral("public.item")}};
            options.Title = Detail::ChooserTitle();
            options.Prompt = QStringLiteral("Choose");
            const QList<QFileInfo> chosen = FileItems::GetOpenMasterDialog(options);
            // With an owner given, a null QPointer means its window was destroyed during the
            // dialog; OwnerIsAvailable alone would take that null for "no owner" and go on.
            if (chosen.size() != 1 || (owner && !window) || !OwnerIsAvailable(window.data())) {
                return false;
            }
            const QString base64 = NormalizedCustomPNG(ReadImageBytes(chosen.first()));
            choice = std::make_shared<TrayIconChoice>(QStringLiteral("custom"), QStringLiteral("custom"), base64,
                                                      QStringLiteral("Custom Image"), QString());
        } catch (const std::exception& exception) {
            // The choice stays null after a failure, so the test after this block returns false
            // with the sentence kept.
            SetError(QStringLiteral("The image could not be selected. ") + QString::fromUtf8(exception.what()));
        }
    }
    if (!choice) {
        return false;
    }
    // Asked again because reading and decoding came in between. The choosing mark has been cleared
    // by now, so SelectChoice runs without it.
    if ((owner && !window) || !OwnerIsAvailable(window.data())) {
        return false;
    }
    return SelectChoice(choice);
}

} // namespace TrayIconController
