/*
 * Builds a DualPicture from a symbol's icon, giving null when the icon or either of its two
 * renderings is empty.
 */
#include "foundation/DualPicture.h"
#include "statusmenu/MenuSymbols.h"

#include <QPixmap>

namespace MenuSymbols {

std::shared_ptr<DualPicture> PictureAsset(const QString& symbolName, double pointSize)
{
    const QIcon icon = Glyph(symbolName, QString(), pointSize);
    if (icon.isNull()) {
        return nullptr;
    }
    // A size of 0.4 rounds to 0, so the side is held at 1; 12.5 gives 13.
    const int side = qMax(1, qRound(pointSize));
    const QImage normal = icon.pixmap(QSize(side, side), 1.0).toImage();
    const QImage sharp = icon.pixmap(QSize(side, side), 2.0).toImage();
    if (normal.isNull() || sharp.isNull()) {
        return nullptr;
    }
    return std::make_shared<DualPicture>(normal, sharp);
}

} // namespace MenuSymbols
