#pragma once

#include <QColor>
#include <QFont>
#include <QFontMetricsF>
#include <QString>

#include <memory>
#include <vector>

class QPainter;

// The drawing surface of one list box cell: a painter whose origin is the
// cell's top-left corner, the cell's size, and a drawing state (font, style,
// colour, pen) that the painting code sets before it draws. Font sizes are in
// points of one pixel at normal density; 0 is the desktop's size. The font
// name "System" (or none) is the desktop's font, "SmallSystem" its small form.
class SidebarListboxGraphics {
public:
    SidebarListboxGraphics(QPainter* painter, double width, double height);
    // A clipped surface restores the painter it shares when it goes.
    ~SidebarListboxGraphics();
    SidebarListboxGraphics(const SidebarListboxGraphics&) = delete;
    SidebarListboxGraphics& operator=(const SidebarListboxGraphics&) = delete;

    QPainter* Painter() const { return mPainter; }
    double Width() const { return mWidth; }
    double Height() const { return mHeight; }
    // Pixels per point of the surface: 2 on a double-density display.
    double ScaleFactor() const;

    QString FontName;
    double FontSize = 0;
    bool Bold = false;
    bool Italic = false;
    bool Underline = false;
    QColor DrawingColor = QColor(0, 0, 0);
    double PenSize = 1;
    bool AntiAliased = true;

    void FillRectangle(double x, double y, double width, double height);
    void FillRoundRectangle(double x, double y, double width, double height, double arcWidth, double arcHeight);
    void DrawRoundRectangle(double x, double y, double width, double height, double arcWidth, double arcHeight);
    void FillOval(double x, double y, double width, double height);
    void DrawLine(double x1, double y1, double x2, double y2);
    // One line of text with its baseline at y. With condense, text wider than
    // wrapWidth is shortened with an ellipsis; a wrap width of 0 never wraps.
    void DrawText(const QString& text, double x, double y, double wrapWidth, bool condense);

    double TextWidth(const QString& text);
    // The line height of the current font.
    double TextHeight();
    // The height of the text laid out in lines no wider than wrapWidth.
    double TextHeight(const QString& text, double wrapWidth);
    double FontAscent();

    // A surface for the rectangle, its origin at the rectangle's corner and
    // drawing clipped to it. The drawing state starts as this one's.
    std::unique_ptr<SidebarListboxGraphics> Clip(double x, double y, double width, double height);

    void SaveState();
    void RestoreState();

    // The font the state names, as drawn and measured.
    const QFont& CurrentFont();

private:
    struct Saved {
        QString FontName;
        double FontSize;
        bool Bold, Italic, Underline;
        QColor DrawingColor;
        double PenSize;
        bool AntiAliased;
    };

    const QFontMetricsF& Metrics();
    void UseFill(bool shape);
    void UsePen();

    QPainter* mPainter;
    double mWidth;
    double mHeight;
    bool mRestoreOnExit = false;
    std::vector<Saved> mSaved;

    // The last font asked for, kept until the state names another.
    QString mFontKeyName;
    double mFontKeySize = -1;
    bool mFontKeyBold = false;
    bool mFontKeyItalic = false;
    bool mFontKeyUnderline = false;
    QFont mFont;
    std::unique_ptr<QFontMetricsF> mMetrics;
};
