/*
 * Drives the problem report form through its modes, its layout and its sending, over simulated
 * services. A test either builds a host window, sets the style and calls ConfigureControls()
 * before showing it, or lets Open() do so; hosts go into mWindows so that the fixture closes them.
 * Submitting checks the address and the network, shows the uploading page and starts a thread that
 * pauses for its window; the reply then leads to the received page or back to the form with a
 * message. The first group of tests feeds replies in by hand or lets sending fail, while the
 * second posts to a local TLS server and reads the fields that arrived.
 */
#include "bugreporter/BugReporterFixture.h"
#include "bugreporter/BugReporterWindow.h"
#include "bugreporter/FloatingBugReporterWindow.h"
#include "bugreporter/InteractiveBugReporterWindow.h"
#include "controls/Canvas.h"
#include "controls/PagePanel.h"
#include "controls/ProgressWheel.h"
#include "controls/PushButton.h"
#include "controls/SeparatorLine.h"
#include "controls/ValueCheckbox.h"
#include "controls/text/TextAreaUndo.h"
#include "controls/text/TextFieldUndo.h"
#include "core/CorePreferences.h"
#include "core/HttpClient.h"
#include "core/MakerWebSiteTesting.h"
#include "core/PreferenceKeys.h"
#include "diagnostics/BugReporter.h"
#include "diagnostics/ThreadSystemReport.h"
#include "support/AccessibleText.h"
#include "support/AppFontSize.h"
#include "support/LocalHttpServer.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QClipboard>
#include <QGuiApplication>
#include <QLayout>
#include <QLineEdit>
#include <QScreen>
#include <QTimer>
#include <QUrlQuery>

#include <stdexcept>

