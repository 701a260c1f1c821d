/*
 * Paints cell backgrounds for two dark list looks, together with the two-tone frame that serves as
 * grid lines. Drawing is layered: a base colour goes down first, then grid lines, then the
 * highlight, except that a selected row in PaintBackground_Dark gets a gradient in place of the
 * base. What is highlighted depends on the row selection and, in PaintBackground_Ferrolite, also
 * on mDragHighlightRow. PaintBackground_MinimalRounded uses PaintCellFrame too, so a change to its
 * geometry also shows on light rows.
 */
#include "controls/sidebarlistbox/SidebarListbox.h"

#include "controls/sidebarlistbox/SidebarListboxGraphics.h"
#include "foundation/PictureDrawing.h"

#include <QImage>
#include <QPainter>
#include <QPainterPath>

namespace {

// The capsule is drawn at twice its size and shown at half, so its round
// ends stay smooth; its outside is masked away through the alpha channel.
void PaintCapsule(SidebarListboxGraphics& g, double rowHeight)
{
    const double textHeight = g.TextHeight();
    // With a text height of 16 and a surface 200 wide, the picture is 392 by 64 pixels and is
    // shown as 196 by 32. The mask radius of 32 is then half the picture's height, which makes
    // both ends full semicircles.
    const int capsuleHeight = int(2 * textHeight);
    const int width = int((g.Width() - 4) * 2);
    const int height = 2 * capsuleHeight;
    if (width < 1 || height < 1) {
        return;
    }
    QImage picture(width, height, QImage::Format_ARGB32_Premultiplied);
    // A new QImage holds uninitialised pixels and the clip keeps the corners unpainted, so they
    // have to be cleared first.
    picture.fill(Qt::transparent);
    {
        // The painter has its own block so that it has finished with the picture before drawImage
        // reads it.
        QPainter p(&picture);
        QPainterPath mask;
        mask.addRoundedRect(QRectF(0, 0, width, height), 2 * textHeight, 2 * textHeight);
        p.setClipPath(mask);
        PictureDrawing::PaintGradientNew(&p, false, 0, 0, width, height, QColor(0x31, 0x67, 0xC2),
                                         QColor(0x1C, 0x42, 0x84), 0, false);
        // A faint white rim, drawn inside the capsule's edge so the mask
        // keeps all of it.
        SidebarListboxGraphics rim(&p, width, height);
        rim.DrawingColor = QColor(0xFF, 0xFF, 0xFF, 67);
        rim.PenSize = 2;
        rim.DrawRoundRectangle(0, 0, width, height, 4 * textHeight, 4 * textHeight);
    }
    g.Painter()->setRenderHint(QPainter::SmoothPixmapTransform, true);
    // A capsule 32 high in a row of 40 starts at 4; in a lower row the offset turns negative and
    // it overhangs equally above and below.
    g.Painter()->drawImage(QRectF(0, (rowHeight - capsuleHeight) / 2, width / 2.0, height / 2.0), picture);
}

} // namespace

