#pragma once

#include "sampling/SampleImportReceiver.h"
#include "windows/WindowBVK.h"

#include <QString>
#include <QVariantMap>

#include <memory>

class ApplicationEntry;
class ApplicationLabelBVK;
class ApplicationPagePanelBVK;
class ApplicationProgressWheelBVK;
class CrossToolbarBVK;
class CrossToolbarItemBVK;
class ProcessEntry;
class QTimer;
class TextAreaUndo;

// The Sample Activity window: samples one application or process of the user
// through the sampling engine, shows where the run stands and then the
// report as plain text, copies and exports it, or shows a saved report read
// back by the report reader. It redraws from the engine's published state on
// a 250 ms timer; every command that starts work goes through a deferred
// call that waits while the status menu is open.
class wndSampleActivity : public WindowBVK, public SampleImportReceiver {
    Q_OBJECT
public:
    enum Page { kPageIdle = 0, kPageReport = 1, kPageError = 2, kPageRunning = 3 };

    explicit wndSampleActivity(QWidget* parent = nullptr);
    ~wndSampleActivity() override;

    // ---- Controls -----------------------------------------------------------------
    ApplicationPagePanelBVK* panState() const { return mState; }
    ApplicationLabelBVK* lblIdleState() const { return mIdle; }
    TextAreaUndo* txtReport() const { return mReport; }
    ApplicationLabelBVK* lblErrorState() const { return mError; }
    ApplicationLabelBVK* lblRunningState() const { return mRunning; }
    ApplicationProgressWheelBVK* prgSampling() const { return mWheel; }
    CrossToolbarBVK* xToolbar() const { return mToolbar; }

    // ---- Targets and the sampling flow ------------------------------------------------
    void Configure(const std::shared_ptr<ApplicationEntry>& entry);
    void ConfigureProcess(const std::shared_ptr<ProcessEntry>& entry);
    void RequestSample();
    void BeginRequestedSample();
    void RequestCancel();
    void RefreshState();
    void StateTimerAction();
    void RefreshAppearance();
    void LayoutControls();

    // ---- Toolbar ----------------------------------------------------------------------
    void ConfigureActions();
    void UpdateActions();
    void xToolbar_Action(const std::shared_ptr<CrossToolbarItemBVK>& item);

    // ---- Copy, export, identity ---------------------------------------------------------
    void CopyReport();
    void RequestSave();
    void SaveReport();
    void OpenActivityMonitor();
    void UpdateWindowIdentity();

    // ---- Import -------------------------------------------------------------------------
    void RequestImport();
    void ChooseImport();
    void ReceiveImportedReport(quint64 jobID, const QVariantMap& result) override;
    void ApplyImportedReport();

    // ---- State, for the application's openers and for tests ----------------------------
    std::shared_ptr<ApplicationEntry> ApplicationTarget() const { return mEntry; }
    std::shared_ptr<ProcessEntry> ProcessTarget() const { return mProcessEntry; }
    QString DisplayedReport() const { return mDisplayedReport; }
    QString LocalError() const { return mLocalError; }
    quint64 OwnedJobID() const { return mOwnedJobID; }
    quint64 ImportJobID() const { return mImportJobID; }
    bool StartRequested() const { return mStartRequested; }
    bool ContextCancel() const { return mContextCancel; }
    int RefreshAppearanceCount() const { return mRefreshes; }

protected:
    void Opening() override;
    void Closing() override;
    void Resized() override;
    void Resizing() override;

private:
    void CreateControls();
    void InitializeControls();
    void StartStateTimer();
    void ShowPage(Page page);
    // A deferred call of this window, cancelled with it.
    void CallLater(const char* name, int ms, void (wndSampleActivity::*method)());
    void CancelCallLater(const char* name);
    QString CallKey(const char* name) const;
    bool OwnsJob() const;
    bool OwnRunBusy() const;
    bool FileWork() const;
    bool CopyExportRefused() const;
    QString WriteReport(const QString& text, const QString& target);

    QWidget* mContent = nullptr;
    ApplicationPagePanelBVK* mState = nullptr;
    ApplicationLabelBVK* mIdle = nullptr;
    TextAreaUndo* mReport = nullptr;
    ApplicationLabelBVK* mError = nullptr;
    ApplicationLabelBVK* mRunning = nullptr;
    ApplicationProgressWheelBVK* mWheel = nullptr;
    CrossToolbarBVK* mToolbar = nullptr;

    std::shared_ptr<ApplicationEntry> mEntry;
    std::shared_ptr<ApplicationEntry> mPendingEntry;
    quint64 mOwnedJobID = 0;
    quint64 mSeenRevision = 0;
    bool mReady = false;
    bool mClosing = false;
    bool mHasRendered = false;
    bool mStartRequested = false;
    bool mSaveRequested = false;
    bool mSaving = false;
    QString mDisplayedReport;
    QString mLocalError;
    QTimer* mStateTimer = nullptr;
    bool mToolbarReady = false;
    bool mContextConfigured = false;
    bool mContextCancel = false;
    bool mImportRequested = false;
    bool mChoosingImport = false;
    quint64 mImportJobID = 0;
    bool mImportCancelRequested = false;
    QVariantMap mPendingImport;
    bool mHasPendingImport = false;
    QString mImportedName;
    QString mTitleIdentity;
    std::shared_ptr<ProcessEntry> mProcessEntry;
    std::shared_ptr<ProcessEntry> mPendingProcessEntry;
    int mRefreshes = 0;
};