namespace {

using TestSupport::BugReporterFixture;

const PreferenceKeys::BooleanKey kCrashedLastRun{QStringLiteral("Global_CrashedLastRun")};

// What the form must look like in one style. CloseShown is checked for two buttons, the one on the
// form page and the one on the last page, so a style cannot show one without the other.
struct ModeCase {
    int Style;
    const char* Title;
    const char* Headline;
    const char* Subject;
    bool CloseShown;
    bool SaveShown;
    bool CrashLogShown;
};

class BugReporterFormTest : public BugReporterFixture {
protected:
    // Centred across its page, to a pixel of rounding.
    static bool Centred(const QWidget* control)
    {
        // QRect::right() is the last pixel inside the control, hence the extra 1. A control 95
        // wide at x 52 in a parent 200 wide has right() 146, so the margins are 52 and 53 and it
        // passes; an odd remainder cannot be split evenly.
        const int left = control->x();
        const int right = control->parentWidget()->width() - control->geometry().right() - 1;
        return std::abs(left - right) <= 1;
    }
};

TEST_F(BugReporterFormTest, EachModeConfiguresTitleTextsAndButtons)
{
    // All styles run in the same host class, so the differences come from the style alone. Style 2
    // shares its headline and subject with style 0, but leaves the window title empty and shows
    // the close buttons.
    const ModeCase cases[] = {
        {0, "Contact Support", "Create a technical support ticket.", "Subject:", false, false, false},
        {1, "Submit Crash Logs", "Vantrel crashed last time it was used.", "Summary of issue:", false, true, false},
        {-1, "Vantrel has crashed!", "This program has become unstable and must be closed.", "Summary of issue:", true,
         true, true},
        {2, "", "Create a technical support ticket.", "Subject:", true, false, false},
    };
    for (const ModeCase& c : cases) {
        auto* host = new InteractiveBugReporterWindow();
        mWindows.append(host);
        BugReporterPane* form = host->myBugReporter();
        // The log and the style are set before ConfigureControls(), which carries them into the
        // controls. The last check of the loop shows that only style -1 puts the log into the text
        // field; for the others the field stays empty although a log was given.
        form->TheCrashLog = QStringLiteral("the log");
        form->ReporterStyle = c.Style;
        form->ConfigureControls();
        host->Show();
        SCOPED_TRACE(c.Style);
        EXPECT_EQ(host->windowTitle(), QString::fromUtf8(c.Title));
        EXPECT_EQ(form->lblBigBoldInfo()->text(), QString::fromUtf8(c.Headline));
        EXPECT_EQ(form->lblSubjectTitle()->text(), QString::fromUtf8(c.Subject));
        EXPECT_EQ(form->btnCloseQuitFirstPage()->isVisibleTo(form), c.CloseShown);
        // Asked relative to its own parent, unlike the buttons around it. This button sits on a
        // page that is not the current one, and isVisibleTo(form) would be false for it in every
        // style because the page between them is hidden.
        EXPECT_EQ(form->btnCloseQuitLastPage()->isVisibleTo(form->btnCloseQuitLastPage()->parentWidget()),
                  c.CloseShown);
        EXPECT_EQ(form->btnSaveReport()->isVisibleTo(form), c.SaveShown);
        EXPECT_EQ(form->btnViewCrashLog()->isVisibleTo(form), c.CrashLogShown);
        EXPECT_TRUE(form->btnAutoFill()->isVisibleTo(form));
        EXPECT_FALSE(form->chkIncludeProfile()->Value());
        EXPECT_EQ(form->panMain()->currentIndex(), BugReporterPane::kFormPage);
        EXPECT_EQ(form->txtCrashLog()->Text(), c.Style == -1 ? QStringLiteral("the log") : QString());
    }
}

// A reader names each field by its caption; the fill-in button beside the
// name and address is reached by Tab right after them.
TEST_F(BugReporterFormTest, AReaderHearsEachFieldAndTabReachesTheFillInButton)
{
    auto* host = new InteractiveBugReporterWindow();
    mWindows.append(host);
    BugReporterPane* form = host->myBugReporter();
    // Crash style changes the subject caption, so this also shows that the spoken name follows the
    // caption on screen and is not fixed when the form is built.
    form->ReporterStyle = -1;
    form->ConfigureControls();
    host->Show();
    const std::pair<QObject*, QString> fields[] = {
        {form->txtName(), QStringLiteral("Name:")},
        {form->txtEMail(), QStringLiteral("E-Mail:")},
        {form->txtNameOfFeature(), form->lblSubjectTitle()->text()},
        {form->txtReproducing(), form->lblStepsTitle()->text()},
        {form->txtCrashLog(), QStringLiteral("Crash log")},
        {form->btnAutoFill(), QStringLiteral("Fill in from your address book entry")},
    };
    for (const auto& [field, name] : fields) {
        EXPECT_EQ(TestSupport::AccessibleName(field), name) << field->objectName().toStdString();
    }
    // Two expected names above are read from labels, and an empty label would match an empty name.
    // Spelling out this caption rules that out for the subject field.
    EXPECT_EQ(form->lblSubjectTitle()->text(), QStringLiteral("Summary of issue:"));
    // Qt's focus chain links every widget of the window, labels included, so the ones that do not
    // take Tab are stepped over. The chain is a ring: if nothing else accepts Tab, the walk comes
    // back to the starting control and returns it instead of running forever. Only the focus
    // policy is looked at, not whether a control is shown or enabled.
    const auto tabFrom = [](QWidget* control) {
        QWidget* next = control->nextInFocusChain();
        while (next != control && !(next->focusPolicy() & Qt::TabFocus)) {
            next = next->nextInFocusChain();
        }
        return next;
    };
    EXPECT_EQ(tabFrom(form->txtEMail()), form->btnAutoFill());
    EXPECT_EQ(tabFrom(form->btnAutoFill()), form->txtNameOfFeature());
}

TEST_F(BugReporterFormTest, CrashModeQuitsWithCodeOneAndCentresTheWiderButton)
{
    auto* host = new BugReporterWindow();
    mWindows.append(host);
    BugReporterPane* form = host->myBugReporter();
    form->ReporterStyle = BugReporterPane::kCrashNow;
    form->ConfigureControls();
    host->show();
    // A page has to be the current one, and its events processed, before its controls have final
    // positions. Measuring them while the form page is in front could read stale geometry, which
    // is why the uploading page below is brought up in the same way.
    form->panMain()->setCurrentIndex(BugReporterPane::kReceivedPage);
    QCoreApplication::processEvents();
    EXPECT_GE(form->btnCloseQuitLastPage()->width(), 95);
    for (QWidget* control :
         std::initializer_list<QWidget*>{form->btnCloseQuitLastPage(), form->cvsSmile(), form->btnViewReport()}) {
        EXPECT_TRUE(Centred(control)) << control->objectName().toStdString();
    }
    form->panMain()->setCurrentIndex(BugReporterPane::kUploadingPage);
    QCoreApplication::processEvents();
    EXPECT_TRUE(Centred(form->arwBusy()));
    form->panMain()->setCurrentIndex(BugReporterPane::kFormPage);
    EXPECT_FALSE(host->HasCloseButton());

    // click() works although the button's page is not in front, since it needs only an enabled
    // button. The simulated exit records the code 1 and returns, so the test goes on with the same
    // form.
    form->btnCloseQuitLastPage()->click();
    EXPECT_EQ(mCrash->Steps(), QList<int>{1});

    form->btnViewCrashLog()->click();
    EXPECT_EQ(form->panMain()->currentIndex(), BugReporterPane::kCrashLogPage);
    // The field is changed before copying, so the clipboard shows that the button takes the text
    // as it stands in the field.
    form->txtCrashLog()->SetText(QStringLiteral("edited"));
    form->btnCopyToClip()->click();
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("edited"));
    form->btnGoBack()->click();
    EXPECT_EQ(form->panMain()->currentIndex(), BugReporterPane::kFormPage);
}

