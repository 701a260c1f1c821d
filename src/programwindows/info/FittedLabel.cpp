/*
 * Measures the label's text for the size questions a layout asks, so that hint, minimum and height
 * for width all come from TextHeightAt and agree with one another.
 */
#include "programwindows/info/FittedLabel.h"

#include <QApplication>
#include <QFontMetrics>
#include <QFontMetricsF>

#include <cmath>

FittedLabel::FittedLabel(const QString& text, QWidget* parent)
    : PlainTextLabel(text, parent)
{
}

QSize FittedLabel::sizeHint() const
{
    const int width = QLabel::sizeHint().width();
    return {width, TextHeightAt(width)};
}

QSize FittedLabel::minimumSizeHint() const
{
    const int width = QLabel::minimumSizeHint().width();
    return {width, wordWrap() ? TextHeightAt(width) : TextHeightAt(QLabel::sizeHint().width())};
}

bool FittedLabel::hasHeightForWidth() const
{
    return wordWrap();
}

int FittedLabel::heightForWidth(int width) const
{
    return TextHeightAt(width);
}

int FittedLabel::TextHeightAt(int width) const
{
    const QFontMetricsF metrics(font());
    const QString shown = text();
    const QSizeF oneLine = metrics.size(0, shown);
    qreal height = oneLine.height();
    if (oneLine.width() > width && wordWrap()) {
        // Wrapping is measured only when one line is too wide; the width is kept at 1 or more.
        height = metrics.boundingRect(QRectF(0, 0, std::max(1, width), 999999), Qt::TextWordWrap, shown).height();
    }
    // In the desktop's font a whole number of its lines: nothing of a
    // descender is cut off. Any other font gets the height measured.
    if (font() == QApplication::font(this)) {
        // Line count first, then whole line heights: 33.6 measured at a spacing of 16.8 is 2
        // lines, and with a font height of 17 the label gets 34.
        const qreal line = metrics.lineSpacing();
        const int lines = line > 0 ? std::max(1, static_cast<int>(std::lround(height / line))) : 1;
        return lines * QFontMetrics(font()).height();
    }
    return static_cast<int>(std::trunc(height));
}
