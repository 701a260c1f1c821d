#pragma once

#include "sampling/SampleImportReceiver.h"
#include "windows/WindowBase.h"

#include <QString>
#include <QVariantMap>

#include <memory>

class ApplicationEntry;
class PlainTextLabel;
class PagePanel;
class ProgressWheel;
class ToolbarController;
class ToolbarItemSpec;
class ProcessEntry;
class QTimer;
class TextAreaUndo;

// The Sample Activity window: samples one application or process of the user
// through the sampling engine, shows where the run stands and then the
// report as plain text, copies and exports it, or shows a saved report read
// back by the report reader. It redraws from the engine's published state on
// a 250 ms timer; every command that starts work goes through a deferred
// call that waits while the status menu is open.
class SampleActivityWindow : public WindowBase, public SampleImportReceiver {
    Q_OBJECT
public:
    enum Page { kPageIdle = 0, kPageReport = 1, kPageError = 2, kPageRunning = 3 };

    explicit SampleActivityWindow(QWidget* parent = nullptr);
    ~SampleActivityWindow() override;

    // ---- Controls -----------------------------------------------------------------
    PagePanel* panState() const { return mState; }
    PlainTextLabel* lblIdleState() const { return mIdle; }
    TextAreaUndo* txtReport() const { return mReport; }
    PlainTextLabel* lblErrorState() const { return mError; }
    PlainTextLabel* lblRunningState() const { return mRunning; }
    ProgressWheel* prgSampling() const { return mWheel; }
    ToolbarController* xToolbar() const { return mToolbar; }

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
    void xToolbar_Action(const std::shared_ptr<ToolbarItemSpec>& item);

    // ---- Copy, export, identity ---------------------------------------------------------
    void CopyReport();
    void RequestSave();
    void SaveReport();
    void OpenSystemMonitor();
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
    bool OwnsJob() const;
    bool OwnRunBusy() const;
    bool FileWork() const;
    bool CopyExportRefused() const;
    QString WriteReport(const QString& text, const QString& target);

    QWidget* mContent = nullptr;
    PagePanel* mState = nullptr;
    PlainTextLabel* mIdle = nullptr;
    TextAreaUndo* mReport = nullptr;
    PlainTextLabel* mError = nullptr;
    PlainTextLabel* mRunning = nullptr;
    QWidget* mWheelRoom = nullptr;
    ProgressWheel* mWheel = nullptr;
    ToolbarController* mToolbar = nullptr;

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
