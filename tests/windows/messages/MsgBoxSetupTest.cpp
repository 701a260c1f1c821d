// Filling and sizing of the message pane and its window.
#include "support/MessageFixture.h"
#include "windows/messages/ModalMessageWindow.h"

#include <QGuiApplication>
#include <QScreen>

namespace {

// The highest position the button may take. With a button height of 20 and 20 below it, this gives
// the smallest window: 91 + 20 + 20 = 131.
constexpr int kIconBottomGap = 91;

// A snapshot taken after one filling, so it stays as it was when the pane is filled again.
// Positions are in the pane's coordinates, and each bottom is y plus height, the first row below
// the label.
struct Layout {
    bool headerShown;
    QString header;
    QString description;
    int headerBottom;
    int descriptionTop;
    int descriptionBottom;
    int buttonTop;
    int windowHeight;
};

// Calls the setup step directly on a window that is never shown, so no answer is needed and no
// event loop runs. Each test gets a fresh window.
class MsgBoxSetup : public ::testing::Test {
protected:
    void SetUp() override { mWindow = new ModalMessageWindow; }
    // The QPointer is null if the window has already gone, and deleting null does nothing.
    void TearDown() override { delete mWindow.data(); }

    // Runs the setup and reads the result back. Header visibility comes from isHidden, because
    // isVisible would be false for every label of a window that is not shown.
    Layout Fill(const QString& text, bool quotesToDouble = false)
    {
        MessagePane* box = mWindow->ctnMsgBox();
        MessageBoxes::MsgBox_Setup(box, text, quotesToDouble);
        QLabel* header = box->lblHeader();
        QLabel* description = box->lblDescription();
        // Filled by position: the order here must match the order of the members in Layout.
        return {!header->isHidden(),    header->text(),
                description->text(),    header->y() + header->height(),
                description->y(),       description->y() + description->height(),
                box->btnDismiss()->y(), mWindow->height()};
    }

    // The button follows the description, never above the icon's bottom, and
    // the window ends 20 below the button.
    static void ExpectStacked(const Layout& layout)
    {
        // A description ending at 60 would put the button at 72, so 91 wins and the window is 131
        // high; one ending at 100 gives 112 and 152.
        EXPECT_EQ(layout.buttonTop, qMax(layout.descriptionBottom + 12, kIconBottomGap));
        EXPECT_EQ(layout.windowHeight, layout.buttonTop + 20 + 20);
    }

