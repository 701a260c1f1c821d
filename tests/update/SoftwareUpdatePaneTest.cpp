/*
 * Tests the pane that shows the state of update checks and the setting for checking at startup.
 * Reports go out through ProductWeb::SoftwareUpdateProgress and reach the panes in
 * ProductWeb::xUpdateGUIs, which a pane joins when opened and leaves when destroyed. While a check
 * runs, the pane shows what the report carries; once it ends, it shows the message and date from
 * the preferences. Tests therefore store those two before they send the closing report.
 */
#include "support/AppFixture.h"

#include "controls/PlainTextLabel.h"
#include "controls/PushButton.h"
#include "controls/ValueCheckbox.h"
#include "core/CorePreferences.h"
#include "foundation/DateTexts.h"
#include "foundation/ReadablePalette.h"
#include "update/SoftwareUpdatePane.h"

#include <QApplication>
#include <QLabel>
#include <QProgressBar>

namespace {

class SoftwareUpdatePaneTest : public TestSupport::AppFixture {
protected:
    void SetUp() override
    {
        AppFixture::SetUp();
        CorePreferences::Load();
    }

    // A pane as the settings window hosts it, opened.
    std::unique_ptr<SoftwareUpdatePane> OpenPane()
    {
        // The pane has no parent, so the test owns it and can end its life early with reset().
        auto pane = std::make_unique<SoftwareUpdatePane>();
        pane->show();
        // Lets the events of showing run, so that positions and sizes are final when a test reads
        // them.
        QCoreApplication::processEvents();
        return pane;
    }

