/*
 * Checks two rewrites of HTML text: one puts break opportunities into long runs of text, the other
 * gives tables a width and their rows and cells classes. Each call takes a string and returns the
 * result, so no application or window is needed. Whole outputs are compared, so a change outside
 * the intended places fails too.
 */
#include "update/OutsideHtml.h"

#include <gtest/gtest.h>

namespace {

// The reference to a zero width space, which shows nothing but lets a line wrap there.
const QString kBreak = QStringLiteral("&#8203;");

QString Repeat(const QString& text, int times)
{
    return text.repeated(times);
}

TEST(OutsideHtml, LongRunsOfTextGetBreakOpportunitiesAndNothingElseChanges)
{
    // 32 characters is the longest run left whole. 70 letters become 32 + 32 + 6, with no break
    // after the last part. Across a tag the count goes on: 20 letters before it leave room for 12
    // after it.
    const QString a32 = Repeat(QStringLiteral("a"), 32);
    const QString longUrl = Repeat(QStringLiteral("u"), 100);
    // One character made of two UTF-16 units. 33 of them are 66 units, yet the break is due after
    // the 32nd, so the count goes by characters and a pair is not split.
    const QString emoji = QString::fromUtf8("\xF0\x9F\x98\x80");
    // clang-format off
    const struct { const char* Name; QString In; QString Out; } cases[] = {
        {"short words", QStringLiteral("<p>Short words stay as they are.</p>"), QStringLiteral("<p>Short words stay as they are.</p>")},
        {"exactly the longest run", a32, a32},
        {"a long run", Repeat(QStringLiteral("a"), 70), a32 + kBreak + a32 + kBreak + QStringLiteral("aaaaaa")},
        {"tags do not end a run", QStringLiteral("<b>") + Repeat(QStringLiteral("a"), 20) + QStringLiteral("</b>") + Repeat(QStringLiteral("a"), 20),
            QStringLiteral("<b>") + Repeat(QStringLiteral("a"), 20) + QStringLiteral("</b>") + Repeat(QStringLiteral("a"), 12) + kBreak + Repeat(QStringLiteral("a"), 8)},
        {"attributes", QStringLiteral("<a href=\"") + longUrl + QStringLiteral("\">x</a>"), QStringLiteral("<a href=\"") + longUrl + QStringLiteral("\">x</a>")},
        {"an entity is one character", Repeat(QStringLiteral("a"), 31) + QStringLiteral("&amp;bb"), Repeat(QStringLiteral("a"), 31) + QStringLiteral("&amp;") + kBreak + QStringLiteral("bb")},
        {"style sheets", QStringLiteral("<style>") + longUrl + QStringLiteral("</style>"), QStringLiteral("<style>") + longUrl + QStringLiteral("</style>")},
        {"comments", QStringLiteral("<!-- ") + longUrl + QStringLiteral(" -->"), QStringLiteral("<!-- ") + longUrl + QStringLiteral(" -->")},
        {"surrogate pairs stay whole", Repeat(emoji, 33), Repeat(emoji, 32) + kBreak + emoji},
        {"a lone angle bracket is text", QStringLiteral("a < ") + Repeat(QStringLiteral("b"), 33), QStringLiteral("a < ") + Repeat(QStringLiteral("b"), 32) + kBreak + QStringLiteral("b")},
    };
    // clang-format on
    for (const auto& c : cases) {
        EXPECT_EQ(OutsideHtml::WithBreakOpportunities(c.In).toStdString(), c.Out.toStdString()) << c.Name;
    }
}

TEST(OutsideHtml, TablesGetTheFullWidthAndTheirRowsClasses)
{
    // The inner table keeps its own width and starts its rows again at heading, while the outer
    // count goes on after it: heading, even, odd, even. The upper-case TR must be recognised and
    // keep its case. Only the first cell of a row below the heading becomes a label.
    const QString in = QStringLiteral(
        "<table><tr><td colspan=\"2\">V</td></tr><TR><td>New</td><td>x</td></TR><tr><td>Fixed</td><td>y"
        "<table width=\"50%\"><tr><td>in</td></tr><tr><td>in</td></tr></table></td></tr><tr><td>z</td></tr></table>");
    const QString out = QStringLiteral(
        "<table width=\"100%\"><tr class=\"heading\"><td colspan=\"2\">V</td></tr><TR class=\"even\"><td "
        "class=\"label\">New</td><td>x</td></TR><tr class=\"odd\"><td class=\"label\">Fixed</td><td>y"
        "<table width=\"50%\"><tr class=\"heading\"><td>in</td></tr><tr class=\"even\"><td class=\"label\">in</td></tr>"
        "</table></td></tr><tr class=\"even\"><td class=\"label\">z</td></tr></table>");
    EXPECT_EQ(OutsideHtml::WithTableClasses(in).toStdString(), out.toStdString());
}

} // namespace
