#pragma once

#include <QProxyStyle>

// The application's style, with check box and radio button indicators that
// stay visible on a dark window. Fusion outlines them in the window colour
// darkened, which a dark window all but swallows; in a dark palette the
// outline is drawn again, 3:1 or more against the window and the field.
// Light palettes, other styles, the check mark, the keyboard focus outline
// and the disabled colours stay the base style's. The colours are read from
// the palette at every paint, so a change of the desktop's colours shows at
// once.
class ReadableIndicatorStyle : public QProxyStyle {
    Q_OBJECT
public:
    // Over the style given, or, without one, the desktop's.
    explicit ReadableIndicatorStyle(QStyle* base = nullptr);

    void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                       const QWidget* widget = nullptr) const override;
};
