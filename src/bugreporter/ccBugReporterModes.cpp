/*
 * Fits the form to its mode and runs the actions that need no upload: closing or quitting, saving
 * a report to a file, changing pages, copying the log and opening the ticket. ConfigureControls
 * reads ReporterStyle once, so the opener has to set it beforehand; the handlers read TheCrashLog
 * and SupportTicketLink at the moment of the press. Layout runs in two steps, the locks first and
 * the centring second. Closing ends what the form still has running.
 */
#include "bugreporter/ccBugReporter.h"

#include "bugreporter/BugReportRules.h"
#include "bugreporter/CNContactPickerBVK.h"
#include "bugreporter/ThreadSystemReport.h"
#include "controls/ApplicationButtonBVK.h"
#include "controls/ApplicationPagePanelBVK.h"
#include "controls/ApplicationProgressWheelBVK.h"
#include "controls/CanvasBVK.h"
#include "controls/text/TextAreaUndo.h"
#include "core/DebugLog.h"
#include "core/HTTPSocketBVK.h"
#include "diagnostics/SystemReport.h"
#include "files/FolderItemDialogs.h"
#include "files/FolderItemSave.h"
#include "foundation/GlobalLocalization.h"
#include "foundation/GlobalMethodsQuit.h"
#include "foundation/PictureBVK.h"
#include "foundation/ProjectPictures.h"
#include "platform/CrashExit.h"
#include "platform/DesktopActions.h"
#include "platform/ProductIdentity.h"
#include "windows/messages/MsgBox.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QTimer>
#include <QUrl>

#include <cmath>

namespace {

std::shared_ptr<PictureBVK> PicturePair(const QImage& picture, const QImage& picture2x)
{
    return std::make_shared<PictureBVK>(picture, picture2x);
}

} // namespace

void ccBugReporter::ConfigureControls()
{
    // window() is the top-level window around the form, so the form has to be embedded by now;
    // without a host it would return the form itself.
    QWidget* host = window();
    switch (ReporterStyle) {
    case kContactSupport:
        host->setWindowTitle(QStringLiteral("Contact Support"));
        cvsAppIcon()->SetBackdropBVK(PicturePair(picBugReporterContactUs64px(), picBugReporterContactUs64px2x()));
        btnCloseQuitFirstPage()->hide();
        btnCloseQuitLastPage()->hide();
        btnSaveReport()->hide();
        break;
    case kLastRun:
        host->setWindowTitle(QStringLiteral("Submit Crash Logs"));
        cvsAppIcon()->SetBackdropBVK(PicturePair(picBugReporterSendLogs64px(), picBugReporterSendLogs64px2x()));
        lblBigBoldInfo()->setText(ProductIdentity::Name() + QStringLiteral(" crashed last time it was used."));
        lblSubjectTitle()->setText(QStringLiteral("Summary of issue:"));
        lblStepsTitle()->setText(QStringLiteral("Steps to reproduce:"));
        btnCloseQuitFirstPage()->hide();
        btnCloseQuitLastPage()->hide();
        btnSaveReport()->show();
        break;
    case kCrashNow:
        host->setWindowTitle(
            GlobalLocalization::LocalizeBVK(QStringLiteral("^0 has crashed!"), ProductIdentity::Name()));
        cvsAppIcon()->SetBackdropBVK(PicturePair(picBugReporterCrashed64px(), picBugReporterCrashed64px2x()));
        lblBigBoldInfo()->setText(QStringLiteral("This program has become unstable and must be closed."));
        lblStepsTitle()->setText(QStringLiteral("Steps to reproduce:"));
        lblSubjectTitle()->setText(QStringLiteral("Summary of issue:"));
        for (ApplicationButtonBVK* button : {btnCloseQuitFirstPage(), btnCloseQuitLastPage()}) {
            button->setText(QStringLiteral("Quit Now"));
            button->resize(kQuitNowWidth, button->height());
        }
        btnViewCrashLog()->show();
        txtCrashLog()->SetText(TheCrashLog);
        // The Quit Now button on the received page has a new width and must be centred again: at a
        // form width of 600, (600 - 95) / 2 = 252.5 is cut to 252.
        RepositionControls();
        btnSaveReport()->show();
        break;
    // A style outside the enum keeps the texts, picture and hidden buttons that CreateControls set
    // up.
    default:
        break;
    }
}

void ccBugReporter::RepositionControls()
{
    for (QWidget* control : std::initializer_list<QWidget*>{arwBusy(), lblReportReceived(), cvsSmile(), btnViewReport(),
                                                            btnCloseQuitLastPage()}) {
        // Only x is replaced; y stays. A control wider than the form sticks out equally on both
        // sides: at a form width of 500, the label of 560 starts at -30.
        const double left = std::trunc((double(width()) - double(control->width())) / 2.0);
        control->move(int(left), control->y());
    }
}