    QPointer<ModalMessageWindow> mWindow;
};

TEST_F(MsgBoxSetup, OneLineIsABoldHeaderAloneAndTheSmallestWindow)
{
    const Layout layout = Fill(QStringLiteral("Vantrel could not open its menu."));
    EXPECT_TRUE(layout.headerShown);
    EXPECT_EQ(layout.header, QStringLiteral("Vantrel could not open its menu."));
    EXPECT_TRUE(mWindow->ctnMsgBox()->lblHeader()->font().bold());
    EXPECT_EQ(layout.description, QString());
    // The description keeps its place 8 below the header even when it is empty.
    EXPECT_EQ(layout.descriptionTop, layout.headerBottom + 8);
    EXPECT_EQ(layout.buttonTop, 91);
    EXPECT_EQ(layout.windowHeight, 131);
}

TEST_F(MsgBoxSetup, ThreeParagraphsGiveHeaderAndTwoParagraphDescription)
{
    const Layout layout = Fill(QStringLiteral("The file could not be saved.\n\n"
                                              "The disk is full. Free some space and try again; the old "
                                              "file is still there and nothing was lost.\n\n"
                                              "Path: /home/user/Documents/report.txt"));
    EXPECT_EQ(layout.header, QStringLiteral("The file could not be saved."));
    EXPECT_EQ(layout.description, QStringLiteral("The disk is full. Free some space and try again; the old "
                                                 "file is still there and nothing was lost.\n\n"
                                                 "Path: /home/user/Documents/report.txt"));
    EXPECT_EQ(layout.descriptionTop, layout.headerBottom + 8);
    // Two wrapped paragraphs and a blank line reach below the icon.
    EXPECT_GT(layout.descriptionBottom + 12, kIconBottomGap);
    ExpectStacked(layout);
    EXPECT_GT(layout.windowHeight, 131);
}

TEST_F(MsgBoxSetup, EmptyTextHidesTheHeaderAndKeepsOnlyIconAndButton)
{
    const Layout layout = Fill(QString());
    EXPECT_FALSE(layout.headerShown);
    // The setup does not touch the header's text when there is no header; the label keeps the text
    // it was built with and is only hidden.
    EXPECT_EQ(layout.header, QStringLiteral("lblHeader")); // hidden, never seen
    EXPECT_EQ(layout.description, QString());
    // With the header hidden the description moves up to 15 instead of standing 8 below a header
    // nobody sees.
    EXPECT_EQ(layout.descriptionTop, 15);
    EXPECT_EQ(layout.buttonTop, 91);
    EXPECT_EQ(layout.windowHeight, 131);
}

// The text before the first blank line is the header. Here that part is empty, so the header is
// hidden as for an empty text, but the description is still filled.
TEST_F(MsgBoxSetup, LeadingBlankLineStartsTheDescriptionBesideTheIconTop)
{
    const Layout layout = Fill(QStringLiteral("\n\nOnly a description."));
    EXPECT_FALSE(layout.headerShown);
    EXPECT_EQ(layout.description, QStringLiteral("Only a description."));
    EXPECT_EQ(layout.descriptionTop, 15);
    ExpectStacked(layout);
}

TEST_F(MsgBoxSetup, EveryLineBreakStyleSplitsAlike)
{
    struct Case {
        const char* text;
        const char* header;
        const char* description;
    };
    // "\r\n", "\r" and "\n" each count as one line break, and the text splits at the first two in
    // a row. Single breaks stay within their part. Breaks beyond the first two belong to the
    // description: three in a row leave it starting with one, four with two.
    const Case cases[] = {
        {"Head\n\nBody", "Head", "Body"},
        {"Head\r\n\r\nBody", "Head", "Body"},
        {"Head\r\rBody", "Head", "Body"},
        {"Head\r\nline two\r\n\r\nBody\rmore", "Head\nline two", "Body\nmore"},
        {"Head\n\n\nBody", "Head", "\nBody"},
        {"Head\n\n\n\nBody", "Head", "\n\nBody"},
        {"Head\n\n", "Head", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const Layout layout = Fill(QString::fromUtf8(c.text));
        EXPECT_EQ(layout.header, QString::fromUtf8(c.header));
        EXPECT_EQ(layout.description, QString::fromUtf8(c.description));
    }
}

TEST_F(MsgBoxSetup, QuotesToDoubleTurnsApostrophesIntoDoubleQuotes)
{
    Layout layout = Fill(QStringLiteral("Can't open 'A'.\n\nIt's gone."), true);
    EXPECT_EQ(layout.header, QStringLiteral("Can\"t open \"A\"."));
    EXPECT_EQ(layout.description, QStringLiteral("It\"s gone."));

    // The same pane is filled again without the flag, which shows that the replacement applies to
    // one call and is not remembered.
    layout = Fill(QStringLiteral("Can't open 'A'."), false);
    EXPECT_EQ(layout.header, QStringLiteral("Can't open 'A'."));
}

TEST_F(MsgBoxSetup, MarkupAndNulCharactersAreShownAsPlainText)
{
    const Layout layout = Fill(QStringLiteral("<b>Bold?</b>\n\n<a href=\"x\">link</a> & <i>more</i>"));
    QLabel* header = mWindow->ctnMsgBox()->lblHeader();
    QLabel* description = mWindow->ctnMsgBox()->lblDescription();
    // A label returns its source text whatever its format, so the texts alone would not show that
    // markup is left uninterpreted; the format has to be checked too.
    EXPECT_EQ(header->textFormat(), Qt::PlainText);
    EXPECT_EQ(description->textFormat(), Qt::PlainText);
    EXPECT_EQ(layout.header, QStringLiteral("<b>Bold?</b>"));
    EXPECT_EQ(layout.description, QStringLiteral("<a href=\"x\">link</a> & <i>more</i>"));

    // The NUL is dropped and its neighbours close up: three characters go in, two come out.
    EXPECT_EQ(Fill(QStringLiteral("a") + QChar(0) + QStringLiteral("b")).header, QStringLiteral("ab"));
}

TEST_F(MsgBoxSetup, LongDescriptionLowOnTheDisplayIsCutToTheUsableArea)
{
    const QRect usable = QGuiApplication::primaryScreen()->availableGeometry();
    // Leaves about 200 points below the window's top. With a usable area from 0 to 800, bottom()
    // is 799, the top is at 599 and the content must end at 792, which leaves a height of 193.
    mWindow->move(usable.left() + 10, usable.bottom() - 200);
    QStringList lines;
    for (int i = 0; i < 60; ++i) {
        lines << QStringLiteral("Line %1 of a long report that does not fit.").arg(i);
    }
    const Layout layout = Fill(QStringLiteral("Header\n\n") + lines.join(QLatin1Char('\n')));

    // The window's content ends 8 points above the bottom of the usable area.
    EXPECT_EQ(mWindow->geometry().top() + layout.windowHeight, usable.top() + usable.height() - 8);
    // Only the description gives up height; the distances to the button and the lower edge stay as
    // they are. In the example above, the button is at 153 and the description ends at 141.
    EXPECT_EQ(layout.buttonTop, layout.descriptionBottom + 12);
    EXPECT_EQ(layout.windowHeight, layout.buttonTop + 40);
    EXPECT_EQ(mWindow->geometry().top(), usable.bottom() - 200); // the top never moves
}

TEST_F(MsgBoxSetup, WindowOffEveryDisplayGetsTheFullWantedHeight)
{
    // Far outside any usual display, so there is no usable area to cut to.
    mWindow->move(-30000, -30000);
    QStringList lines;
    for (int i = 0; i < 60; ++i) {
        lines << QStringLiteral("Line %1").arg(i);
    }
    const Layout layout = Fill(QStringLiteral("Header\n\n") + lines.join(QLatin1Char('\n')));
    // Sixty lines must need more than the whole display, or the test could not tell an uncut
    // window from a cut one.
    EXPECT_GT(layout.windowHeight, QGuiApplication::primaryScreen()->availableGeometry().height());
    ExpectStacked(layout);
}

TEST_F(MsgBoxSetup, PaneFollowsTheWindowHeightAndKeepsItsWidth)
{
    // Six description lines push the button below its smallest position, so the window really
    // grows and the pane has to follow.
    Fill(QStringLiteral("Header\n\nA description\nover\nseveral\nlines\nso the window\ngrows."));
    MessagePane* box = mWindow->ctnMsgBox();
    EXPECT_EQ(mWindow->width(), 475);
    EXPECT_EQ(box->geometry(), QRect(0, 0, 475, mWindow->height()));
    EXPECT_EQ(box->lblDescription()->width(), 347);
    EXPECT_EQ(box->btnDismiss()->x(), 363);
}

} // namespace