// Each window that hosts the form, in the mode it is opened in, at the
// default look and at a 12 pt font, on a screen with room: the form gets at
// least the room its layout needs, each button the width of its text, and
// nothing scrolls around the form.
TEST_F(BugReporterFormTest, OnAScreenWithRoomNoWindowScrollsAroundTheForm)
{
    // Make is a plain function pointer, so each lambda must return exactly WindowBase*; that is
    // what the casts in the table are for. Style is the mode in which that window is opened in
    // use.
    struct HostCase {
        const char* Name;
        WindowBase* (*Make)();
        int Style;
    };
    const HostCase cases[] = {
        {"crash form", [] { return static_cast<WindowBase*>(new BugReporterWindow()); }, BugReporterPane::kCrashNow},
        {"Contact Support", [] { return static_cast<WindowBase*>(new InteractiveBugReporterWindow()); },
         BugReporterPane::kContactSupport},
        {"last run's crash", [] { return static_cast<WindowBase*>(new FloatingBugReporterWindow()); },
         BugReporterPane::kLastRun},
    };
    const TestSupport::AppFontSize fonts;
    for (const qreal points : {0.0, 12.0}) {
        fonts.Use(points);
        for (const HostCase& c : cases) {
            SCOPED_TRACE(std::string(c.Name) + " at " + std::to_string(QApplication::font().pointSize()) + " pt");
            WindowBase* host = c.Make();
            mWindows.append(host);
            BugReporterPane* form = static_cast<BugReporterWindowBase*>(host)->myBugReporter();
            form->TheCrashLog = QStringLiteral("the log");
            form->ReporterStyle = c.Style;
            form->ConfigureControls();
            host->show();
            // Lets the layout settle; the sizes below are read only after this.
            QCoreApplication::processEvents();
            const QSize room = host->screen()->availableGeometry().size();
            // expandedTo() takes the larger width and the larger height, so the result equals the
            // room only if the window fits both ways. With a room of 1280 by 800, a frame of 700
            // by 900 gives 1280 by 900 and stops the test, as the checks below assume a screen
            // that is large enough.
            ASSERT_EQ(room.expandedTo(host->frameGeometry().size()), room) << "the screen has room for the window";
            EXPECT_NE(host->centralWidget()->objectName().toStdString(), "WindowScroller");
            EXPECT_TRUE(host->findChildren<QAbstractScrollArea*>(QStringLiteral("WindowScroller")).isEmpty());
            const QSize needed = form->layout()->minimumSize();
            EXPECT_GE(form->width(), needed.width());
            EXPECT_GE(form->height(), needed.height());
            for (const PushButton* button :
                 form->panMain()->widget(BugReporterPane::kFormPage)->findChildren<PushButton*>()) {
                // A button whose minimum and maximum widths are equal has a fixed width on purpose
                // and is not held to the width of its text. Hidden buttons are left out as well.
                if (button->isVisibleTo(form) && button->minimumWidth() != button->maximumWidth()) {
                    EXPECT_GE(button->width(), button->sizeHint().width()) << button->text().toStdString();
                }
            }
            // Closed before the next case opens. The entry in mWindows is a QPointer, so the
            // fixture skips it at the end if the window has been deleted by then.
            host->close();
        }
    }
}