void ccBugReporter::Opening()
{
    RepositionControls();
}

void ccBugReporter::Resizing()
{
    // Apply has to come first, as it puts the centred controls back at their design x. In the
    // other order, the wheel would stand at 284 in a form 700 wide instead of at 334.
    mLocks.Apply(size());
    RepositionControls();
}

void ccBugReporter::Resized()
{
    mLocks.Apply(size());
    RepositionControls();
}

void ccBugReporter::cvsAppIcon_Opening()
{
    cvsAppIcon()->SetBackdropBVK(PicturePair(picReportABug(), picReportABug2x()));
}

void ccBugReporter::cvsSmile_Opening()
{
    cvsSmile()->SetBackdropBVK(PicturePair(picReportReceived128px(), picReportReceived128px2x()));
}

void ccBugReporter::btnCloseQuitFirstPage_Pressed()
{
    CloseOrQuit(btnCloseQuitFirstPage());
}

void ccBugReporter::btnCloseQuitLastPage_Pressed()
{
    CloseOrQuit(btnCloseQuitLastPage());
}

void ccBugReporter::CloseOrQuit(ApplicationButtonBVK* button)
{
    // The caption decides what the button does. ConfigureControls writes this text for kCrashNow,
    // so a change of wording there has to be made here too, or the button would close the window
    // instead of ending the program.
    if (button->text().compare(QLatin1String("Quit Now"), Qt::CaseInsensitive) == 0) {
        Platform::Crash().ExitNow(1);
        return;
    }
    window()->close();
}

void ccBugReporter::btnSaveReport_Pressed()
{
    // For a program App with version text 1.2 the argument is "App (1.2)". The extension is added
    // after localizing, so it does not depend on the translation.
    const QString suggested = GlobalLocalization::LocalizeBVK(QStringLiteral("Crash log for ^0"),
                                                              ProductIdentity::Name() + QStringLiteral(" (")
                                                                  + BugReportRules::AppVersionText()
                                                                  + QStringLiteral(")"))
                              + QStringLiteral(".txt");
    const QFileInfo destination = FolderItemExtension::GetSaveFileBVK(QString(), QString(), suggested, QFileInfo());
    // An empty path means that no destination was chosen; the handler ends quietly, before any
    // report is built.
    if (destination.filePath().isEmpty()) {
        return;
    }
    // Puts the system report first, then a blank line and the crash log. The log is taken from the
    // opener's field, whereas btnCopyToClip_Pressed copies what the text area holds.
    const QString text = BugReporter::GetSystemProfile(false, false) + QStringLiteral("\n\n") + TheCrashLog;
    if (!FolderItemExtension::SaveInfoToFileBVK(destination, text, true, false)) {
        CoreBasicUI::MsgBoxBVK(QStringLiteral("Failed to save crash report!"));
    }
}

void ccBugReporter::btnViewCrashLog_Pressed()
{
    panMain()->setCurrentIndex(kCrashLogPage);
}

void ccBugReporter::btnGoBack_Pressed()
{
    panMain()->setCurrentIndex(kFormPage);
}

void ccBugReporter::btnCopyToClip_Pressed()
{
    QGuiApplication::clipboard()->setText(txtCrashLog()->Text());
}

void ccBugReporter::btnViewReport_Pressed()
{
    QString reason;
    // Checked at each press, because the link is a plain public field that can be empty or change.
    // A refused link leaves its reason in the debug log and opens nothing.
    if (!BugReportRules::IsOpenableTicketLink(SupportTicketLink, reason)) {
        CoreBasicUI::DebugLogBVK(reason);
        return;
    }
    Platform::Desktop().OpenWebPage(QUrl(SupportTicketLink));
}

// Can run twice, from the host window and from the destructor, hence the null tests and the
// pointers cleared on the way. The timer stops first, so that no further poll comes for a thread
// about to be deleted.
void ccBugReporter::Closing()
{
    if (mThreadTimer) {
        mThreadTimer->stop();
    }
    // A QPointer, so it also reads as null when the thread object has been deleted elsewhere.
    if (xSystemProfilerThread) {
        GlobalMethods::KillExternalBVK(*xSystemProfilerThread);
        // Its tools end within a slice of noticing the stop, so the wait is short.
        delete xSystemProfilerThread.data();
        xSystemProfilerThread = nullptr;
    }
    if (mSocket) {
        mSocket->CloseBVK();
    }
    if (xPicker) {
        // Detached before Close, so that nothing the picker reports while closing reaches this
        // form through the interface.
        xPicker->xInterface = nullptr;
        xPicker->Close();
        xPicker = nullptr;
    }
}