    // In Qt a progress bar whose minimum and maximum are both 0 shows that it is busy instead of
    // an amount.
    static bool Indeterminate(const SoftwareUpdatePane& pane)
    {
        return pane.progUpdates()->minimum() == 0 && pane.progUpdates()->maximum() == 0;
    }
};

// The small grey status reads at 4.5:1 in a light and in a dark look.
TEST_F(SoftwareUpdatePaneTest, TheStatusLinesReadInLightAndDark)
{
    // The palette belongs to the whole application, so the one found here is put back at the end
    // for the tests that follow.
    const QPalette light = QApplication::palette();
    // Qt derives the other colours from this one; the text colour is then set by hand.
    QPalette dark(QColor(0x2a, 0x2e, 0x32));
    dark.setColor(QPalette::WindowText, QColor(0xe6, 0xe8, 0xea));
    for (const QPalette& look : {light, dark}) {
        QApplication::setPalette(look);
        // Opened after the palette is set, so the pane works out its colours for this look.
        auto pane = OpenPane();
        // Goes through the labels it finds instead of a list of names, so a label added to the
        // pane is measured too.
        for (const QLabel* label : pane->findChildren<QLabel*>()) {
            const QPalette shown = label->palette();
            EXPECT_GE(ReadablePalette::Contrast(shown.color(QPalette::Active, QPalette::WindowText),
                                                shown.color(QPalette::Active, QPalette::Window)),
                      4.5)
                << label->objectName().toStdString() << " on " << shown.color(QPalette::Window).name().toStdString();
        }
    }
    QApplication::setPalette(light);
}

TEST_F(SoftwareUpdatePaneTest, AFreshInstallationShowsNothingCheckedAndWritesNothing)
{
    auto pane = OpenPane();
    EXPECT_EQ(pane->height(), SoftwareUpdatePane::kOpenedHeight);
    EXPECT_EQ(pane->lblDescription()->text(), QStringLiteral("Software Update checks for new and updated versions of "
                                                             "Vantrel by requesting information from our website."));
    EXPECT_EQ(pane->lblBigInfo(1)->text(), QStringLiteral("Last check:"));
    EXPECT_EQ(pane->lblSoftwareUpdateBigStatus()->text(), QStringLiteral("Not checked."));
    EXPECT_EQ(pane->lblSoftwareUpdateSmallStatus()->text(), QStringLiteral("Never"));
    // The box is on by default although no value is stored. Opening the pane must not turn that
    // default into a stored setting, which the check of the key below shows.
    EXPECT_TRUE(pane->chkSUCheckAtStartup()->Value());
    EXPECT_FALSE(pane->progUpdates()->isVisible());
    EXPECT_FALSE(IsStored(QStringLiteral("CheckUpdatesAtStartup")));

    // The click takes the box from on to off, so this is the first value written.
    pane->chkSUCheckAtStartup()->click();
    EXPECT_EQ(Stored(QStringLiteral("CheckUpdatesAtStartup")), Platform::PlistValue::FromBoolean(false));
}

// The reports of one check, in order, and what the pane shows after each.
TEST_F(SoftwareUpdatePaneTest, FollowsTheReportsOfACheck)
{
    auto pane = OpenPane();
    // The arguments are the amount done, the maximum, whether the check is still running, and the
    // text to show.
    ProductWeb::SoftwareUpdateProgress(0, 100, true, QStringLiteral("Checking…"));
    EXPECT_TRUE(pane->progUpdates()->isVisible());
    EXPECT_FALSE(pane->lblSoftwareUpdateSmallStatus()->isVisible());
    EXPECT_FALSE(pane->btnUpdateCheck()->isEnabled());
    EXPECT_EQ(pane->lblSoftwareUpdateBigStatus()->text(), QStringLiteral("Checking…"));
    EXPECT_FALSE(Indeterminate(*pane));
    EXPECT_EQ(pane->progUpdates()->value(), 0);

    // A maximum of 0 during a check means the amount is unknown and makes the bar busy. The next
    // report, 40 of 100, has to bring the real range back.
    ProductWeb::SoftwareUpdateProgress(0, 0, true, QStringLiteral("Checking…"));
    EXPECT_TRUE(Indeterminate(*pane));
    ProductWeb::SoftwareUpdateProgress(40, 100, true, QStringLiteral("Checking…"));
    EXPECT_FALSE(Indeterminate(*pane));
    EXPECT_EQ(pane->progUpdates()->value(), 40);

    // Stored before the closing report, because the pane reads the result from the preferences at
    // that point and not from the report.
    CorePreferences::SetPrefsValue(PreferenceKeys::SoftwareUpdateLastMsg,
                                   QStringLiteral("No new software updates were available."));
    const QDateTime checked(QDate(2026, 3, 4), QTime(9, 30));
    CorePreferences::SetPrefsValue(PreferenceKeys::SoftwareUpdateLastCheck, checked);
    // The last text must not appear anywhere. The 0 as maximum must not leave the hidden bar busy
    // either, since the check is over.
    ProductWeb::SoftwareUpdateProgress(0, 0, false, QStringLiteral("ignored"));
    EXPECT_FALSE(pane->progUpdates()->isVisible());
    EXPECT_FALSE(Indeterminate(*pane));
    EXPECT_TRUE(pane->lblSoftwareUpdateSmallStatus()->isVisible());
    EXPECT_TRUE(pane->btnUpdateCheck()->isEnabled());
    EXPECT_EQ(pane->lblSoftwareUpdateBigStatus()->text(), QStringLiteral("No new software updates were available."));
    // The expected text comes from the same formatting function, so the test does not depend on
    // how a date is written.
    EXPECT_EQ(pane->lblSoftwareUpdateSmallStatus()->text(), DateTexts::NiceDate(checked, true, true));
}

TEST_F(SoftwareUpdatePaneTest, AFailedFirstCheckStillShowsNever)
{
    auto pane = OpenPane();
    ProductWeb::SoftwareUpdateProgress(0, 100, true, QStringLiteral("Checking…"));
    // Only a message is stored and no date, as after a check that did not succeed. The two lines
    // have to differ: the error above, and still no last check below.
    CorePreferences::SetPrefsValue(PreferenceKeys::SoftwareUpdateLastMsg, QStringLiteral("Error: refused"));
    ProductWeb::SoftwareUpdateProgress(0, 0, false, QString());
    EXPECT_EQ(pane->lblSoftwareUpdateBigStatus()->text(), QStringLiteral("Error: refused"));
    EXPECT_EQ(pane->lblSoftwareUpdateSmallStatus()->text(), QStringLiteral("Never"));
}

TEST_F(SoftwareUpdatePaneTest, ReportsReachOnlyLivePanesAndDeadOnesAreDropped)
{
    auto kept = OpenPane();
    auto gone = OpenPane();
    // Both panes have to be listed first, or the count of 1 below would prove nothing.
    ASSERT_EQ(ProductWeb::xUpdateGUIs().size(), 2);
    gone.reset();
    EXPECT_EQ(ProductWeb::xUpdateGUIs().size(), 1);
    ProductWeb::SoftwareUpdateProgress(0, 100, true, QStringLiteral("Checking…"));
    // The report sent after one pane was destroyed has to reach the other, whose button is off
    // while the check runs.
    EXPECT_FALSE(kept->btnUpdateCheck()->isEnabled());
    kept.reset();
    // With no pane left, a report has to pass without reaching anything.
    ProductWeb::SoftwareUpdateProgress(0, 0, false, QString());
    EXPECT_TRUE(ProductWeb::xUpdateGUIs().isEmpty());
}

TEST_F(SoftwareUpdatePaneTest, WideningKeepsCheckNowCentredAndStretchesTheStatus)
{
    auto pane = OpenPane();
    // A centred control moves by half of what the pane gains, so the step from 185 to 285 below
    // belongs to a gain of about 200. The status line takes up the gain in its width instead.
    EXPECT_EQ(pane->btnUpdateCheck()->x(), 185);
    // At the default font each control is as high as its content needs.
    EXPECT_TRUE(DebugLogging::LogLines().filter(QStringLiteral("pixels high where its content needs")).isEmpty())
        << DebugLogging::LogLines().join(QLatin1Char('\n')).toStdString();
    // The height stays as it was, so the changes below come from the width alone.
    pane->resize(681, SoftwareUpdatePane::kOpenedHeight);
    QCoreApplication::processEvents();
    EXPECT_EQ(pane->btnUpdateCheck()->x(), 285);
    EXPECT_EQ(pane->lblSoftwareUpdateBigStatus()->width(), 559);
    EXPECT_EQ(pane->chkSUCheckAtStartup()->width(), 441);
}

} // namespace