TEST_F(BugReporterFormTest, ResizingGrowsTheMessageAndKeepsTheButtonsInTheCorner)
{
    BugReporterPane* form = Open(0);
    QWidget* host = form->window();
    // Waits for the opening size to be reached, since the geometry taken below is the base for
    // every later comparison.
    TestSupport::WaitUntil([&] { return form->width() >= 600; });
    // At the default font each control is as high as its content needs.
    EXPECT_TRUE(DebugLogging::LogLines().filter(QStringLiteral("pixels high where its content needs")).isEmpty())
        << DebugLogging::LogLines().join(QLatin1Char('\n')).toStdString();
    const QRect message = form->txtReproducing()->geometry();
    const QRect caption = form->lblBigInfo(0)->geometry();
    const int sizeX = form->width();
    const int sizeY = form->height();
    // The distance from the button to the form's corner, which must be the same after resizing. If
    // the form is 600 by 550 and the button ends at (587, 537), the distance is (13, 13); at 701
    // by 650 the button then has to end at (688, 637).
    const QPoint submitFromCorner = QPoint(sizeX, sizeY) - form->btnSubmitReport()->geometry().bottomRight();
    // The two amounts differ by one, so growth applied to the wrong axis would show in the exact
    // comparisons below.
    host->resize(host->width() + 101, host->height() + 100);
    TestSupport::WaitUntil([&] { return form->width() == sizeX + 101; });
    // The help above it may take a line less at the new width.
    const QRect grown = form->txtReproducing()->geometry();
    EXPECT_EQ(grown.left(), message.left());
    EXPECT_EQ(grown.width(), message.width() + 101);
    // Only the bottom edge is compared and not the height: if the help above gets shorter, the
    // field starts higher and grows by more than 100.
    EXPECT_EQ(grown.bottom(), message.bottom() + 100);
    EXPECT_EQ(QPoint(form->width(), form->height()) - form->btnSubmitReport()->geometry().bottomRight(),
              submitFromCorner);
    // The caption must neither move nor stretch; the extra width belongs to the field beside it.
    EXPECT_EQ(form->lblBigInfo(0)->x(), caption.x());
    EXPECT_EQ(form->lblBigInfo(0)->size(), caption.size());
    EXPECT_EQ(form->lblBigInfo(1)->text(), QStringLiteral("E-Mail:"));

    // Asks for far less than the minimum size, which has to hold the window at 600 or wider.
    host->resize(100, 100);
    EXPECT_GE(host->width(), 600) << "the interactive window only grows";
}

