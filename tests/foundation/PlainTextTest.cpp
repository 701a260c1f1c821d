#include "foundation/PlainText.h"
#include "support/ShownToolTip.h"

#include <QToolTip>
#include <QWidget>

#include <gtest/gtest.h>

namespace {

// Each text through a real tooltip: what the user reads is the text itself.
TEST(PlainText, ATooltipShowsOutsideTextAsItIs)
{
    QWidget anchor;
    anchor.resize(200, 50);
    anchor.show();
    const QStringList texts = {
        QStringLiteral("/home/u/<img src=\"/tmp/pipe\">.txt"),
        QStringLiteral("<b>Tools & more</b>"),
        QStringLiteral("a &lt; b"),
        QStringLiteral("<p>two</p>  spaces\n<i>second line</i>"),
        QStringLiteral("  <a href=\"x\">led by spaces</a>"),
        QStringLiteral("/usr/bin/plain"),
    };
    for (const QString& text : texts) {
        QToolTip::showText(anchor.mapToGlobal(QPoint(10, 10)), PlainText::ToolTip(text), &anchor);
        EXPECT_EQ(TestSupport::ShownToolTipText(), text) << text.toStdString();
        QToolTip::hideText();
    }
    // Text that Qt shows as it is stays as it is, for screen readers too.
    EXPECT_EQ(PlainText::ToolTip(QStringLiteral("/usr/bin/plain")), QStringLiteral("/usr/bin/plain"));
    EXPECT_EQ(PlainText::ToolTip(QStringLiteral("first\n<b>")), QStringLiteral("first\n<b>"));
    EXPECT_TRUE(PlainText::ToolTip(QString()).isEmpty());
}

} // namespace