void SidebarListbox::PaintBackground_Ferrolite(SidebarListboxGraphics& g, qint64 row, qint64, bool capsuleHighlight)
{
    const double width = g.Width();
    const double height = g.Height();
    g.DrawingColor = QColor(0x20, 0x26, 0x30);
    g.FillRectangle(0, 0, width, height);
    // The separator lies on the row's top edge, so row 0, with no row above it, goes without.
    if (ShowGridLines() && row != 0 && RowInBounds(row)) {
        g.DrawingColor = QColor(0x0E, 0x10, 0x14);
        g.DrawLine(0, 0, width, 0);
        g.DrawingColor = QColor(0x2E, 0x35, 0x40);
        g.DrawLine(0, 1, width, 1);
    }
    const bool highlighted = !RowIsHeader(row) && RowInBounds(row) && (RowSelectedAt(row) || row == mDragHighlightRow);
    if (!highlighted) {
        return;
    }
    if (capsuleHighlight) {
        PaintCapsule(g, double(DefaultRowHeight()));
        return;
    }
    const bool active = HasActiveLook();
    g.DrawingColor = active ? QColor(0x62, 0x90, 0xD9) : QColor(0x9A, 0x9A, 0x9A);
    g.DrawLine(0, 0, width - 1, 0);
    g.DrawingColor = active ? QColor(0x14, 0x2B, 0x50) : QColor(0x2E, 0x2E, 0x2E);
    g.DrawLine(0, height - 1, width - 1, height - 1);
    // Fills the space between the two edge lines: in a row 20 high it covers 1 to 18 and leaves
    // the lines at 0 and 19 visible.
    PictureDrawing::PaintGradientNew(g.Painter(), false, -1, 1, int(width + 2), int(DefaultRowHeight() - 2),
                                     active ? QColor(0x31, 0x67, 0xC2) : QColor(0x73, 0x73, 0x73),
                                     active ? QColor(0x1C, 0x42, 0x84) : QColor(0x4B, 0x4B, 0x4B), 0, false);
}

void SidebarListbox::PaintBackground_Dark(SidebarListboxGraphics& g, qint64 row, qint64 column)
{
    const qint64 rowHeight = DefaultRowHeight();
    const qint64 columnWidth = ColumnInBounds(column) ? ColumnWidthActual(column) : qint64(g.Width());
    // The gradient covers the surface by itself, so a selected row returns before the striped fill
    // and the ordinary frame.
    if (RowInBounds(row) && RowSelectedAt(row)) {
        PaintGradient(g, QColor(0x7E, 0x7E, 0x7E), QColor(0x97, 0x97, 0x97), QColor(0x66, 0x66, 0x66));
        if (ShowGridLines()) {
            PictureDrawing::PaintGradient(g.Painter(), 0, int(rowHeight - 1), 0, QColor(0x74, 0x74, 0x74),
                                          QColor(0x42, 0x42, 0x42), int(columnWidth - 2), 1, false);
            PictureDrawing::PaintGradient(g.Painter(), 0, int(rowHeight - 1), 0, QColor(0xC8, 0xC8, 0xC8),
                                          QColor(0x84, 0x84, 0x84), int(columnWidth - 1), 1, false);
        }
        return;
    }
    // Comparing with 0 keeps the stripes right for negative rows as well, since -1 % 2 is -1 in
    // C++.
    const bool odd = row % 2 != 0;
    g.DrawingColor = odd ? QColor(0x38, 0x38, 0x38) : QColor(0x26, 0x26, 0x26);
    g.FillRectangle(0, 0, g.Width(), g.Height());
    if (ShowGridLines()) {
        PaintCellFrame(g, row, column, odd ? QColor(0x54, 0x54, 0x54) : QColor(0x45, 0x45, 0x45),
                       odd ? QColor(0x28, 0x28, 0x28) : QColor(0x17, 0x17, 0x17));
    }
}

// Callers test ShowGridLines themselves. In a column 100 wide the light line stands at 99 and the
// dark one at 98, drawn last so that they run over the horizontal lines.
void SidebarListbox::PaintCellFrame(SidebarListboxGraphics& g, qint64, qint64 column, const QColor& light,
                                    const QColor& dark)
{
    const double width = g.Width();
    const double rowHeight = double(DefaultRowHeight());
    const double columnWidth = ColumnInBounds(column) ? double(ColumnWidthActual(column)) : width;
    g.DrawingColor = light;
    g.DrawLine(0, 0, width, 0);
    g.DrawingColor = dark;
    g.DrawLine(0, rowHeight - 1, width, rowHeight - 1);
    g.DrawingColor = light;
    g.DrawLine(columnWidth - 1, 0, columnWidth - 1, rowHeight - 1);
    g.DrawingColor = dark;
    g.DrawLine(columnWidth - 2, 0, columnWidth - 2, rowHeight - 1);
}
