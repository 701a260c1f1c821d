/*
 * Tests the rating prompt from two sides: the arithmetic that turns two dates into days of use,
 * and the window with its texts and answers. The window tests run on a fixed clock and a stored
 * first use 1234 days before it, so the text is the same on every run. Each answer is given to a
 * new prompt after the stored answers are removed, and is then judged by the keys it left, the
 * page it opened and the window being gone.
 */
#include "support/AppFixture.h"

#include "controls/PushButton.h"
#include "core/CorePreferences.h"
#include "update/RatingWindow.h"
#include "update/SmallWindowsClockTesting.h"

#include <QKeyEvent>
#include <QLabel>
#include <QTimeZone>

namespace {

TEST(RateDays, WholeDaysByTheClockReadings)
{
    // Named outright so that the hour is lost whatever zone the machine is set to.
    const QTimeZone berlin("Europe/Berlin");
    const QDateTime start(QDate(2026, 3, 1), QTime(10, 0));
    // One pair of dates and the whole days between their clock readings. With two offsets, 10:00
    // on 1 March and 9:00 on 3 March read 47 hours apart, which is one whole day. A first use
    // after the present gives 0, not a negative count.
    struct Case {
        const char* Name;
        QDateTime First;
        QDateTime Now;
        qint64 Days;
    };
    // clang-format off
    const Case cases[] = {
        {"same moment", start, start, 0},
        {"a part day is dropped", start, start.addDays(14).addSecs(23 * 3600), 14},
        {"exactly one day", start, start.addDays(1), 1},
        // Summer time starts on 29 March: only 15 days less one hour pass.
        {"across daylight-saving time",
         QDateTime(QDate(2026, 3, 20), QTime(10, 0), berlin), QDateTime(QDate(2026, 4, 4), QTime(10, 0), berlin), 15},
        // Each reading is taken in its own zone.
        {"first use stored with another offset",
         QDateTime(QDate(2026, 3, 1), QTime(10, 0), Qt::OffsetFromUTC, -5 * 3600),
         QDateTime(QDate(2026, 3, 3), QTime(9, 0), Qt::OffsetFromUTC, 3600), 1},
        {"a first use in the future", start.addSecs(3600), start, 0},
        {"long use", start.addDays(-1234), start, 1234},
    };
    // clang-format on
    for (const Case& c : cases) {
        // The call takes the present first and the first use second, the reverse of the order in
        // Case.
        EXPECT_EQ(RatingWindow::DaysOfUse(c.Now, c.First), c.Days) << c.Name;
    }
}

class RatePromptTest : public TestSupport::AppFixture {
protected:
    void SetUp() override
    {
        AppFixture::SetUp();
        CorePreferences::Load();
        const QDateTime now(QDate(2031, 6, 1), QTime(12, 0));
        // The function keeps its own copy of the date, so it still works after SetUp has returned.
        SmallWindowsClockTesting::SetNow([now] { return now; });
        CorePreferences::SetPrefsValue(PreferenceKeys::FirstUseDate, now.addDays(-1234));
    }
    void TearDown() override
    {
        // The clock is set through a static call and outlives this object. Left in place, it would
        // give later tests in the same process the date in 2031.
        SmallWindowsClockTesting::Reset();
        AppFixture::TearDown();
    }

    // Opens a prompt and hands back a plain pointer. Nothing here deletes the window, and the
    // pointer should not be used once an answer has closed it.
    RatingWindow* ShowPrompt()
    {
        auto* window = new RatingWindow();
        window->Show(QString(), false);
        return window;
    }

