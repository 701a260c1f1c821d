#pragma once

#include "windows/WindowBase.h"

#include <QString>

#include <initializer_list>
#include <memory>

class ApplicationEntry;
class PlainTextLabel;
class PagePanel;
class TabPanel;
class Canvas;
class ToolbarController;
class ToolbarItemSpec;
class PackageVersionLookup;
class ProcessEntry;
class QTimer;
class TextAreaUndo;

namespace Platform {
class RunningApplication;
}

// The Info window: one application (its bundle details and the running
// instance it follows) or one plain process, kept current every second while
// visible, with a toolbar of actions on what it shows. The window only
// queues actions; the status menu and the process catalogue carry them out.
// Controls sit on one content view in content coordinates; the page panels
// and the tab panel decide which of them are shown.
class ApplicationInfoWindow : public WindowBase {
    Q_OBJECT
public:
    using EntryRef = std::shared_ptr<ApplicationEntry>;
    using ProcessRef = std::shared_ptr<ProcessEntry>;
    using RunningRef = std::shared_ptr<Platform::RunningApplication>;

    explicit ApplicationInfoWindow(QWidget* parent = nullptr);
    ~ApplicationInfoWindow() override;

    // ---- Controls ---------------------------------------------------------------
    Canvas* cvsAppIcon() const { return mIcon; }
    PlainTextLabel* lblAppName() const { return mAppName; }
    PlainTextLabel* lblState() const { return mState; }
    PagePanel* panInfoKind() const { return mInfoKind; }
    TabPanel* tabDetails() const { return mDetails; }
    PlainTextLabel* lblVersionCaption() const { return mLabels[kVersionCaption]; }
    PlainTextLabel* lblVersion() const { return mLabels[kVersion]; }
    PlainTextLabel* lblIdentifierCaption() const { return mLabels[kIdentifierCaption]; }
    PlainTextLabel* lblIdentifier() const { return mLabels[kIdentifier]; }
    PlainTextLabel* lblLocationCaption() const { return mLabels[kLocationCaption]; }
    PlainTextLabel* lblLocation() const { return mLabels[kLocation]; }
    PlainTextLabel* lblMenuStateCaption() const { return mLabels[kMenuStateCaption]; }
    PlainTextLabel* lblMenuState() const { return mLabels[kMenuState]; }
    PagePanel* panProcessState() const { return mProcessState; }
    PlainTextLabel* lblPIDCaption() const { return mLabels[kPIDCaption]; }
    PlainTextLabel* lblPID() const { return mLabels[kPID]; }
    PlainTextLabel* lblArchitectureCaption() const { return mLabels[kArchitectureCaption]; }
    PlainTextLabel* lblArchitecture() const { return mLabels[kArchitecture]; }
    PlainTextLabel* lblOpenedCaption() const { return mLabels[kOpenedCaption]; }
    PlainTextLabel* lblOpened() const { return mLabels[kOpened]; }
    PlainTextLabel* lblProcessStateCaption() const { return mLabels[kProcessStateCaption]; }
    PlainTextLabel* lblProcessState() const { return mLabels[kProcessStateValue]; }
    PlainTextLabel* lblStoppedTitle() const { return mLabels[kStoppedTitle]; }
    PlainTextLabel* lblStoppedDetail() const { return mLabels[kStoppedDetail]; }
    PlainTextLabel* lblBuildCaption() const { return mLabels[kBuildCaption]; }
    PlainTextLabel* lblBuild() const { return mLabels[kBuild]; }
    PlainTextLabel* lblNativePIDCaption() const { return mLabels[kNativePIDCaption]; }
    PlainTextLabel* lblNativePID() const { return mLabels[kNativePID]; }
    PlainTextLabel* lblNativeParentCaption() const { return mLabels[kNativeParentCaption]; }
    PlainTextLabel* lblNativeParent() const { return mLabels[kNativeParent]; }
    PlainTextLabel* lblNativeUserCaption() const { return mLabels[kNativeUserCaption]; }
    PlainTextLabel* lblNativeUser() const { return mLabels[kNativeUser]; }
    PlainTextLabel* lblNativeStartedCaption() const { return mLabels[kNativeStartedCaption]; }
    PlainTextLabel* lblNativeStarted() const { return mLabels[kNativeStarted]; }
    PlainTextLabel* lblNativeExecutableCaption() const { return mLabels[kNativeExecutableCaption]; }
    TextAreaUndo* txtNativeExecutable() const { return mExecutable; }
    PlainTextLabel* lblNativeDetail() const { return mLabels[kNativeDetail]; }
    ToolbarController* xToolbar() const { return mToolbar; }

    // ---- Subject ------------------------------------------------------------------
    // Shows the application view for a copy of the entry; separators, folders,
    // files and nil are ignored, and so is everything while closing.
    void Configure(const EntryRef& entry);
    // Shows the application a process belongs to while the catalogue still
    // knows it, else the process view for a copy of the row.
    void ConfigureProcess(const ProcessRef& entry);
    // Brings the shown view up to date (the state timer's work).
    void RefreshState();
    void RefreshProcessState();
    // Writes the state line to the Info log when it changed.
    void LogShownState();
    // After an appearance change: the toolbar again, then the view.
    void RefreshAppearance();

