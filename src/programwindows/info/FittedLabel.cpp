#include "programwindows/info/FittedLabel.h"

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
    if (oneLine.width() <= width || !wordWrap()) {
        return static_cast<int>(std::trunc(oneLine.height()));
    }
    const QRectF wrapped = metrics.boundingRect(QRectF(0, 0, std::max(1, width), 999999), Qt::TextWordWrap, shown);
    return static_cast<int>(std::trunc(wrapped.height()));
}