    // Names the answers that are in the store, whatever their values, in a fixed order so that the
    // lists can be compared directly. Not Now leaves an empty list.
    QStringList StoredAnswers() const
    {
        QStringList keys;
        for (const char* key : {"HasRated", "AppStoreRateDontAskAgain"}) {
            if (IsStored(QString::fromLatin1(key))) {
                keys << QString::fromLatin1(key);
            }
        }
        return keys;
    }
};

TEST_F(RatePromptTest, TheTextsNameTheProductAndTheDaysOfUse)
{
    RatingWindow* window = ShowPrompt();
    EXPECT_EQ(window->lblBigInfo()->text(),
              QStringLiteral("If you enjoy using Vantrel, would you mind taking a moment to rate it? It won't take "
                             "more than a minute. Thanks for your support!"));
    // The number follows from the clock and the first use that SetUp stored.
    EXPECT_EQ(window->lblSmallInfo()->text(), QStringLiteral("You have been using Vantrel for 1234 days."));
    EXPECT_EQ(window->centralWidget()->size(), QSize(500, 205));
    // At the default font each text is as high as it needs.
    EXPECT_TRUE(DebugLogging::LogLines().filter(QStringLiteral("pixels high where its content needs")).isEmpty())
        << DebugLogging::LogLines().join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(window->windowTitle().isEmpty());
}

TEST_F(RatePromptTest, EachAnswerStoresWhatItMeansAndCloses)
{
    struct Case {
        const char* Name;
        // Gives the answer to the window it is passed, by a click, a key or closing it.
        std::function<void(RatingWindow*)> Answer;
        // The keys that must be stored afterwards; any other answer key found there fails the
        // case.
        QStringList Stored;
        bool OpensReviewPage;
    };
    // Builds an answer that sends the key press to the window itself, so it does not depend on
    // which control has the focus. The code is captured by value because the inner function is
    // called long after this one has returned.
    const auto key = [](int code) {
        return [code](RatingWindow* window) {
            QKeyEvent press(QEvent::KeyPress, code, Qt::NoModifier);
            QApplication::sendEvent(window, &press);
        };
    };
    // Return has to act like Rate, and Escape and the close button like Not Now, which stores
    // nothing.
    const Case cases[] = {
        {"Rate", [](RatingWindow* w) { w->btnRate()->click(); }, {QStringLiteral("HasRated")}, true},
        {"Return", key(Qt::Key_Return), {QStringLiteral("HasRated")}, true},
        {"Not Now", [](RatingWindow* w) { w->btnNotNow()->click(); }, {}, false},
        {"Escape", key(Qt::Key_Escape), {}, false},
        {"close button", [](RatingWindow* w) { w->close(); }, {}, false},
        {"Don't Ask Again",
         [](RatingWindow* w) { w->btnDontAskAgain()->click(); },
         {QStringLiteral("AppStoreRateDontAskAgain")},
         false},
    };
    for (const Case& c : cases) {
        // Without this the HasRated of the first case would still be there when Not Now is
        // checked.
        CorePreferences::Remove(PreferenceKeys::HasRated);
        CorePreferences::Remove(PreferenceKeys::AppStoreRateDontAskAgain);
        mDesktop->SetOpenSucceeds(false); // counts even when no browser comes up
        // Opened pages add up over the cases, so each case counts from here.
        const qsizetype pagesBefore = mDesktop->OpenedPages().size();

        c.Answer(ShowPrompt());
        // Closing may leave the deletion of the window for later; it has to happen before the open
        // windows are counted.
        FlushDeletes();

        EXPECT_TRUE(Open<RatingWindow>().isEmpty()) << c.Name;
        EXPECT_EQ(StoredAnswers(), c.Stored) << c.Name;
        for (const QString& stored : c.Stored) {
            // Being stored is not enough: the value has to be the boolean true.
            EXPECT_EQ(Stored(stored), Platform::PlistValue::FromBoolean(true)) << c.Name;
        }
        if (c.OpensReviewPage) {
            // Stops the test if no page was added, since last() below needs one.
            ASSERT_EQ(mDesktop->OpenedPages().size(), pagesBefore + 1) << c.Name;
            const QUrl page = mDesktop->OpenedPages().last();
            EXPECT_EQ(page.scheme(), QStringLiteral("https"));
            EXPECT_EQ(page.authority(), ProductWeb::MakerWebSiteHost());
            EXPECT_EQ(page.path(), QStringLiteral("/products/review.php"));
            EXPECT_EQ(page.query(), QStringLiteral("family_sku=vantrel"));
        } else {
            EXPECT_EQ(mDesktop->OpenedPages().size(), pagesBefore) << c.Name;
        }
    }
}

} // namespace
