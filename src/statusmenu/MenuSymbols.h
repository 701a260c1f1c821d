#pragma once

#include "catalog/ApplicationEntry.h"

#include <QColor>
#include <QIcon>
#include <QImage>
#include <QList>
#include <QPixmap>
#include <QString>

#include <functional>
#include <memory>

class DualPicture;
class QAction;
class QPainter;

// Symbol images on menu items, from the one symbol table of
// PictureDrawing (the icon theme's image where it has one, else the drawn
// outline in the text colour); application titles with their hidden marker
// and warning badges; and the badges themselves, for menus and list cells.
// Main thread only.
namespace MenuSymbols {

// ---- Symbols ---------------------------------------------------------------------
// The cached icon of the symbol (or of its fallback); null for an empty name
// or one with no symbol, which is logged at every request. Sizes agreeing to
// three decimals share an entry; sizes below 1 count as 1.
QIcon Glyph(const QString& symbolName, const QString& description, double pointSize);
// The same drawn at the size, at twice the pixels for sharp screens.
QPixmap GlyphPixmap(const QString& symbolName, const QString& description, double pointSize);
// Puts the symbol at 16 points on the item; nothing for no item, an empty
// name or a name without symbol (the item keeps its image).
void Apply(QAction* item, const QString& symbolName);
// The same for the program windows' menu bar.
void ApplyDesktop(QAction* item, const QString& symbolName);
// The symbol as a picture pair, drawn at the size and at twice it; null when
// the symbol cannot be drawn.
std::shared_ptr<DualPicture> PictureAsset(const QString& symbolName, double pointSize);
// The symbol tried when one has none of its own; empty when there is none.
QString FallbackSymbolName(const QString& symbolName);
// The cache key: name "|" description "|" size as "0.###".
QString GlyphKey(const QString& symbolName, const QString& description, double pointSize);

// ---- Warning badges ----------------------------------------------------------------
// Flags: 1 high memory, 2 high CPU, 4 not responding. Kinds in display order.
QList<int> WarningKinds(qint64 flags);
QString WarningLabel(int kind);
QString WarningSummary(qint64 flags);
// A pill with the text, drawn at twice its size (32 pixels high); cached, the
// cache emptied when it holds 64 pictures. Null for an empty text.
QImage WarningBadgePicture(const QString& text, int kind, bool selected, const QColor& textColour);
// The badge of a kind for a menu row (16 points high); null for a kind
// without label.
QPixmap WarningBadgeImage(int kind, bool highlighted);
// The text, or its longest beginning followed by "…", that fits the width.
QString FittingWarningCaption(QPainter* g, const QString& text, double maxWidth);
// Draws the name and its badges into a list cell of the size; nothing at all
// for flags without kinds.
void PaintWarningName(QPainter* g, double width, double height, const QString& name, qint64 flags, double x, double y,
                      bool selected);

// ---- Application titles ------------------------------------------------------------
// Gives an application's menu row its caption and, when the application is
// hidden or warned, its hidden marker and badges, in the colours of a
// highlighted row or a plain one.
void ApplyApplicationTitle(QAction* item, const ApplicationEntryRef& entry, bool highlighted);
// The caption followed by its state words, for assistive technology.
QString AccessibleTitle(const QString& caption, bool hidden, qint64 flags);

} // namespace MenuSymbols
