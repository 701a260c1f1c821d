/*
 * Supplies the line-by-line gradient used for selected rows and the check box pictures. Pictures
 * come from the program's resources through a cache that lasts as long as the program, so each
 * name is read once.
 */
#include "controls/sidebarlistbox/SidebarListbox.h"

#include "controls/sidebarlistbox/SidebarListboxGraphics.h"
#include "foundation/DualPicture.h"
#include "foundation/PictureDrawing.h"

#include <QHash>
#include <QImage>
#include <QImageReader>

// Q_INIT_RESOURCE must not be used inside a namespace, which is why this function stands outside
// the unnamed one below.
static void InitSidebarListboxPictures()
{
    Q_INIT_RESOURCE(pictures);
}

namespace {

// The project pictures of the check boxes, read once from the program's
// resources and marked as one pixel per point.
QImage ProjectPicture(const QString& fileName)
{
    // The cache has no lock, so calls must stay on one thread. A picture that fails to load is
    // stored as a null image and is not tried again.
    static QHash<QString, QImage> cache;
    const auto found = cache.constFind(fileName);
    if (found != cache.constEnd()) {
        return found.value();
    }
    // The static initialiser runs once, on the first cache miss, and so before the first reader
    // opens a resource path.
    static const bool registered = [] {
        InitSidebarListboxPictures();
        return true;
    }();
    Q_UNUSED(registered);
    QImageReader reader(QStringLiteral(":/") + fileName);
    QImage picture = reader.read();
    PictureDrawing::SetResolution(picture, 72);
    cache.insert(fileName, picture);
    return picture;
}

} // namespace

void SidebarListbox::PaintGradient(SidebarListboxGraphics& g, const QColor& topLine, const QColor& gradientTop,
                                   const QColor& gradientBottom)
{
    const qint64 height = qint64(g.Height());
    const double width = g.Width();
    for (qint64 i = 0; i <= height; ++i) {
        // A surface under one point high shows the top colour alone.
        const double a = height > 0 ? double(height - i) / double(height) : 1.0;
        const double b = height > 0 ? double(i) / double(height) : 0.0;
        g.DrawingColor = QColor(int(gradientBottom.red() * b + gradientTop.red() * a),
                                int(gradientBottom.green() * b + gradientTop.green() * a),
                                int(gradientBottom.blue() * b + gradientTop.blue() * a));
        g.DrawLine(-1, double(i), width + 1, double(i));
    }
    // Drawn after the loop because it replaces the gradient's first line.
    g.DrawingColor = topLine;
    g.DrawLine(-1, 0, width + 1, 0);
}

std::shared_ptr<DualPicture> SidebarListbox::GetCheckboxImage(bool checked)
{
    // The choice follows the list's own style, not the appearance of the desktop.
    const bool dark = BackgroundStyle() == 4 || BackgroundStyle() == 5;
    QString name;
    if (checked) {
        name = dark ? QStringLiteral("imgDarkCheckboxCheckedNormal") : QStringLiteral("picFlatCheckboxOn");
    } else {
        name = dark ? QStringLiteral("imgDarkCheckboxUnCheckedNormal") : QStringLiteral("picFlatCheckboxOff");
    }
    // The pair holds the same picture at normal and at double resolution; both names differ only
    // in the suffix.
    return std::make_shared<DualPicture>(ProjectPicture(name + QStringLiteral(".png")),
                                         ProjectPicture(name + QStringLiteral("@2x.png")));
}