    // ---- Layout -------------------------------------------------------------------
    // Places every control of both views for the content's current size.
    void LayoutControls();
    // The same for a content size of W x H.
    void LayoutControlsAt(int width, int height);
    // The height for a wrapping label at the width, fitted to whole lines.
    static int FittedLabelHeight(const PlainTextLabel* label, int width, int maxHeight);
    // The width of a column of captions: the least asked for, or the widest
    // caption's text when it is wider.
    static int CaptionColumnWidth(std::initializer_list<PlainTextLabel*> captions, int least);

    // ---- Actions --------------------------------------------------------------------
    void ToolbarInitialize();
    void xToolbar_Action(const std::shared_ptr<ToolbarItemSpec>& item);
    void RequestAction(const QString& command);
    void UpdateActions();

    // ---- State, for the application's openers and for tests -------------------------
    bool IsProcessMode() const { return mProcessMode; }
    EntryRef Reference() const { return mReference; }
    EntryRef CurrentEntry() const { return mCurrentEntry; }
    ProcessRef ProcessReference() const { return mProcessReference; }
    ProcessRef CurrentProcess() const { return mCurrentProcess; }
    bool CanManage() const { return mCanManage; }
    bool IsReady() const { return mReady; }
    QString IconKey() const { return mIconKey; }
    bool HasStateTimer() const { return mStateTimer != nullptr; }
    int RefreshAppearanceCount() const { return mAppearanceRefreshes; }
    // One tick of the state timer.
    void StateTimerAction();

protected:
    void Opening() override;
    void Closing() override;
    void Resized() override;
    void Resizing() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    enum LabelIndex {
        kVersionCaption,
        kVersion,
        kIdentifierCaption,
        kIdentifier,
        kLocationCaption,
        kLocation,
        kMenuStateCaption,
        kMenuState,
        kPIDCaption,
        kPID,
        kArchitectureCaption,
        kArchitecture,
        kOpenedCaption,
        kOpened,
        kProcessStateCaption,
        kProcessStateValue,
        kStoppedTitle,
        kStoppedDetail,
        kBuildCaption,
        kBuild,
        kNativePIDCaption,
        kNativePID,
        kNativeParentCaption,
        kNativeParent,
        kNativeUserCaption,
        kNativeUser,
        kNativeStartedCaption,
        kNativeStarted,
        kNativeExecutableCaption,
        kNativeDetail,
        kLabelCount
    };
    // The height the process view keeps for its closing sentence, two lines.
    static constexpr int kNativeDetailRoom = 34;

    // Construction (ApplicationInfoWindowControls.cpp).
    void _Layout();
    void CreateControls();
    PlainTextLabel* NewLabel(LabelIndex index, const char* name, const QRect& frame, const QString& text, bool bold,
                             Qt::Alignment alignment, bool selectable, bool multiLine);
    // Shows the controls of the selected page and tab only.
    void ApplyPageVisibility();

    // Life cycle.
    void InitializeControls();
    void ConfigureTabs();
    void ConfigureActions();
    void StartStateTimer();
    void tabDetails_PanelChanged();
    void SetTitleText(const QString& name);

    // Application view (ApplicationInfoWindowRefresh.cpp).
    void RefreshApplicationPass(QString& failure);
    void ShowStopped(bool missing);
    void ShowUnavailable(const QString& message);

    // Bundle and running instance (ApplicationInfoWindowRunning.cpp).
    void ReadBundleMetadata(const QString& bundle);
    EntryRef FindRunningEntry();
    EntryRef EntryForNative(const RunningRef& application);
    RunningRef VerifiedRunning(const EntryRef& entry);
    QString FileForNative(const RunningRef& application);
    void UpdateIcon(const QString& bundle);
    void UpdateProcessIcon(const ProcessEntry& entry);

    QWidget* mContent = nullptr;
    Canvas* mIcon = nullptr;
    PlainTextLabel* mAppName = nullptr;
    PlainTextLabel* mState = nullptr;
    PagePanel* mInfoKind = nullptr;
    TabPanel* mDetails = nullptr;
    PagePanel* mProcessState = nullptr;
    TextAreaUndo* mExecutable = nullptr;
    ToolbarController* mToolbar = nullptr;
    PlainTextLabel* mLabels[kLabelCount] = {};

    EntryRef mReference;
    EntryRef mCurrentEntry;
    bool mReady = false;
    bool mClosing = false;
    bool mRefreshing = false;
    bool mCanManage = false;
    QString mName;
    QString mVersion;
    QString mIconKey;
    QString mReadError;
    // The state line last written to the Info log.
    QString mLoggedState;
    QTimer* mStateTimer = nullptr;
    // The package of the application shown, for the version and build its
    // desktop entry leaves out (ApplicationInfoWindowRunning.cpp).
    PackageVersionLookup* mPackageLookup = nullptr;
    void FillVersionFromPackage(const QString& bundle);
    void PackageAnswered();
    bool mToolbarReady = false;
    QString mBuild;
    QString mVisibilityToolbarTitle;
    bool mProcessMode = false;
    ProcessRef mProcessReference;
    ProcessRef mCurrentProcess;
    // The last instance check and process pass failures that were logged,
    // so a failure that repeats every second is logged once.
    QString mVerifyError;
    QString mProcessError;
    int mAppearanceRefreshes = 0;
};
