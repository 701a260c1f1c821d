/*
 * Tests the notice window: what each way of closing it writes to the two stored lists, how its
 * contents follow its size, and what its links open. ShowNotice builds the window directly, so no
 * server or notice check takes part. The closing test seeds the lists in the simulated
 * preferences, closes a window and reads the lists back as comma-separated text. The identifier
 * given to the window before it is shown is the one that closing it records.
 */
#include "support/AccessibleText.h"
#include "support/AppFixture.h"
#include "support/HtmlLinkClick.h"

#include "controls/PushButton.h"
#include "controls/html/HtmlViewer.h"
#include "core/CorePreferences.h"
#include "update/WebNoticeWindow.h"

#include <QApplication>
#include <QFrame>
#include <QLabel>

namespace {

class WebNoticeWindowTest : public TestSupport::AppFixture {
protected:
    void SetUp() override
    {
        AppFixture::SetUp();
        CorePreferences::Load();
    }

    // Opens the window the way the notice check does.
    static WebNoticeWindow* ShowNotice(qint64 identifier, const QString& html)
    {
        auto* window = new WebNoticeWindow();
        window->assigning_values = true;
        window->ThisUUID = identifier;
        window->htmlMessage()->LoadTemporaryPage(html);
        // The flag is held from before the identifier and the page are set, and dropped before the
        // window is shown.
        window->assigning_values = false;
        window->Show(QString(), false);
        return window;
    }

    void SeedList(const QString& key, const char* value)
    {
        // Null seeds nothing, so the key stays absent, which is a different start from an empty
        // list.
        if (value) {
            // Written straight to the simulated store, past CorePreferences, so that a malformed
            // list such as 5,,x can be put there as it stands.
            mPrefs->Domain().Seed(ProductIdentity::BundleIdentifier(), key,
                                  Platform::PlistValue::FromString(QString::fromUtf8(value)));
        }
    }