// At a large font every control of the form is as large as its text needs
// and lies inside the window, none over another.
TEST_F(BugReporterFormTest, AtALargeFontEveryControlIsWholeAndInside)
{
    const QFont saved = QApplication::font();
    QFont large = saved;
    large.setPointSizeF(saved.pointSizeF() * 1.6);
    // Set before the form is opened, so that its controls are built and laid out with the large
    // font. A 10 pt font becomes 16 pt.
    QApplication::setFont(large);
    BugReporterPane* form = Open(0);
    QWidget* host = form->window();
    // Grows the window to its minimum size hint where that is larger, and keeps the present size
    // in the other direction.
    host->resize(host->minimumSizeHint().expandedTo(host->size()));
    QCoreApplication::processEvents();
    QWidget* page = form->panMain()->currentWidget();
    // Direct children only: a widget inside another control lies over its parent by nature and
    // would count as an overlap. Their positions are also relative to this page, as the
    // containment check needs.
    const QList<QWidget*> controls = page->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly);
    QList<QWidget*> shown;
    for (QWidget* control : controls) {
        if (control->isVisibleTo(page)) {
            shown.append(control);
        }
    }
    // Put back ahead of the first ASSERT, which leaves the test at once when it fails; otherwise
    // the tests that follow would run with the large font.
    QApplication::setFont(saved);
    // Guards against an empty or nearly empty list, for which the loops below would pass without
    // checking anything.
    ASSERT_GE(shown.size(), 12);
    for (QWidget* control : shown) {
        const std::string name = control->objectName().toStdString();
        EXPECT_TRUE(page->rect().contains(control->geometry())) << name;
        if (qobject_cast<QAbstractButton*>(control) || qobject_cast<QLineEdit*>(control)) {
            EXPECT_GE(control->height(), control->sizeHint().height()) << name;
        }
        if (auto* button = qobject_cast<QAbstractButton*>(control)) {
            // The text alone is not enough; at least 8 pixels must be left over for the button's
            // frame and padding.
            EXPECT_GE(button->width(), button->fontMetrics().horizontalAdvance(button->text()) + 8) << name;
        }
        for (QWidget* other : shown) {
            if (other != control && qobject_cast<SeparatorLine*>(other) == nullptr) {
                EXPECT_FALSE(control->geometry().intersects(other->geometry()))
                    << name << " over " << other->objectName().toStdString();
            }
        }
    }
}

// The two refusals are caused one at a time. The network is still up for the first click, so that
// message can only come from the address; the second click has a proper address and gets as far as
// the network check.
TEST_F(BugReporterFormTest, SendRefusesAMissingAddressAndAMissingNetwork)
{
    BugReporterPane* form = Open(0);
    RecordAndDismissMessages();
    // Blanks alone count as a missing address.
    form->txtEMail()->setText(QStringLiteral("   "));
    form->btnSubmitReport()->click();
    mStatus->SetNetworkConnected(false);
    form->txtEMail()->setText(QStringLiteral("anna@example.com"));
    form->btnSubmitReport()->click();
    const QStringList texts = mMessages;
    ASSERT_EQ(texts.size(), 2);
    EXPECT_TRUE(texts.at(0).startsWith(QStringLiteral("Sorry, we cannot submit this report")));
    EXPECT_TRUE(texts.at(1).startsWith(QStringLiteral("Failed to submit report as no internet connection was found.")));
    EXPECT_EQ(form->panMain()->currentIndex(), BugReporterPane::kFormPage);
    // Both refusals come before the thread is made, so nothing is left running behind the message.
    EXPECT_EQ(form->SystemProfilerThread(), nullptr);
}

TEST_F(BugReporterFormTest, ATransportErrorReturnsToTheFormWithTheMessage)
{
    BugReporterPane* form = Open(1, QStringLiteral("log"));
    RecordAndDismissMessages();
    form->txtEMail()->setText(QStringLiteral("anna@example.com"));
    form->btnSubmitReport()->click();
    // Read straight after the click, with no wait: the page and the flag change inside the click
    // itself, and the sending follows later.
    EXPECT_EQ(form->panMain()->currentIndex(), BugReporterPane::kUploadingPage);
    EXPECT_TRUE(form->IsReporting);
    ASSERT_TRUE(TestSupport::WaitUntil([&] { return !form->IsReporting; }, 20000));
    EXPECT_EQ(form->panMain()->currentIndex(), BugReporterPane::kFormPage);
    ASSERT_EQ(mMessages.size(), 1);
    // The recorder joins header and description with a blank line, so one string covers both
    // parts. What follows "Error: " depends on the transport and is left open.
    EXPECT_TRUE(mMessages.first().startsWith(QStringLiteral("Report failed to be submitted!\n\nError: ")));
    // One report makes the thread pause for its window once; a second line would mean that it had
    // stopped twice.
    EXPECT_EQ(
        DebugLogging::LogLines().filter(QStringLiteral("A background task paused for its window, reason -1")).size(),
        1);
}

