/*
 * Fits the report form to the style it was opened in and handles the buttons that do something
 * other than send the report. A switch on ReporterStyle sets the title, icon, texts and visible
 * buttons. In the crash style it also changes the caption of the close buttons, and CloseOrQuit
 * later reads that caption to choose between ending the process and closing the window. Moves
 * between the form and the crash log are index changes on panMain. Closing then takes down
 * whatever is still attached to the form: the profiler thread, the socket and the contact picker.
 */
#include "bugreporter/BugReporterPane.h"

#include "bugreporter/ContactPicker.h"
#include "controls/Canvas.h"
#include "controls/PagePanel.h"
#include "controls/ProgressWheel.h"
#include "controls/PushButton.h"
#include "controls/text/TextAreaUndo.h"
#include "controls/text/TextFieldUndo.h"
#include "core/DebugLog.h"
#include "core/HttpClient.h"
#include "core/UserMessage.h"
#include "diagnostics/BugReportRules.h"
#include "diagnostics/SystemReport.h"
#include "diagnostics/ThreadSystemReport.h"
#include "files/FileItemDialogs.h"
#include "files/FileItemSave.h"
#include "foundation/DualPicture.h"
#include "foundation/GlobalLocalization.h"
#include "foundation/ProjectPictures.h"
#include "foundation/RunningProgram.h"
#include "platform/CrashExit.h"
#include "platform/DesktopActions.h"
#include "platform/ProductIdentity.h"
#include "update/LabelHeightFit.h"
#include "windows/messages/MsgBox.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QUrl>

#include <algorithm>
#include <cmath>

namespace {

std::shared_ptr<DualPicture> PicturePair(const QImage& picture, const QImage& picture2x)
{
    return std::make_shared<DualPicture>(picture, picture2x);
}

} // namespace

// A style without a case keeps the texts and visibility the controls already have. The label and
// button passes after the switch still run for it, and they must stay last because they work from
// the texts and widths set above.
void BugReporterPane::ConfigureControls()
{
    QWidget* host = window();
    switch (ReporterStyle) {
    case kContactSupport:
        host->setWindowTitle(QStringLiteral("Contact Support"));
        cvsAppIcon()->SetBackdrop(PicturePair(picBugReporterContactUs64px(), picBugReporterContactUs64px2x()));
        btnCloseQuitFirstPage()->hide();
        btnCloseQuitLastPage()->hide();
        btnSaveReport()->hide();
        break;
    case kLastRun:
        host->setWindowTitle(QStringLiteral("Submit Crash Logs"));
        cvsAppIcon()->SetBackdrop(PicturePair(picBugReporterSendLogs64px(), picBugReporterSendLogs64px2x()));
        lblBigBoldInfo()->setText(ProductIdentity::Name() + QStringLiteral(" crashed last time it was used."));
        lblSubjectTitle()->setText(QStringLiteral("Summary of issue:"));
        lblStepsTitle()->setText(QStringLiteral("Steps to reproduce:"));
        btnCloseQuitFirstPage()->hide();
        btnCloseQuitLastPage()->hide();
        btnSaveReport()->show();
        break;
    case kCrashNow:
        host->setWindowTitle(GlobalLocalization::Localize(QStringLiteral("^0 has crashed!"), ProductIdentity::Name()));
        cvsAppIcon()->SetBackdrop(PicturePair(picBugReporterCrashed64px(), picBugReporterCrashed64px2x()));
        lblBigBoldInfo()->setText(QStringLiteral("This program has become unstable and must be closed."));
        lblStepsTitle()->setText(QStringLiteral("Steps to reproduce:"));
        lblSubjectTitle()->setText(QStringLiteral("Summary of issue:"));
        for (PushButton* button : {btnCloseQuitFirstPage(), btnCloseQuitLastPage()}) {
            // CloseOrQuit compares this caption with the same literal, ignoring case. If the two
            // strings drift apart, or only this one is translated, the button closes the window
            // and no longer ends the process.
            button->setText(QStringLiteral("Quit Now"));
            button->setMinimumWidth(kQuitNowWidth);
        }
        btnViewCrashLog()->show();
        txtCrashLog()->SetText(TheCrashLog);
        RepositionControls();
        btnSaveReport()->show();
        break;
    default:
        break;
    }
    for (QLabel* label : std::initializer_list<QLabel*>{lblBigBoldInfo(), lblSubjectTitle(), lblStepsTitle()}) {
        LabelHeightFit::Fit(label);
    }
    // The widths the buttons were drawn with are floors: at a larger font a
    // button is as wide as its text needs, and the form with it.
    for (PushButton* button : findChildren<PushButton*>()) {
        // Equal minimum and maximum widths mean a fixed-width button, which is left alone. For the
        // others the larger value wins: a minimum of 80 with a size hint of 112 becomes 112, while
        // a hint of 60 leaves it at 80. The "Quit Now" width set above is a floor in the same way.
        if (button->minimumWidth() != button->maximumWidth()) {
            button->setMinimumWidth(std::max(button->minimumWidth(), button->sizeHint().width()));
        }
    }
}

