#include "support/AppFixture.h"

#include "update/AboutWindow.h"
#include "update/SmallWindowsClockTesting.h"
#include "windows/WindowMenu.h"

#include <QAccessible>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QTranslator>

namespace {

class AboutWindowTest : public TestSupport::AppFixture {
protected:
    void SetUp() override
    {
        AppFixture::SetUp();
        SetYear(2031);
    }
    void TearDown() override
    {
        // The clock set by SetYear is static state that outlives the test, so it is given back
        // before the base class cleans up.
        SmallWindowsClockTesting::Reset();
        AppFixture::TearDown();
    }

    static void SetYear(int year)
    {
        // The year is captured by value because the clock calls this after SetYear has returned.
        // Noon on 1 June keeps well away from a change of year.
        SmallWindowsClockTesting::SetNow([year] { return QDateTime(QDate(year, 6, 1), QTime(12, 0)); });
    }

    // Null stands for no window and also for two or more, so a test that needs a non-null result
    // rejects both.
    static AboutWindow* OnlyAbout()
    {
        const QList<AboutWindow*> open = Open<AboutWindow>();
        return open.size() == 1 ? open.first() : nullptr;
    }

    // Sends a key press; true when the window took it.
    static bool Press(QWidget* window, int key, const QString& text)
    {
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
        // A new QKeyEvent starts as accepted. Ignoring it first means that the flag read at the
        // end was set by a handler that took the key.
        press.ignore();
        QApplication::sendEvent(window, &press);
        return press.isAccepted();
    }
};

// Answers the version text for the About window in a made-up language.
class VersionTranslator : public QTranslator {
public:
    QString translate(const char* context, const char* sourceText, const char* disambiguation, int) const override
    {
        if (QByteArray(context) == "AboutWindow" && QByteArray(disambiguation) == "kLocal_Version") {
            return QStringLiteral("Versión ^0");
        }
        Q_UNUSED(sourceText);
        // A null string tells Qt that this translator has no text, and Qt goes on to the next
        // translator or to the source text.
        return QString();
    }
};

// The token is matched exactly, so one in small letters or without its closing bracket stays as
// text. Years are padded to four digits: 987 gives 0987.
TEST(AboutTexts, TheYearFillsEveryTokenInFourDigits)
{
    struct Case {
        const char* Notice;
        QDate Today;
        const char* Expected;
    };
    // clang-format off
    const Case cases[] = {
        {"© [THIS_YEAR] Brenvik Apps", QDate(2026, 12, 31), "© 2026 Brenvik Apps"},
        {"[THIS_YEAR]-[THIS_YEAR]", QDate(2027, 1, 1), "2027-2027"},
        {"Brenvik Apps", QDate(2026, 5, 5), "Brenvik Apps"},
        {"", QDate(2026, 5, 5), ""},
        {"© [THIS_YEAR]", QDate(987, 1, 1), "© 0987"},
        {"[this_year] [THIS_YEAR", QDate(2026, 5, 5), "[this_year] [THIS_YEAR"},
    };
    // clang-format on
    for (const Case& c : cases) {
        EXPECT_EQ(AboutWindow::CopyrightText(QString::fromUtf8(c.Notice), c.Today), QString::fromUtf8(c.Expected))
            << c.Notice;
    }
}

TEST_F(AboutWindowTest, OneWindowWhoseTextsAreReadWhenItIsBuilt)
{
    ProgramServices::ShowAboutWindow();
    AboutWindow* about = OnlyAbout();
    ASSERT_NE(about, nullptr);
    EXPECT_EQ(about->lblAppName()->text(), QStringLiteral("Vantrel"));
    EXPECT_EQ(about->lblAppVersion()->text(), QStringLiteral("Version 1.0"));
    EXPECT_EQ(about->lblCopyright()->text(), QStringLiteral("© 2031 Brenvik Apps. All rights reserved."));
    EXPECT_EQ(about->lblAppInfo()->text(), QStringLiteral("Your applications, in your order, from the system tray."));
    EXPECT_TRUE(about->windowTitle().isEmpty());
    // The drawn width, and the height of the texts over the Close button.
    EXPECT_EQ(about->centralWidget()->width(), 284);
    EXPECT_EQ(about->centralWidget()->height(), about->centralWidget()->sizeHint().height());
    EXPECT_FALSE(about->Resizeable() && about->minimumSize() != about->maximumSize());

    // A second request brings the same window forward, unchanged.
    SetYear(2032);
    ProgramServices::ShowAboutWindow();
    EXPECT_EQ(OnlyAbout(), about);
    // The clock already says 2032, so 2031 shows that the open window was not filled in again.
    EXPECT_EQ(about->lblCopyright()->text(), QStringLiteral("© 2031 Brenvik Apps. All rights reserved."));

    // After closing, a new window reads the year afresh.
    about->close();
    FlushDeletes();
    ProgramServices::ShowAboutWindow();
    ASSERT_NE(OnlyAbout(), nullptr);
    EXPECT_EQ(OnlyAbout()->lblCopyright()->text(), QStringLiteral("© 2032 Brenvik Apps. All rights reserved."));
}

TEST_F(AboutWindowTest, TheVersionTextFollowsATranslationWhenThereIsOne)
{
    VersionTranslator translator;
    QCoreApplication::installTranslator(&translator);
    ProgramServices::ShowAboutWindow();
    // The translator can go at once, because the label got its text while the window was built.
    QCoreApplication::removeTranslator(&translator);
    ASSERT_NE(OnlyAbout(), nullptr);
    EXPECT_EQ(OnlyAbout()->lblAppVersion()->text(), QStringLiteral("Versión ") + app()->Version());
    // With the translator gone the English text comes back. Its ^0 is still there, so
    // kLocal_Version does not put the number in itself.
    EXPECT_EQ(AboutWindow::kLocal_Version(QStringLiteral("xx")), QStringLiteral("Version ^0"));
}

TEST_F(AboutWindowTest, EscapeClosesAndIsTakenOtherKeysPassOn)
{
    ProgramServices::ShowAboutWindow();
    AboutWindow* about = OnlyAbout();
    ASSERT_NE(about, nullptr);
    // Sent to the window itself and not to the focused Close button, so this tells what the
    // window's own key handling leaves alone.
    EXPECT_FALSE(Press(about, Qt::Key_Return, QStringLiteral("\r")));
    EXPECT_FALSE(Press(about, Qt::Key_Space, QStringLiteral(" ")));
    EXPECT_FALSE(Press(about, Qt::Key_A, QStringLiteral("a")));
    EXPECT_EQ(OnlyAbout(), about);

    // The only window open, and still not listed.
    WindowMenu::WindowMenuCreate();
    EXPECT_FALSE(WindowMenu::WindowMenuLists(about));

    EXPECT_TRUE(Press(about, Qt::Key_Escape, QString(QChar(27))));
    EXPECT_TRUE(Open<AboutWindow>().isEmpty());
}

TEST_F(AboutWindowTest, AScreenReaderNamesTheWindowThatShowsNoTitle)
{
    ProgramServices::ShowAboutWindow();
    AboutWindow* about = OnlyAbout();
    ASSERT_NE(about, nullptr);
    EXPECT_TRUE(about->windowTitle().isEmpty());
    EXPECT_EQ(QAccessible::queryAccessibleInterface(about)->text(QAccessible::Name), QStringLiteral("About Vantrel"));
}

// Keyboard and reader: Close is the default button with the focus, Tab
// reaches each text, and a reader reads each as what it shows.
TEST_F(AboutWindowTest, CloseIsTheDefaultAndEveryTextIsReachable)
{
    ProgramServices::ShowAboutWindow();
    AboutWindow* about = OnlyAbout();
    ASSERT_NE(about, nullptr);
    QPushButton* close = about->btnClose();
    ASSERT_NE(close, nullptr);
    EXPECT_TRUE(close->isDefault());
    EXPECT_TRUE(close->isVisibleTo(about));
    EXPECT_EQ(about->focusWidget(), close);
    // At the default font each text is as high as it needs.
    EXPECT_TRUE(DebugLogging::LogLines().filter(QStringLiteral("pixels high where its content needs")).isEmpty())
        << DebugLogging::LogLines().join(QLatin1Char('\n')).toStdString();

    // The focus chain is a ring, so starting after Close and stopping at Close visits the other
    // widgets once. Those that Tab skips, or that are hidden, are left out.
    QList<QWidget*> reached;
    for (QWidget* next = close->nextInFocusChain(); next != close; next = next->nextInFocusChain()) {
        if (next->focusPolicy() & Qt::TabFocus && next->isVisibleTo(about)) {
            reached.append(next);
        }
    }
    const QList<QWidget*> texts{about->lblAppName(), about->lblAppVersion(), about->lblAppInfo(),
                                about->lblCopyright()};
    EXPECT_EQ(reached, texts);
    for (QLabel* label : {about->lblAppName(), about->lblAppVersion(), about->lblAppInfo(), about->lblCopyright()}) {
        QAccessibleInterface* read = QAccessible::queryAccessibleInterface(label);
        ASSERT_NE(read, nullptr);
        EXPECT_EQ(read->text(QAccessible::Name), label->text()) << label->objectName().toStdString();
        EXPECT_TRUE(label->textInteractionFlags() & Qt::TextSelectableByKeyboard);
    }

    close->click();
    FlushDeletes();
    EXPECT_TRUE(Open<AboutWindow>().isEmpty());
}

} // namespace