// Replies are handed straight to the form's handler, so status and text can be chosen freely
// without a server. The arguments are the address, the HTTP status and the body.
TEST_F(BugReporterFormTest, RepliesDecideThePageTheLinkAndTheCrashFlag)
{
    BugReporterPane* form = Open(0);
    RecordAndDismissMessages();
    CorePreferences::SetPrefsValue(kCrashedLastRun, true);

    // The status outweighs the text: a body that starts with "success" is still a failure at
    // status 500. The whole body goes into the message, and the crash flag stays set.
    form->sktReport_ContentReceived(QString(), 500, QStringLiteral("success https://example.com/t/1"));
    EXPECT_EQ(form->panMain()->currentIndex(), BugReporterPane::kFormPage);
    EXPECT_TRUE(CorePreferences::GetPrefsBoolValue(kCrashedLastRun, true));
    ASSERT_EQ(mMessages.size(), 1);
    EXPECT_EQ(mMessages.first(), QStringLiteral("Report failed to be submitted!\n\nsuccess https://example.com/t/1"));

    // The report counts as received, so the page changes and the flag is cleared, but the link is
    // not a web address and the button for it stays disabled.
    form->sktReport_ContentReceived(QString(), 200, QStringLiteral("success javascript:alert(1)"));
    EXPECT_EQ(form->panMain()->currentIndex(), BugReporterPane::kReceivedPage);
    EXPECT_FALSE(form->btnViewReport()->isEnabled());
    // The fallback passed here is true, so a false result means that the form stored it and that
    // it is not just a missing value.
    EXPECT_FALSE(CorePreferences::GetPrefsBoolValue(kCrashedLastRun, true));
    // Calls the handler directly, past the disabled button: the handler must refuse the link by
    // itself as well.
    form->btnViewReport_Pressed();
    EXPECT_TRUE(mDesktop->OpenedPages().isEmpty());
    EXPECT_TRUE(DebugLogging::LogLines().first().contains(QStringLiteral("javascript:alert(1)")));

    // A new form, since the first has already moved on to its received page. The reply has a
    // capital S and a line end: the word is matched whatever its case, and the line end does not
    // become part of the link that is opened.
    BugReporterPane* second = Open(0);
    second->sktReport_ContentReceived(QString(), 200, QStringLiteral("Success https://example.com/t/2\n"));
    ASSERT_TRUE(second->btnViewReport()->isEnabled());
    second->btnViewReport()->click();
    EXPECT_EQ(mDesktop->OpenedPages(), QList<QUrl>{QUrl(QStringLiteral("https://example.com/t/2"))});
}

TEST_F(BugReporterFormTest, ClosingWhileTheThreadWaitsSendsNothing)
{
    // The system report's tool runs until the thread is stopped.
    auto& tools = TestSupport::FreshSim<Platform::ToolLauncher, Platform::Sim::SimToolLauncher>();
    tools.Script(QStringLiteral("/usr/bin/lscpu"), {{}, QString(), 600000});
    BugReporterPane* form = Open(0);
    form->txtEMail()->setText(QStringLiteral("anna@example.com"));
    // The ticked box makes the thread gather the system report, and with it start the tool that
    // keeps the thread busy.
    form->chkIncludeProfile()->SetValue(true);
    form->btnSubmitReport()->click();
    // Held in a QPointer because closing the window deletes the thread; the check after the close
    // needs to see it become null.
    QPointer<ThreadSystemReport> thread = form->SystemProfilerThread();
    ASSERT_TRUE(thread);
    // The tool starts only once the form has served the thread's pause.
    ASSERT_TRUE(TestSupport::WaitUntil([&] { return !tools.Launches().isEmpty(); }));
    form->window()->close();
    EXPECT_FALSE(thread) << "closing stops the thread and waits for it";
    EXPECT_EQ(form->SystemProfilerThread(), nullptr);
    // The stopped thread's end was posted to the form before it went; the
    // form is still there (its window goes at the next turn) and must not
    // send for it.
    QCoreApplication::sendPostedEvents(form, QEvent::MetaCall);
    // Delivering the posted end of the thread is the moment at which a report could still go out;
    // an idle socket shows that none did.
    EXPECT_FALSE(form->sktReport()->LikelyBusy());
}