    // The stored list, or "-" when the key is absent.
    QString List(const QString& key) const { return IsStored(key) ? Stored(key).Text() : QStringLiteral("-"); }
};

// These names are used to seed and read the store directly, while the cases are cleared through
// PreferenceKeys. Both must mean the same entries, or a case would start with the lists of the one
// before.
const QString kIgnored = QStringLiteral("WebNoticesIgnored");
const QString kAcknowledged = QStringLiteral("WebNoticesAcknowledged");

TEST_F(WebNoticeWindowTest, EveryWayOfClosingRecordsTheNotice)
{
    struct Case {
        const char* Name;
        const char* IgnoredBefore; // null: absent
        const char* AcknowledgedBefore;
        qint64 Notice;
        std::function<void(WebNoticeWindow*)> Close;
        const char* IgnoredAfter; // "-": absent
        const char* AcknowledgedAfter;
    };
    const auto done = [](WebNoticeWindow* w) { w->btnDone()->click(); };
    const auto later = [](WebNoticeWindow* w) { w->btnRemindMeLater()->click(); };
    const auto ignore = [](WebNoticeWindow* w) { w->btnIgnore()->click(); };
    const auto fileClose = [](WebNoticeWindow* w) { w->HandleMenuCommand(MenuCommand::FileClose); };
    const auto closeBox = [](WebNoticeWindow* w) { w->close(); };
    // clang-format off
    const Case cases[] = {
        {"Done",                   nullptr, nullptr,   42, done,      "-",    "42"},
        {"Remind Later",           nullptr, nullptr,   42, later,     "-",    "42"},
        {"Ignore",                 "7",     nullptr,   42, ignore,    "7,42", "42"},
        {"Ignore, already there",  "42",    "5",       42, ignore,    "42",   "5,42"},
        {"close button",           nullptr, "1,2",     42, closeBox,  "-",    "1,2,42"},
        {"File > Close",           nullptr, nullptr,   42, fileClose, "-",    "42"},
        {"bad fields read as 0",   nullptr, "5,,x",    42, done,      "-",    "5,0,0,42"},
        {"already acknowledged",   nullptr, "42",      42, done,      "-",    "42"},
        {"notice 0",               nullptr, nullptr,   0,  ignore,    "0",    "0"},
        {"negative identifier",    nullptr, "3",       -9, done,      "-",    "3,-9"},
    };
    // clang-format on
    for (const Case& c : cases) {
        // All cases share one store within this test, so both lists are removed first. A null
        // column would otherwise inherit what the last case left.
        CorePreferences::Remove(PreferenceKeys::WebNoticesIgnored);
        CorePreferences::Remove(PreferenceKeys::WebNoticesAcknowledged);
        SeedList(kIgnored, c.IgnoredBefore);
        SeedList(kAcknowledged, c.AcknowledgedBefore);

        // Closing adds the identifier at the end of the acknowledged list unless it is there
        // already; Ignore does the same to the ignored list. With 5,,x stored, the empty field and
        // the x are both read as 0, so Done on notice 42 leaves 5,0,0,42.
        c.Close(ShowNotice(c.Notice, QStringLiteral("<p>Notice</p>")));
        FlushDeletes();

        EXPECT_TRUE(Open<WebNoticeWindow>().isEmpty()) << c.Name;
        // A dash demands that the key is absent, not merely empty: in these cases the ignored list
        // is written by Ignore alone.
        EXPECT_EQ(List(kIgnored), QString::fromUtf8(c.IgnoredAfter)) << c.Name;
        EXPECT_EQ(List(kAcknowledged), QString::fromUtf8(c.AcknowledgedAfter)) << c.Name;
    }
}

TEST_F(WebNoticeWindowTest, ShowsThePageInAFrameThatGrowsWithTheWindow)
{
    WebNoticeWindow* window = ShowNotice(42, QStringLiteral("<h1>Maintenance</h1><p>Servers are down tonight.</p>"));
    EXPECT_TRUE(window->htmlMessage()->toPlainText().contains(QStringLiteral("Servers are down tonight.")));
    EXPECT_EQ(window->lblBigInfo()->text(), QStringLiteral("Important notice from Brenvik!"));
    EXPECT_TRUE(window->windowTitle().isEmpty());
    EXPECT_EQ(TestSupport::AccessibleName(window), window->lblBigInfo()->text()) << "a reader names the window";

    const QWidget* content = window->centralWidget();
    // Sizes are read afresh on each call, so the same rules hold for the window as opened, grown
    // and at its smallest.
    const auto check = [&](const char* when) {
        const int w = content->width();
        const int h = content->height();
        const QRect frame = window->Rectangle1()->geometry();
        const QRect heading = window->lblBigInfo()->geometry();
        const QRect done = window->btnDone()->geometry();
        EXPECT_EQ(heading.topLeft(), QPoint(20, 14)) << when;
        EXPECT_EQ(heading.width(), w - 40) << when;
        // The box from under the heading down to the buttons, edge to edge.
        EXPECT_EQ(frame.left(), 20) << when;
        EXPECT_EQ(frame.width(), w - 40) << when;
        EXPECT_GT(frame.top(), heading.bottom()) << when;
        EXPECT_LT(frame.bottom(), done.top()) << when;
        // The viewer's geometry is relative to the frame, so it is moved by the frame's corner to
        // compare the two. The viewer must leave one pixel of the frame free on every side.
        EXPECT_EQ(window->htmlMessage()->geometry().translated(frame.topLeft()), frame.adjusted(1, 1, -1, -1)) << when;
        // Ignore at the left, Remind Later and Done at the right, 20 from the edges.
        EXPECT_EQ(window->btnIgnore()->x(), 20) << when;
        // QRect::right() is left plus width minus 1. With a content 700 wide and a margin of 20,
        // the last pixel column of the button is 679, which is w - 21.
        EXPECT_EQ(done.right(), w - 21) << when;
        EXPECT_EQ(done.bottom(), h - 21) << when;
        // By the same count, left - 13 leaves 12 free pixels between the two buttons.
        EXPECT_EQ(window->btnRemindMeLater()->geometry().right(), done.left() - 13) << when;
        EXPECT_EQ(window->btnIgnore()->y(), done.y()) << when;
        for (QPushButton* button : {window->btnIgnore(), window->btnRemindMeLater(), window->btnDone()}) {
            EXPECT_GE(button->height(), button->sizeHint().height()) << when;
        }
    };
    EXPECT_EQ(content->size(), QSize(700, 550));
    check("as opened");

    // What the window's height has beyond its content. It is added to the 700 so that the content,
    // not the whole window, gets that height.
    const int bar = window->height() - content->height();
    window->resize(900, 700 + bar);
    QCoreApplication::processEvents();
    EXPECT_EQ(content->size(), QSize(900, 700));
    check("grown");

    // Never below 640 by 550.
    window->resize(100, 100);
    QCoreApplication::processEvents();
    EXPECT_GE(content->width(), 640);
    EXPECT_GE(content->height(), 550);
    check("at its smallest");
}

} // namespace

// A notice's link that asks for a window of its own opens nothing, neither a
// window nor the browser; an ordinary link opens in the browser.
TEST_F(WebNoticeWindowTest, ALinkForANewWindowOpensNothingAndAnOrdinaryLinkOpensInTheBrowser)
{
    WebNoticeWindow* window =
        ShowNotice(42,
                   QStringLiteral("<p><a href=\"https://example.org/news\" target=\"_blank\">In a new window</a></p>"
                                  "<p><a href=\"https://example.org/details\">The details</a></p>"));
    window->resize(700, 550);
    const QString page = window->htmlMessage()->toPlainText();
    // Taken once the notice is open, so that a window added by the click would change the list.
    const QList<QWidget*> windowsBefore = QApplication::topLevelWidgets();

    // This link is clicked first, while no page has been opened yet. The ordinary link afterwards
    // shows that a click does reach the browser when it should.
    TestSupport::ClickLink(*window->htmlMessage(), QStringLiteral("In a new window"));
    // Gives anything the click may have posted its chance to happen before the checks say that
    // nothing did.
    QCoreApplication::processEvents();
    EXPECT_TRUE(mDesktop->OpenedPages().isEmpty());
    EXPECT_EQ(QApplication::topLevelWidgets(), windowsBefore);
    EXPECT_TRUE(window->isVisible());
    // The viewer must not follow the link itself either, so its text has to stay the same.
    EXPECT_EQ(window->htmlMessage()->toPlainText(), page);

    TestSupport::ClickLink(*window->htmlMessage(), QStringLiteral("The details"));
    EXPECT_EQ(mDesktop->OpenedPages(), (QList<QUrl>{QUrl(QStringLiteral("https://example.org/details"))}));
    window->close();
}
