/*
 * Tests the window that offers a new version: its layout at several sizes and fonts, its colours,
 * what the download button does with the address, and the settings behind its check boxes.
 * OpenOffer fills in the offer, shows the window and lets queued work finish, so a test starts
 * from a settled window. A click on the button then shows in up to three places: the pages
 * recorded by mDesktop, the texts in mMessages and the status line in the window. Most layout
 * tests share OverlappingControls, which names the controls that cover each other.
 */
#include "support/AppFontSize.h"
#include "update/UpdateFixture.h"

#include "controls/ExtensionRectControl.h"
#include "controls/PlainTextLabel.h"
#include "controls/PushButton.h"
#include "controls/ValueCheckbox.h"
#include "foundation/ReadablePalette.h"
#include "programwindows/preferences/PreferencesWindow.h"
#include "update/SoftwareUpdatePane.h"

#include <QApplication>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QMenuBar>
#include <QSysInfo>

namespace {

class UpdateAvailableWindowTest : public TestSupport::UpdateFixture {
protected:
    // Opens an offer of 2.2.0 with the given address. The fields are set before Show so that they
    // are in place when the window opens. The window is not deleted here, and an empty requirement
    // means that the offer names none.
    UpdateAvailableWindow* OpenOffer(const QString& address, const QString& required = QString())
    {
        auto* window = new UpdateAvailableWindow();
        window->foundVersion = QStringLiteral("2.2.0");
        window->DownloadURL = address;
        window->RequiredSystemVersion = required;
        window->Show(QString(), false);
        // Runs what showing has queued, so the caller sees the final layout and texts.
        TestSupport::RunPendingCalls();
        return window;
    }
};

TEST_F(UpdateAvailableWindowTest, OpensHiddenUntilShownAndTakesItsPlacesWhenOpened)
{
    // Built by hand instead of through OpenOffer, because the state before Show is tested as well.
    auto* window = new UpdateAvailableWindow();
    EXPECT_FALSE(window->isVisible());
    // The box shows its default while nothing is stored. The same check after opening makes sure
    // that Show does not write the default either.
    EXPECT_FALSE(IsStored(QStringLiteral("CheckUpdatesAtStartup")));
    EXPECT_TRUE(window->chkUpdates()->Value());
    window->Show(QString(), false);
    TestSupport::RunPendingCalls();
    EXPECT_EQ(window->lblMessage()->text(), QStringLiteral("A new version of Vantrel is available!"));
    EXPECT_EQ(window->lblInstalledVersion()->text(), QStringLiteral("2.1.0"));
    EXPECT_EQ(window->btnDownload()->text(), QStringLiteral("Download in Browser…"));
    EXPECT_EQ(window->btnDownload()->width(), 180);
    // With a width of 180 this leaves 20 to the right edge: in content 750 wide the button starts
    // at 550 and ends at 730.
    EXPECT_EQ(window->btnDownload()->x(), window->panUpdate()->width() - 200);
    // The status line waits out of the layout, no wider than its room.
    EXPECT_LE(window->lblDownloadProgress()->width(), window->btnDownload()->x() - 12 - window->chkDoNotRemind()->x());
    EXPECT_FALSE(window->lblDownloadProgress()->isVisible());
    EXPECT_FALSE(IsStored(QStringLiteral("CheckUpdatesAtStartup")));
    // At the default font each control is as high as its content needs.
    EXPECT_TRUE(DebugLogging::LogLines().filter(QStringLiteral("pixels high where its content needs")).isEmpty())
        << DebugLogging::LogLines().join(QLatin1Char('\n')).toStdString();
}

// Each label of the offer, red notice included, reads at 4.5:1 on the
// window in a light and in a dark look.
TEST_F(UpdateAvailableWindowTest, EveryLabelReadsOnTheWindowInLightAndDark)
{
    // Kept so that the application's palette can be put back after the loop; it is shared with the
    // tests that follow.
    const QPalette light = QApplication::palette();
    QPalette dark(QColor(0x2a, 0x2e, 0x32));
    dark.setColor(QPalette::WindowText, QColor(0xe6, 0xe8, 0xea));
    for (const QPalette& look : {light, dark}) {
        QApplication::setPalette(look);
        // A new window for each look, opened after the palette is set, so that it chooses its
        // label colours for that look.
        UpdateAvailableWindow* window = OpenOffer(QStringLiteral("https://example.org/get"));
        for (const QLabel* label : window->findChildren<QLabel*>()) {
            const QPalette shown = label->palette();
            EXPECT_GE(ReadablePalette::Contrast(shown.color(QPalette::Active, QPalette::WindowText),
                                                shown.color(QPalette::Active, QPalette::Window)),
                      4.5)
                << label->objectName().toStdString() << " in the "
                << (look.color(QPalette::Window).lightness() < 128 ? "dark" : "light") << " look";
        }
        // Closed and cleared away before the palette changes again, so no window of the first look
        // lives on into the second.
        window->close();
        TestSupport::RunPendingCalls();
    }
    QApplication::setPalette(light);
}

// The visible controls of the content that overlap, frames and the
// labels inside them apart.
QStringList OverlappingControls(const UpdateAvailableWindow* window)
{
    QStringList overlaps;
    // Direct children only: a label inside a frame would otherwise count as overlapping that
    // frame, and its position is relative to the frame anyway.
    const QList<QWidget*> controls = window->panUpdate()->findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
    for (qsizetype i = 0; i < controls.size(); ++i) {
        for (qsizetype j = i + 1; j < controls.size(); ++j) {
            // Hidden controls take no room, such as the status line before a download. Controls
            // that merely touch pass, since intersects needs a shared pixel.
            if (controls[i]->isVisible() && controls[j]->isVisible()
                && controls[i]->geometry().intersects(controls[j]->geometry())) {
                overlaps << controls[i]->objectName() + QStringLiteral("/") + controls[j]->objectName();
            }
        }
    }
    return overlaps;
}

// The window's sizes are its content's, below a menu bar of the height the
// desktop gives it; at every size the controls stay apart and the status
// line holds its whole text.
TEST_F(UpdateAvailableWindowTest, TheContentKeepsItsSizesBelowTheMenuBarAndItsControlsApart)
{
    // Not opened through OpenOffer, because the menu bar has to be in the window before it is
    // shown.
    auto* window = new UpdateAvailableWindow();
    auto* bar = new QMenuBar(window);
    bar->addMenu(QStringLiteral("File"));
    window->setMenuBar(bar);
    window->foundVersion = QStringLiteral("2.2.0");
    window->DownloadURL = QStringLiteral("https://example.com/v.dmg");
    window->Show(QString(), false);
    TestSupport::RunPendingCalls();
    // A bar without height would take nothing from the window, and the sizes below would then say
    // nothing about it.
    ASSERT_GT(bar->height(), 0);
    // This is the content alone; the window itself is higher by the menu bar.
    EXPECT_EQ(window->panUpdate()->size(), QSize(750, 650));
    EXPECT_EQ(OverlappingControls(window), QStringList());

    // The status line's text is longer than the room the button leaves it.
    window->btnDownload()->click();
    PlainTextLabel* status = window->lblDownloadProgress();
    // The text fits either on one line, if the label is as wide as the text, or wrapped, if the
    // label is as high as its text needs at that width.
    const auto holdsItsText = [status] {
        return status->width() >= status->fontMetrics().horizontalAdvance(status->text())
               || status->height() >= status->heightForWidth(status->width());
    };
    ASSERT_TRUE(status->isVisible());
    EXPECT_TRUE(holdsItsText());
    // right() of a QRect is the last pixel inside it, so 1 is added to get the edge. The gap to
    // the button is 12, as in the test of the opened window.
    EXPECT_EQ(status->geometry().right() + 1, window->btnDownload()->x() - 12);
    EXPECT_EQ(OverlappingControls(window), QStringList());

    // The smallest window: its content is never smaller than 650 x 650.
    window->resize(100, 100);
    // The new size reaches the content through queued work, so this has to run before measuring.
    TestSupport::RunPendingCalls();
    EXPECT_EQ(window->panUpdate()->size(), QSize(650, 650));
    EXPECT_TRUE(holdsItsText());
    EXPECT_EQ(OverlappingControls(window), QStringList());
    // At the smallest width the frames must not reach past the content on the right.
    for (QGroupBox* frame : window->panUpdate()->findChildren<QGroupBox*>()) {
        EXPECT_LE(frame->geometry().right(), window->panUpdate()->width()) << frame->objectName().toStdString();
    }

    // Made taller, the release notes grow and the frames move down; the next
    // hand-off brings the content back to 650 high.
    window->resize(750, window->height() + 200);
    TestSupport::RunPendingCalls();
    EXPECT_EQ(OverlappingControls(window), QStringList());
    // The second click is made on the taller window, where the content is above 650 high, and has
    // to bring it back.
    window->btnDownload()->click();
    TestSupport::RunPendingCalls();
    EXPECT_EQ(window->panUpdate()->height(), 650);
    EXPECT_EQ(OverlappingControls(window), QStringList());
}

// At a 12 pt font the system's long name wraps in its frame: every value of
// the two frames holds its whole text inside the frame.
TEST_F(UpdateAvailableWindowTest, AtALargerFontALongValueWrapsInItsFrame)
{
    const TestSupport::AppFontSize fonts;
    fonts.Use(12);
    // Opened after the font is set, so the window is laid out with the larger text from the start.
    UpdateAvailableWindow* window = OpenOffer(QStringLiteral("https://example.com/v.dmg"));
    // Set by hand, so that the length of the text does not depend on the system the test runs on.
    window->lblInstalledOSVersion()->setText(
        QStringLiteral("Debian GNU/Linux 12 (bookworm), kernel 6.1.0-28-amd64 with a long build name"));
    // A value that wraps becomes higher, and that can ask for a new layout of the frame around it.
    // Each pass delivers the waiting layout requests and then the other events, so the heights
    // have settled when they are measured.
    for (int pass = 0; pass < 3; ++pass) {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        QCoreApplication::processEvents();
    }
    for (PlainTextLabel* value :
         {window->lblInstalledVersion(), window->lblRequirements(), window->lblInstalledOSVersion()}) {
        const std::string name = value->objectName().toStdString();
        // Measured as the label lays its text out, and as the windows' own
        // check of heights measures.
        const bool whole = value->width() >= value->fontMetrics().horizontalAdvance(value->text())
                           || (value->wordWrap() && value->height() >= value->heightForWidth(value->width())
                               && value->height() >= ExtensionRectControl::GetBestHeight(value));
        // The name and size are printed because the same check runs for three labels.
        EXPECT_TRUE(whole) << name << " " << value->width() << "x" << value->height();
        // Both rectangles are in the coordinates of the frame, so this holds only if no part of
        // the label is cut off by it.
        EXPECT_TRUE(value->parentWidget()->rect().contains(value->geometry()))
            << name << " at " << value->y() << "+" << value->height() << " in " << value->parentWidget()->height();
    }
    EXPECT_EQ(OverlappingControls(window), QStringList());
}

// Only an https address after trimming goes to the browser.
TEST_F(UpdateAvailableWindowTest, HandsOnlyHttpsAddressesToTheBrowser)
{
    // clang-format off
    const struct { const char* Address; const char* Opened; } cases[] = {
        {"  https://example.com/v.dmg \n", "https://example.com/v.dmg"},
        {"HTTPS://EXAMPLE.COM/V.DMG", "https://example.com/V.DMG"},
        {"http://example.com/v.dmg", nullptr},
        {"https:/", nullptr},
        {"   ", nullptr},
        {"ftp://example.com/v.dmg", nullptr},
    };
    // clang-format on
    for (const auto& c : cases) {
        // Pages add up over the cases, so each case counts from here. The messages are emptied
        // instead, which allows comparing the whole list.
        const qsizetype before = mDesktop->OpenedPages().size();
        mMessages.clear();
        UpdateAvailableWindow* window = OpenOffer(QString::fromUtf8(c.Address));
        window->btnDownload()->click();
        if (c.Opened) {
            // Stops the test if nothing was opened, since last() needs a page.
            ASSERT_EQ(mDesktop->OpenedPages().size(), before + 1) << c.Address;
            EXPECT_EQ(mDesktop->OpenedPages().last(), QUrl(QString::fromUtf8(c.Opened))) << c.Address;
            EXPECT_EQ(window->lblDownloadProgress()->text(), QStringLiteral("Complete the download in your browser."));
            EXPECT_TRUE(window->lblDownloadProgress()->isVisible());
            ASSERT_EQ(mMessages.size(), 1);
            // Only the beginning is compared here, up to the bar between the two parts of an
            // entry. A refusal below has to match in full, with nothing after the bar.
            EXPECT_TRUE(mMessages.first().startsWith(QStringLiteral("Your web browser will download the update. | ")));
        } else {
            // An address of another scheme, one without a host such as "https:/" and one of blanks
            // only are all refused: no page opens, one message says so, and the status line stays
            // hidden.
            EXPECT_EQ(mDesktop->OpenedPages().size(), before) << c.Address;
            EXPECT_EQ(mMessages, QStringList{QStringLiteral(
                                     "The update download address is unavailable. Please download the latest version "
                                     "from our website. The app will stay open. | ")})
                << c.Address;
            EXPECT_FALSE(window->lblDownloadProgress()->isVisible());
        }
        // Each case gets its own window, so the status line of one cannot be taken for that of the
        // next.
        window->close();
    }
}

// Return pressed in the window, wherever the focus is, presses Download.
TEST_F(UpdateAvailableWindowTest, WithoutAnAddressReturnOpensTheHomePageAndClosesTheWindow)
{
    // An empty address is treated differently from one of blanks: the former leads to the home
    // page, the latter is refused with a message, as the test above shows.
    UpdateAvailableWindow* window = OpenOffer(QString());
    window->activateWindow();
    // The focus is put on the release notes, away from the button, so Return has to find its way
    // to Download from there.
    window->htmlReleaseNotes()->setFocus();
    // Activation is up to the window system and may take a while. The focus widget read below
    // exists only once the window is active.
    ASSERT_TRUE(TestSupport::WaitUntil([window] { return QApplication::activeWindow() == window; }));
    QWidget* focus = QApplication::focusWidget();
    ASSERT_NE(focus, nullptr);
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
    QApplication::sendEvent(focus, &press);
    // The press may already have closed the window and the focus widget with it. The release
    // therefore goes to whatever has the focus now, or nowhere, and the old pointer is not used
    // again.
    if (QApplication::focusWidget()) {
        QApplication::sendEvent(QApplication::focusWidget(), &release);
    }
    ASSERT_EQ(mDesktop->OpenedPages().size(), 1);
    // The home page is the root of the host that mServer answers for.
    EXPECT_EQ(mDesktop->OpenedPages().first(), QUrl(QStringLiteral("https://") + mServer.Authority() + "/"));
    // Opening the home page ends the offer: the window closes and no message appears.
    EXPECT_TRUE(Open<UpdateAvailableWindow>().isEmpty());
    EXPECT_TRUE(mMessages.isEmpty());
}

TEST_F(UpdateAvailableWindowTest, AFailedHandOffSaysSoInTheStatusLine)
{
    // Set before the click, so the address is accepted but the browser does not open it. This
    // differs from a refused address, which is not handed over at all.
    mDesktop->SetOpenSucceeds(false);
    UpdateAvailableWindow* window = OpenOffer(QStringLiteral("https://example.com/v.dmg"));
    window->btnDownload()->click();
    EXPECT_EQ(window->lblDownloadProgress()->text(),
              QStringLiteral("The download could not be opened in your browser."));
    // The button keeps its text after the failure.
    EXPECT_EQ(window->btnDownload()->text(), QStringLiteral("Download in Browser…"));
    ASSERT_EQ(mMessages.size(), 1);
    EXPECT_TRUE(mMessages.first().startsWith(QStringLiteral("The update download could not be opened.")));
}

// The feed's requirement is a macOS version, which says nothing about this
// system: nothing is asked, and the window shows the distribution's own
// version text rather than a number in another system's form.
TEST_F(UpdateAvailableWindowTest, ASystemRequirementAsksNothingAndTheSystemIsNamedAsItNamesItself)
{
    // The system claims to be 99.1.2 and the offer requires 999.0, so a comparison of the two
    // would find the system too old. The download has to start all the same.
    TestSupport::FreshSystemFacts().SetSystemVersion(99, 1, 2);
    UpdateAvailableWindow* window = OpenOffer(QStringLiteral("https://example.com/v.dmg"), QStringLiteral("999.0"));
    EXPECT_TRUE(window->lblInstalledOSVersion()->text().startsWith(QSysInfo::prettyProductName()));
    // The reported number must not show up; the text comes from the name the distribution gives
    // itself.
    EXPECT_FALSE(window->lblInstalledOSVersion()->text().contains(QStringLiteral("99.1.2")));
    window->btnDownload()->click();
    EXPECT_EQ(mDesktop->OpenedPages().size(), 1);
    // Exactly one message, the usual one about the browser, shows that no question about the
    // system came before it.
    ASSERT_EQ(mMessages.size(), 1);
    EXPECT_TRUE(mMessages.first().startsWith(QStringLiteral("Your web browser will download the update. | ")));
}

TEST_F(UpdateAvailableWindowTest, TheCheckBoxesStoreTheirSettings)
{
    auto* settings = new PreferencesWindow();
    // The pane is looked up by its object name. If the window does not hold one yet, it is made
    // here under the same name as a child of the window, which then owns it.
    auto* pane = settings->findChild<SoftwareUpdatePane*>(QStringLiteral("SoftwareUpdatePane1"));
    if (!pane) {
        pane = new SoftwareUpdatePane(settings);
        pane->setObjectName(QStringLiteral("SoftwareUpdatePane1"));
    }
    settings->Show(QString(), false);
    TestSupport::RunPendingCalls();
    // The box has to start checked, or the change to unchecked below would prove nothing.
    ASSERT_TRUE(pane->chkSUCheckAtStartup()->Value());

    UpdateAvailableWindow* window = OpenOffer(QStringLiteral("https://example.com/v.dmg"));
    // One click has to do two things: store the setting at once and update the pane in the
    // settings window that is already open.
    window->chkUpdates()->click();
    EXPECT_EQ(Stored(QStringLiteral("CheckUpdatesAtStartup")), Platform::PlistValue::FromBoolean(false));
    EXPECT_FALSE(pane->chkSUCheckAtStartup()->Value()) << "an open settings window follows";

    // An older version is stored first, so the click has to replace it with the offered 2.2.0.
    CorePreferences::SetPrefsValue(PreferenceKeys::SoftwareUpdateIgnoreVersion, QStringLiteral("1.9.0"));
    window->chkDoNotRemind()->click();
    EXPECT_EQ(CorePreferences::GetPrefsStrValue(PreferenceKeys::SoftwareUpdateIgnoreVersion), QStringLiteral("2.2.0"));
    // Changed behind the window's back before the box is cleared. Clearing has to remove the key
    // even though it now holds 1.9.0 and not the version the window stored.
    CorePreferences::SetPrefsValue(PreferenceKeys::SoftwareUpdateIgnoreVersion, QStringLiteral("1.9.0"));
    window->chkDoNotRemind()->click();
    EXPECT_FALSE(IsStored(QStringLiteral("SoftwareUpdateIgnoreVersion")));
}

} // namespace
