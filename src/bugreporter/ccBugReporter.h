#pragma once

#include "bugreporter/CNContactPickerInterfaceBVK.h"
#include "bugreporter/EdgeLockLayout.h"
#include "bugreporter/ThreadSystemReport.h"
#include "controls/ApplicationLabelBVK.h"
#include "windows/ContainerBVK.h"

#include <QPointer>

class ApplicationButtonBVK;
class ApplicationPagePanelBVK;
class ApplicationProgressWheelBVK;
class ApplicationSeparatorBVK;
class CNContactPickerBVK;
class CanvasBVK;
class CheckboxBVK;
class HTTPSocketBVK;
class QTimer;
class TextAreaUndo;
class TextFieldUndo;

// The bug-report form that every report window embeds: the form page, the
// uploading page, the received page and the crash-log page. Its opener sets
// TheCrashLog and ReporterStyle, calls ConfigureControls once and shows the
// host window. Main thread only.
class ccBugReporter : public ContainerBVK, public CNContactPickerInterfaceBVK {
    Q_OBJECT
public:
    // The form's modes.
    enum Style : int { kContactSupport = 0, kLastRun = 1, kCrashNow = -1 };
    // Pages of panMain.
    enum Page : int { kFormPage = 0, kUploadingPage = 1, kReceivedPage = 2, kCrashLogPage = 3 };
    static constexpr int kFormWidth = 600;
    static constexpr int kFormHeight = 550;
    static constexpr int kThreadPollMs = 25;
    static constexpr int kQuitNowWidth = 95;

    // The two captions of the name and e-mail fields, told apart by index.
    class lblBigInfo : public ApplicationLabelBVK {
    public:
        lblBigInfo(int index, QWidget* parent);
        int Index() const { return mIndex; }

    private:
        int mIndex = 0;
    };

    explicit ccBugReporter(QWidget* parent = nullptr);
    ~ccBugReporter() override;

    // ---- Settings of the opener -------------------------------------------------
    QString TheCrashLog;
    int ReporterStyle = 0;

    // ---- State ----------------------------------------------------------------------
    bool IsReporting = false;
    QString SupportTicketLink;
    ThreadSystemReport* SystemProfilerThread() const { return xSystemProfilerThread; }
    CNContactPickerBVK* Picker() const { return xPicker; }

    // ---- Controls, looked up by name ----------------------------------------------
    ApplicationPagePanelBVK* panMain() const;
    CanvasBVK* cvsAppIcon() const;
    ApplicationLabelBVK* lblBigBoldInfo() const;
    ApplicationLabelBVK* lblShortHelp() const;
    class lblBigInfo* lblBigInfo(int index) const;
    TextFieldUndo* txtName() const;
    TextFieldUndo* txtEMail() const;
    ApplicationSeparatorBVK* Separator1() const;
    ApplicationLabelBVK* lblSubjectTitle() const;
    TextFieldUndo* txtNameOfFeature() const;
    ApplicationLabelBVK* lblStepsTitle() const;
    TextAreaUndo* txtReproducing() const;
    CheckboxBVK* chkIncludeProfile() const;
    ApplicationButtonBVK* btnCloseQuitFirstPage() const;
    ApplicationButtonBVK* btnSaveReport() const;
    ApplicationButtonBVK* btnSubmitReport() const;
    ApplicationButtonBVK* btnAutoFill() const;
    ApplicationButtonBVK* btnViewCrashLog() const;
    ApplicationProgressWheelBVK* arwBusy() const;
    ApplicationLabelBVK* lblUploadingReport() const;
    CanvasBVK* cvsSmile() const;
    ApplicationLabelBVK* lblReportReceived() const;
    ApplicationButtonBVK* btnViewReport() const;
    ApplicationButtonBVK* btnCloseQuitLastPage() const;
    TextAreaUndo* txtCrashLog() const;
    ApplicationButtonBVK* btnGoBack() const;
    ApplicationButtonBVK* btnCopyToClip() const;
    HTTPSocketBVK* sktReport() const { return mSocket; }
    QTimer* tmrThreadCheckFinished() const { return mThreadTimer; }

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
    void tmrThreadCheckFinished_Action();

    // Applies ReporterStyle and TheCrashLog to the controls and the host's title.
    void ConfigureControls();
    // Centres the busy wheel and the received page's controls.
    void RepositionControls();
    // Stops what the form still runs; the host window calls it as it closes.
    void Closing();

    void ContactSelected(const Platform::ContactCard& contact) override;
    void ContactPickerClosed() override;

protected:
    void Opening() override;
    void Resizing() override;
    void Resized() override;

private:
    void CreateControls();
    void CloseOrQuit(ApplicationButtonBVK* button);
    void SendReport();
    // The form's fields and the program's facts as the report takes them.
    BugReportRules::ReportInput CurrentReportInput() const;

    EdgeLockLayout mLocks{QSize(kFormWidth, kFormHeight)};
    HTTPSocketBVK* mSocket = nullptr;
    QTimer* mThreadTimer = nullptr;
    QPointer<ThreadSystemReport> xSystemProfilerThread;
    CNContactPickerBVK* xPicker = nullptr;
};
