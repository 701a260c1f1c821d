#include "windows/MenuTitleText.h"

#include <QApplication>
#include <QFontMetrics>

namespace MenuTitleText {

int MaxWidth()
{
    const QFontMetrics metrics(QApplication::font("QMenu"));
    return metrics.averageCharWidth() * kMaxAverageCharacters;
}

QString ForMenu(const QString& title)
{
    const QFontMetrics metrics(QApplication::font("QMenu"));
    // Eliding a text with line breaks keeps only its first line.
    QString text = metrics.horizontalAdvance(title) > MaxWidth()
                       ? metrics.elidedText(title, Qt::ElideMiddle, MaxWidth(), Qt::TextSingleLine)
                       : title;
    return text.replace(QLatin1Char('&'), QLatin1String("&&"));
}

} // namespace MenuTitleText
