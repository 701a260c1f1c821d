#pragma once

#include <QColor>
#include <QImage>
#include <QString>

class DualPicture;
class QIcon;
class QPainter;

// Line-by-line gradients, drawing a two-resolution picture pair, and derived
// pictures. Main thread only.
//
// A picture's resolution is carried as its device pixel ratio, which is what
// Qt reads when it shows an image: 72 dpi is ratio 1 (one pixel per point),
// 144 dpi is ratio 2 (a 32 x 32 image shows at 16 x 16 points). The dots per
// metre are kept in step so the image's own metadata agrees.
namespace PictureDrawing {

// Marks the picture with a resolution in dots per inch (72 or 144).
void SetResolution(QImage& picture, int dotsPerInch);
// The picture's resolution in dots per inch, from its device pixel ratio.
int Resolution(const QImage& picture);

// Rows from top + first to top + height inclusive (height + 1 rows when first
// is 0), each one colour mixed in RGB from start to end; width -1 reaches the
// right edge of the surface. Horizontal: columns left + first to left + width
// mixed in HSV, each from top down to height - top - 1; width -1 paints
// nothing. Keeps the painter's pen width. Throws NilObjectException for null.
void PaintGradient(QPainter* g, int first, int height, int top, const QColor& startColor, const QColor& endColor,
                   int left, int width, bool horizontal);

// As PaintGradient with the pen width set to 1, but rows from top + first
// to top + height - 1 (exactly height rows), the last one step short of the
// end colour; horizontal columns run from top to top + height. With
// useCoreGraphics a smooth linear gradient fills the band across the whole
// surface instead, whatever left and width say.
void PaintGradientNew(QPainter* g, bool horizontal, int left, int top, int width, int height, const QColor& startColor,
                      const QColor& endColor, int first, bool useCoreGraphics);

// Two bands: the upper half (height / 2 rounded down) from upperStart to
// upperEnd, the lower rest from lowerStart to lowerEnd.
void PaintGlass(QPainter* g, int left, int top, int width, int height, const QColor& upperStart, const QColor& upperEnd,
                const QColor& lowerStart, const QColor& lowerEnd, bool useCoreGraphics);

// Draws Pic2x when scale is above 1, else Pic, whole at (x, y) at its pixel
// size divided by scale; nothing for a null pair or a missing chosen image.
// The chosen image is marked 72 dpi in place.
void DrawPicture(QPainter* g, DualPicture* pair, int x, int y, int scale);

// A new picture of the same pixel size and resolution holding the source at a
// quarter of its opacity. Throws NilObjectException for a null picture.
QImage MakeDisabled(const QImage& picture);

// Fits the picture into width x height pixels keeping its proportions, each
// side at least 1 pixel. A picture of exactly that size gives a copy; one that
// already fits is not enlarged unless enlarge is set, and without pad comes
// back as the same image. pad gives exactly width x height with the picture at
// the top left, or in the middle with center. The last flag has no effect.
// A null picture gives a null picture.
QImage Scale(const QImage& picture, int width, int height, bool enlarge = false, bool center = false, bool pad = false,
             bool unused = false);

// An independent copy at 72 dpi that keeps the source's transparency; the
// source is marked 72 dpi too. Throws NilObjectException for a null picture.
QImage Clone(QImage& picture);

// A symbol by its freedesktop icon name (one of SymbolOutlines' table, such
// as "list-add", or any the icon theme has) as a picture of twice the point size in pixels,
// marked 144 dpi. Symbols that the icon theme lacks are drawn
// from their outlines in the palette's text colour. Throws NilObjectException
// for a name with no symbol.
QImage SystemImage(const QString& symbolName, int pointSize);

// Starts drawing the symbol's outline on a worker, in the colour of the
// moment, for the next SystemImage of that symbol: a picture wanted early
// in start-up is then drawn while start-up goes on. Nothing when the name
// has no outline or a picture is already being prepared; the next request
// of the symbol takes or drops it (the theme's icon, another size or
// colour).
void PrepareSystemImage(const QString& symbolName, int pointSize);

// The same symbol as an icon for a menu item: the theme's icon when the theme
// has it, else the outline in the palette's text colour at 16, 32, 48 and 64 pixels.
// A null icon for a name with no symbol.
QIcon SystemIcon(const QString& symbolName);

// The colour the outlines are drawn in now: the palette's text colour.
QColor SymbolColour();

} // namespace PictureDrawing