// The test stands in for the form and serves the thread's pause by hand. The source throws inside
// the thread, where an exception that escaped would end the whole program, so the thread has to
// catch it, log its text and leave the result empty.
TEST_F(BugReporterFormTest, AFailingSystemReportLeavesTheFieldEmptyAndTheThreadEnds)
{
    ThreadSystemReport thread;
    thread.ObtainProfile = true;
    thread.ProfileSource = []() -> QString { throw std::runtime_error("no statistics"); };
    thread.Start();
    ASSERT_TRUE(TestSupport::WaitUntil([&] { return thread.ThreadState() == WorkerThread::States::Paused; }));
    // Set before Resume(), so that the thread finds the pause served when it wakes.
    thread.PauseReasonFinished = true;
    thread.Resume();
    ASSERT_TRUE(TestSupport::WaitUntil([&] { return thread.ThreadState() == WorkerThread::States::NotRunning; }));
    // The state can read NotRunning slightly before the thread has really ended. The object lives
    // on this stack, and destroying a QThread that still runs is fatal, so the test waits for the
    // end before it reads the result and leaves.
    thread.wait();
    EXPECT_TRUE(thread.SystemProfileResult.isEmpty());
    EXPECT_TRUE(DebugLogging::LogLines().first().contains(QStringLiteral("no statistics")));
}

TEST_F(BugReporterFormTest, ContactSupportOpensANewWindowEachTime)
{
    BugReporterWindows::ShowInteractiveBugReporter();
    BugReporterWindows::ShowInteractiveBugReporter();
    QList<InteractiveBugReporterWindow*> open;
    // The windows are looked up among the top-level widgets of the program. Hidden ones are
    // skipped, so a window that an earlier test closed and that still awaits deletion is not
    // counted.
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (auto* window = qobject_cast<InteractiveBugReporterWindow*>(widget); window && window->isVisible()) {
            open << window;
            mWindows.append(window);
        }
    }
    ASSERT_EQ(open.size(), 2);
    EXPECT_EQ(open.first()->windowTitle(), QStringLiteral("Contact Support"));
    EXPECT_EQ(open.first()->minimumSize(), QSize(600, 550));
    // Only built and not shown; its minimum size is already set by the constructor.
    auto* floating = new FloatingBugReporterWindow();
    mWindows.append(floating);
    EXPECT_EQ(floating->minimumSize(), QSize(454, 444));
}

} // namespace

namespace {

// Sends reports over a real connection to a server in this process. A test sets the reply with
// Route(), submits the form, waits until IsReporting is false and then reads the posted fields
// with Received().
class BugReporterUploadTest : public BugReporterFixture {
protected:
    void SetUp() override
    {
        BugReporterFixture::SetUp();
        // The server must listen before its address is passed on in the next line. If it cannot,
        // the fatal check skips the test body, while TearDown() still runs.
        ASSERT_TRUE(mServer.ListenTls());
        MakerWebSiteTesting::PointAt(mServer.Authority());
    }

    void TearDown() override
    {
        // The address is turned away first, so that nothing set off while the windows close can go
        // to this test's server.
        MakerWebSiteTesting::PointAt(MakerWebSiteTesting::kUnreachable);
        BugReporterFixture::TearDown();
    }

    // The fields of the one report the server received.
    QUrlQuery Received() const
    {
        const auto requests = mServer.Requests();
        EXPECT_EQ(requests.size(), 1);
        // EXPECT does not leave the function, so an empty list must be caught here before first()
        // is called on it. The caller then gets a query without fields and fails on its own
        // checks.
        if (requests.isEmpty()) {
            return {};
        }
        EXPECT_EQ(requests.first().Method, QByteArray("POST"));
        EXPECT_EQ(requests.first().Target, QByteArray("/postback/bugreporter.php"));
        // Form encoding writes a space as a plus sign, which QUrlQuery leaves alone, so it is
        // replaced before parsing. A real plus arrives as %2B and is unharmed: "a+b%2Bc" becomes
        // "a b%2Bc" and decodes to "a b+c". The body is copied first because replace() changes it
        // in place.
        QByteArray body = requests.first().Body;
        return QUrlQuery(QString::fromUtf8(body.replace('+', ' ')));
    }

