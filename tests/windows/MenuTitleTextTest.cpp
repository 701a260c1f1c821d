#include "windows/MenuTitleText.h"

#include <QApplication>
#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetrics>

#include <gtest/gtest.h>

namespace {

// Captions are remembered per menu font: a new menu font must measure them
// afresh, or a long name keeps the width of the old font.
TEST(MenuTitleText, ACaptionFollowsAChangeOfTheMenuFont)
{
    const QFont original = QApplication::font("QMenu");
    const QString title = QStringLiteral("Tools & ") + QString(150, QLatin1Char('m'));
    const QString shortTitle = QStringLiteral("Mail & Calendar");

    // In a fixed-width font an "m" is as wide as the average character, in
    // a proportional one much wider: the same title is cut elsewhere.
    const QFont fixed = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    if (QFontInfo(fixed).fixedPitch() == QFontInfo(original).fixedPitch()) {
        GTEST_SKIP() << "no fixed-width font beside the menu font";
    }
    QStringList shown;
    for (const QFont& font : {original, fixed}) {
        QApplication::setFont(font, "QMenu");
        const QString text = MenuTitleText::ForMenu(title);
        EXPECT_EQ(MenuTitleText::ForMenu(title), text);
        EXPECT_EQ(MenuTitleText::ForMenu(shortTitle), QStringLiteral("Mail && Calendar"));
        const QString plain = QString(text).replace(QLatin1String("&&"), QLatin1String("&"));
        EXPECT_TRUE(plain.contains(QChar(0x2026))) << font.family().toStdString();
        EXPECT_LE(QFontMetrics(font).horizontalAdvance(plain),
                  QFontMetrics(font).averageCharWidth() * MenuTitleText::kMaxAverageCharacters);
        shown.append(text);
    }
    QApplication::setFont(original, "QMenu");
    EXPECT_NE(shown.at(0), shown.at(1));
}

} // namespace
