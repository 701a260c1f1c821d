#include "windows/MenuTitleText.h"

#include <QApplication>
#include <QFontMetrics>
#include <QHash>

namespace {

// Captions measured for the current menu font. The same names come back at
// every opening of a menu, and shaping a text to measure it is the dearest
// step of building one.
struct MenuTitleCache {
    QFont Font;
    int MaxWidth = -1;
    QHash<QString, QString> Texts;
};

constexpr qsizetype kMaxCachedMenuTitles = 4096;

MenuTitleCache& TitleCacheFor(const QFont& font)
{
    static MenuTitleCache cache;
    if (cache.MaxWidth < 0 || font != cache.Font) {
        cache.Font = font;
        cache.MaxWidth = QFontMetrics(font).averageCharWidth() * MenuTitleText::kMaxAverageCharacters;
        cache.Texts.clear();
    }
    return cache;
}

} // namespace

namespace MenuTitleText {

QString ForMenu(const QString& title)
{
    const QFont font = QApplication::font("QMenu");
    MenuTitleCache& cache = TitleCacheFor(font);
    if (const auto found = cache.Texts.constFind(title); found != cache.Texts.cend()) {
        return found.value();
    }
    const QFontMetrics metrics(font);
    // Eliding a text with line breaks keeps only its first line.
    QString text = metrics.horizontalAdvance(title) > cache.MaxWidth
                       ? metrics.elidedText(title, Qt::ElideMiddle, cache.MaxWidth, Qt::TextSingleLine)
                       : title;
    text.replace(QLatin1Char('&'), QLatin1String("&&"));
    if (cache.Texts.size() >= kMaxCachedMenuTitles) {
        cache.Texts.clear();
    }
    cache.Texts.insert(title, text);
    return text;
}

} // namespace MenuTitleText