    TestSupport::LocalHttpServer mServer;
};

TEST_F(BugReporterUploadTest, AReportWithTheAnonymousBoxCarriesTheAnonymousSystemReport)
{
    mServer.Route("/postback/bugreporter.php", {200, {}, "success https://example.com/ticket/7"});
    BugReporterPane* form = Open(0, QStringLiteral("the crash log"));
    form->txtEMail()->setText(QStringLiteral("anna@example.com"));
    form->chkIncludeProfile()->SetValue(true);
    form->btnSubmitReport()->click();
    ASSERT_TRUE(TestSupport::WaitUntil([&] { return !form->IsReporting; }, 20000));
    EXPECT_EQ(form->panMain()->currentIndex(), BugReporterPane::kReceivedPage);
    EXPECT_EQ(form->SupportTicketLink, QStringLiteral("https://example.com/ticket/7"));
    EXPECT_TRUE(form->btnViewReport()->isEnabled());

    const QUrlQuery fields = Received();
    // Fully decoded, because the default form of the value may keep some characters, such as line
    // ends, percent-encoded, and the checks below look for plain text.
    const QString profile = fields.queryItemValue(QStringLiteral("systemprofile"), QUrl::FullyDecoded);
    EXPECT_TRUE(profile.startsWith(QStringLiteral("==> Basic Information <==")));
    EXPECT_TRUE(profile.contains(QStringLiteral("==> Detailed Information <==")));
    // The label must be followed at once by the line end: the line itself stays in the report,
    // with no value after it.
    EXPECT_TRUE(profile.contains(QStringLiteral("\nHardware UUID: \n"))) << "the anonymous report leaves the UUID out";
    EXPECT_EQ(fields.queryItemValue(QStringLiteral("crashlog"), QUrl::FullyDecoded), QStringLiteral("the crash log"));
    EXPECT_EQ(fields.queryItemValue(QStringLiteral("contact_us_style")), QStringLiteral("y"));
    // The message was left blank, and the form sends this sentence in its place.
    EXPECT_EQ(fields.queryItemValue(QStringLiteral("message"), QUrl::FullyDecoded),
              QStringLiteral("No information from the user provided."));
}

TEST_F(BugReporterUploadTest, AReportWithoutTheBoxSendsNoSystemInformation)
{
    // Status 200 is not enough, and neither is the word somewhere in the body: "unsuccessful"
    // contains "success" but does not begin with it, so the report counts as failed.
    mServer.Route("/postback/bugreporter.php", {200, {}, "unsuccessful"});
    RecordAndDismissMessages();
    BugReporterPane* form = Open(1, QStringLiteral("log"));
    form->txtEMail()->setText(QStringLiteral("anna@example.com"));
    form->btnSubmitReport()->click();
    ASSERT_TRUE(TestSupport::WaitUntil([&] { return !form->IsReporting; }, 20000));
    EXPECT_EQ(form->panMain()->currentIndex(), BugReporterPane::kFormPage);
    EXPECT_EQ(mMessages, QStringList{QStringLiteral("Report failed to be submitted!\n\nunsuccessful")});

    const QUrlQuery fields = Received();
    // queryItemValue() returns an empty string for a missing field too. Asking for the field first
    // shows that it is sent, but with nothing in it.
    EXPECT_TRUE(fields.hasQueryItem(QStringLiteral("systemprofile")));
    EXPECT_EQ(fields.queryItemValue(QStringLiteral("systemprofile")), QString());
    EXPECT_FALSE(fields.hasQueryItem(QStringLiteral("filedata")));
    // Style 1 sends "n" here where style 0 sends "y" in the test above.
    EXPECT_EQ(fields.queryItemValue(QStringLiteral("contact_us_style")), QStringLiteral("n"));
}

} // namespace