void BugReporterPane::RepositionControls()
{
    // The pages' layouts centre these; a new text or width (the wider Quit
    // Now) takes effect at the next pass.
    for (QWidget* control : std::initializer_list<QWidget*>{arwBusy(), lblReportReceived(), cvsSmile(), btnViewReport(),
                                                            btnCloseQuitLastPage()}) {
        // This moves nothing itself; it only tells the parent layout that the size hint may have
        // changed, so calling it repeatedly from the opening and resizing handlers is cheap.
        control->updateGeometry();
    }
}

void BugReporterPane::Opening()
{
    RepositionControls();
}

void BugReporterPane::Resizing()
{
    RepositionControls();
}

void BugReporterPane::Resized()
{
    RepositionControls();
}

void BugReporterPane::cvsAppIcon_Opening()
{
    cvsAppIcon()->SetBackdrop(PicturePair(picReportABug(), picReportABug2x()));
}

void BugReporterPane::cvsSmile_Opening()
{
    cvsSmile()->SetBackdrop(PicturePair(picReportReceived128px(), picReportReceived128px2x()));
}

void BugReporterPane::btnCloseQuitFirstPage_Pressed()
{
    CloseOrQuit(btnCloseQuitFirstPage());
}

void BugReporterPane::btnCloseQuitLastPage_Pressed()
{
    CloseOrQuit(btnCloseQuitLastPage());
}

// The pressed button is passed in because the decision rests on its own caption, not on
// ReporterStyle. The "Quit Now" branch returns before window()->close(), so the normal close path
// is not started from here.
void BugReporterPane::CloseOrQuit(PushButton* button)
{
    if (button->text().compare(QLatin1String("Quit Now"), Qt::CaseInsensitive) == 0) {
        Platform::Crash().ExitNow(1);
        return;
    }
    window()->close();
}

void BugReporterPane::btnSaveReport_Pressed()
{
    // The product name and version fill ^0: with the name Example and the version text 2.1, the
    // suggestion is "Crash log for Example (2.1).txt".
    const QString suggested = GlobalLocalization::Localize(QStringLiteral("Crash log for ^0"),
                                                           ProductIdentity::Name() + QStringLiteral(" (")
                                                               + BugReportRules::AppVersionText() + QStringLiteral(")"))
                              + QStringLiteral(".txt");
    const QFileInfo destination = FileItems::GetSaveFile(QString(), QString(), suggested, QFileInfo());
    // An empty path means there is no destination, so the handler ends without a message and
    // before the system profile is gathered.
    if (destination.filePath().isEmpty()) {
        return;
    }
    const UserResult<QString> profile = BugReporter::GetSystemProfile(false);
    // A profile error is shown but does not stop the save. The file then holds whatever Value
    // contains, a blank line and the crash log, so the log is still written.
    if (profile.Error) {
        UserMessage::Show(profile.Error->Sentence);
    }
    const QString text = profile.Value + QStringLiteral("\n\n") + TheCrashLog;
    if (!FileItems::SaveInfoToFile(destination, text, true, false)) {
        MessageBoxes::MsgBox(QStringLiteral("Failed to save crash report!"));
    }
}

void BugReporterPane::btnViewCrashLog_Pressed()
{
    panMain()->setCurrentIndex(kCrashLogPage);
}

void BugReporterPane::btnGoBack_Pressed()
{
    panMain()->setCurrentIndex(kFormPage);
}

void BugReporterPane::btnCopyToClip_Pressed()
{
    QGuiApplication::clipboard()->setText(txtCrashLog()->Text());
}

void BugReporterPane::btnViewReport_Pressed()
{
    QString reason;
    // The link comes from the server's reply, so it is checked again before being handed to the
    // desktop. A refused link opens nothing, and the reason goes only to the debug log.
    if (!BugReportRules::IsOpenableTicketLink(SupportTicketLink, reason)) {
        DebugLogging::LogDebugLine(reason);
        return;
    }
    Platform::Desktop().OpenWebPage(QUrl(SupportTicketLink));
}

// Called by the window's own Closing. Each of the three helpers may be absent, so each is tested
// first.
void BugReporterPane::Closing()
{
    if (xSystemProfilerThread) {
        // Must come before the delete, as it needs the live thread object to stop the external
        // tool.
        RunningProgram::KillExternal(*xSystemProfilerThread);
        // Its tools end within a slice of noticing the stop, so the wait is short.
        delete xSystemProfilerThread.data();
        xSystemProfilerThread = nullptr;
    }
    if (mSocket) {
        mSocket->Close();
    }
    if (xPicker) {
        // Cleared before Close so that the picker no longer refers to this form while it shuts
        // down.
        xPicker->xInterface = nullptr;
        xPicker->Close();
        xPicker = nullptr;
    }
}

// Only the subject and the steps count as unsent text; a name or e-mail address alone does not.
// Both are trimmed, so a field of spaces counts as empty. Once the received page shows, the answer
// is false even though the fields may still be filled, while during an upload they still count.
bool BugReporterPane::HoldsUnsentText() const
{
    if (panMain()->currentIndex() == kReceivedPage) {
        return false;
    }
    return !txtNameOfFeature()->text().trimmed().isEmpty() || !txtReproducing()->Text().trimmed().isEmpty();
}
