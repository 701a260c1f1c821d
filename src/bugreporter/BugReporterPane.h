#pragma once

#include "bugreporter/ContactPickerInterface.h"
#include "bugreporter/EdgeLockLayout.h"
#include "controls/PlainTextLabel.h"
#include "diagnostics/ThreadSystemReport.h"
#include "windows/PaneBase.h"

#include <QPointer>

class PushButton;
class PagePanel;
class ProgressWheel;
class SeparatorLine;
class ContactPicker;
class Canvas;
class ValueCheckbox;
class HttpClient;
class TextAreaUndo;
class TextFieldUndo;

// The bug-report form that every report window embeds: the form page, the
// uploading page, the received page and the crash-log page. Its opener sets
// TheCrashLog and ReporterStyle, calls ConfigureControls once and shows the
// host window. Main thread only.
class BugReporterPane : public PaneBase, public ContactPickerInterface {
    Q_OBJECT
public:
    // The form's modes.
    enum Style : int { kContactSupport = 0, kLastRun = 1, kCrashNow = -1 };
    // Pages of panMain.
    enum Page : int { kFormPage = 0, kUploadingPage = 1, kReceivedPage = 2, kCrashLogPage = 3 };
    static constexpr int kFormWidth = 600;
    static constexpr int kFormHeight = 550;
    static constexpr int kQuitNowWidth = 95;

    // The two captions of the name and e-mail fields, told apart by index.
    class lblBigInfo : public PlainTextLabel {
    public:
        lblBigInfo(int index, QWidget* parent);
        int Index() const { return mIndex; }

    private:
        int mIndex = 0;
    };

    explicit BugReporterPane(QWidget* parent = nullptr);
    ~BugReporterPane() override;

    // ---- Settings of the opener -------------------------------------------------
    QString TheCrashLog;
    int ReporterStyle = 0;

    // ---- State ----------------------------------------------------------------------
    bool IsReporting = false;
    QString SupportTicketLink;
    ThreadSystemReport* SystemProfilerThread() const { return xSystemProfilerThread; }
    ContactPicker* Picker() const { return xPicker; }

    // ---- Controls, looked up by name ----------------------------------------------
    PagePanel* panMain() const;
    Canvas* cvsAppIcon() const;
    PlainTextLabel* lblBigBoldInfo() const;
    PlainTextLabel* lblShortHelp() const;
    class lblBigInfo* lblBigInfo(int index) const;
    TextFieldUndo* txtName() const;
    TextFieldUndo* txtEMail() const;
    SeparatorLine* Separator1() const;
    PlainTextLabel* lblSubjectTitle() const;
    TextFieldUndo* txtNameOfFeature() const;
    PlainTextLabel* lblStepsTitle() const;
    TextAreaUndo* txtReproducing() const;
    ValueCheckbox* chkIncludeProfile() const;
    PushButton* btnCloseQuitFirstPage() const;
    PushButton* btnSaveReport() const;
    PushButton* btnSubmitReport() const;
    PushButton* btnAutoFill() const;
    PushButton* btnViewCrashLog() const;
    ProgressWheel* arwBusy() const;
    PlainTextLabel* lblUploadingReport() const;
    Canvas* cvsSmile() const;
    PlainTextLabel* lblReportReceived() const;
    PushButton* btnViewReport() const;
    PushButton* btnCloseQuitLastPage() const;
    TextAreaUndo* txtCrashLog() const;
    PushButton* btnGoBack() const;
    PushButton* btnCopyToClip() const;
    HttpClient* sktReport() const { return mSocket; }

    // ---- Handlers ---------------------------------------------------------------------
    void cvsAppIcon_Opening();
    void btnSubmitReport_Pressed();
    void cvsSmile_Opening();
    void btnCloseQuitFirstPage_Pressed();
    void btnCloseQuitLastPage_Pressed();
    void btnSaveReport_Pressed();
    void btnViewReport_Pressed();
    void btnAutoFill_Pressed();
    void btnAutoFill_Opening();
    void btnViewCrashLog_Pressed();
    void btnGoBack_Pressed();
    void btnCopyToClip_Pressed();
    void sktReport_ContentReceived(const QString& url, int httpStatus, const QString& content);
    void sktReport_Error(const QString& message);
    // The system-report thread paused for its form: serves the pause and
    // resumes it.
    void xSystemProfilerThread_Paused();
    // The system-report thread has ended: sends the report.
    void tmrThreadCheckFinished_Action();

    // Applies ReporterStyle and TheCrashLog to the controls and the host's title.
    void ConfigureControls();
    // Centres the busy wheel and the received page's controls.
    void RepositionControls();
    // Stops what the form still runs; the host window calls it as it closes.
    void Closing();
    // Whether the subject or the message holds typed text that no received
    // report carries yet.
    bool HoldsUnsentText() const;

    void ContactSelected(const Platform::ContactCard& contact) override;
    void ContactPickerClosed() override;

protected:
    void Opening() override;
    void Resizing() override;
    void Resized() override;

private:
    void CreateControls();
    void CloseOrQuit(PushButton* button);
    void SendReport();
    // The form's fields and the program's facts as the report takes them.
    BugReportRules::ReportInput CurrentReportInput() const;

    EdgeLockLayout mLocks{QSize(kFormWidth, kFormHeight)};
    HttpClient* mSocket = nullptr;
    QPointer<ThreadSystemReport> xSystemProfilerThread;
    ContactPicker* xPicker = nullptr;
};
