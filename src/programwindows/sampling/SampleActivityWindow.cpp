/*
 * Builds the window's four pages on top of each other and takes the window from opening to
 * closing. The constructor creates the controls once and shows the idle page. Opening readies them
 * the first time, starts the state timer and queues a sample that was asked for earlier; each tick
 * then calls RefreshState. Closing raises mClosing before it cancels deferred calls, a running
 * import and the window's own run. Whether a run is this window's own is settled by comparing
 * mOwnedJobID with the engine's current job.
 */
#include "programwindows/sampling/SampleActivityWindow.h"

#include "catalog/ApplicationEntry.h"
#include "controls/PagePanel.h"
#include "controls/PlainTextLabel.h"
#include "controls/ProgressWheel.h"
#include "controls/text/TextAreaUndo.h"
#include "controls/toolbar/ToolbarController.h"
#include "foundation/DeferredCalls.h"
#include "foundation/SystemQueries.h"
#include "processes/ProcessEntry.h"
#include "programwindows/info/FittedLabel.h"
#include "sampling/ApplicationDiagnostics.h"
#include "sampling/SampleReportImportController.h"

#include <QGridLayout>
#include <QPointer>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>

namespace {

constexpr int kSampleCreatedWidth = 780;
constexpr int kSampleCreatedHeight = 540;
constexpr int kSampleMinimumWidth = 600;
constexpr int kSampleMinimumHeight = 380;
constexpr int kSampleMaximumSide = 32000;

// A state's text in a room of at least that height, at its top; the room
// shows and hides with the label.
PlainTextLabel* NewStateLabel(QWidget* parent, const char* name, int room, const QString& text)
{
    auto* label = new FittedLabel(text, parent);
    label->setObjectName(QLatin1String(name));
    label->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    label->setWordWrap(true);
    label->setFocusPolicy(Qt::NoFocus);
    label->setMinimumWidth(200);
    // The height travels with the label as a property, because StateRoom builds the holder later
    // and reads it from there.
    label->setProperty("stateRoom", room);
    return label;
}

QWidget* StateRoom(QWidget* parent, PlainTextLabel* label)
{
    auto* holder = new QWidget(parent);
    auto* layout = new QVBoxLayout(holder);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    // Qt hides a widget when its parent changes, so a label moved into its room stays hidden until
    // ShowPage sets its visibility.
    label->setParent(holder);
    layout->addWidget(label, 0, Qt::AlignTop);
    holder->setMinimumHeight(label->property("stateRoom").toInt());
    return holder;
}

} // namespace

SampleActivityWindow::SampleActivityWindow(QWidget* parent)
    : WindowBase(parent)
{
    setWindowTitle(QStringLiteral("Sample Activity"));
    SetType(kDocument);
    SetHasCloseButton(true);
    SetHasMinimizeButton(true);
    SetHasMaximizeButton(false);
    SetResizeable(true);
    IncludeInWindowMenu = false;
    mContent = new QWidget(this);
    mContent->setObjectName(QStringLiteral("SampleActivityContent"));
    mContent->setMinimumSize(kSampleMinimumWidth, kSampleMinimumHeight);
    mContent->setMaximumSize(kSampleMaximumSide, kSampleMaximumSide);
    mContent->resize(kSampleCreatedWidth, kSampleCreatedHeight);
    setCentralWidget(mContent);
    resize(kSampleCreatedWidth, kSampleCreatedHeight);
    CreateControls();
}

SampleActivityWindow::~SampleActivityWindow()
{
    // The queued calls capture this window as a bare pointer, so none may outlive it.
    DeferredCalls::CancelAll(this);
}

void SampleActivityWindow::CreateControls()
{
    // The page panel only says which page is shown; the controls of every
    // page sit on the content in content coordinates.
    mState = new PagePanel(mContent);
    mState->setObjectName(QStringLiteral("panState"));
    // This matches what the grid gives at the created size: 780 by 540 less 20 on each side is 740
    // by 500.
    mState->setGeometry(20, 20, 740, 500);
    // ShowPage passes a Page value as the index, so there must be one empty page for each value
    // from 0 to 3.
    for (int page = 0; page < 4; ++page) {
        mState->addWidget(new QWidget);
    }
    mState->setAttribute(Qt::WA_TransparentForMouseEvents);
    mState->setFocusPolicy(Qt::NoFocus);

    mIdle = NewStateLabel(mContent, "lblIdleState", 60, QStringLiteral("Ready to sample."));
    mReport = new TextAreaUndo(mContent);
    mReport->setObjectName(QStringLiteral("txtReport"));
    mReport->setAccessibleName(QStringLiteral("Report"));
    mReport->setReadOnly(true);
    mReport->setAcceptRichText(false);
    mReport->setLineWrapMode(QTextEdit::NoWrap);
    mReport->setTabChangesFocus(true);
    mError = NewStateLabel(mContent, "lblErrorState", 140, QString());
    mRunning = NewStateLabel(mContent, "lblRunningState", 72, QStringLiteral("Sampling…"));
    mWheel = new ProgressWheel(mContent);
    mWheel->setObjectName(QStringLiteral("prgSampling"));
    mWheel->setFixedSize(32, 32);

    // The panel and the report fill the content; a state's text stands in
    // the middle of the panel, the running one below its wheel.
    auto* grid = new QGridLayout(mContent);
    grid->setContentsMargins(20, 20, 20, 20);
    // Panel, report and the column of state texts share cell 0, 0, so they overlap; visibility
    // decides which of them is seen.
    grid->addWidget(mState, 0, 0);
    grid->addWidget(mReport, 0, 0);
    auto* middle = new QVBoxLayout;
    middle->setContentsMargins(20, 0, 20, 0);
    middle->setSpacing(0);
    // Qt box layouts give hidden widgets no space, so the two equal stretches split what the one
    // visible room leaves.
    middle->addStretch(1);
    for (PlainTextLabel* label : {mIdle, mError}) {
        middle->addWidget(StateRoom(mContent, label));
    }
    // The wheel sits 46 points above the middle: the space above it makes
    // up for the text below.
    mWheelRoom = new QWidget(mContent);
    auto* running = new QVBoxLayout(mWheelRoom);
    // With the text room at its minimum, the column is 24 + 32 + 12 + 72 = 140 high. Its middle is
    // at 70 and the wheel's top at 24, which is 46 above.
    running->setContentsMargins(0, 24, 0, 0);
    running->setSpacing(12);
    mWheel->setParent(mWheelRoom);
    running->addWidget(mWheel, 0, Qt::AlignHCenter);
    running->addWidget(StateRoom(mWheelRoom, mRunning));
    middle->addWidget(mWheelRoom);
    middle->addStretch(1);
    grid->addLayout(middle, 0, 0);

    mToolbar = new ToolbarController(mContent);
    mToolbar->setObjectName(QStringLiteral("xToolbar"));
    connect(mToolbar, &ToolbarController::Action, this,
            [this](const std::shared_ptr<ToolbarItemSpec>& item) { xToolbar_Action(item); });
    // This comes last because ShowPage touches the controls created above, and it restores the
    // visibility lost when they changed parent.
    ShowPage(kPageIdle);
}

void SampleActivityWindow::ShowPage(Page page)
{
    mState->setCurrentIndex(page);
    // A label's room goes with it, so the page shown is the one centred.
    mIdle->parentWidget()->setVisible(page == kPageIdle);
    // The label is hidden itself, not just through its room, because LayoutControls tests
    // isHidden, which ignores a hidden parent.
    mIdle->setVisible(page == kPageIdle);
    mReport->setVisible(page == kPageReport);
    mError->parentWidget()->setVisible(page == kPageError);
    mError->setVisible(page == kPageError);
    mWheelRoom->setVisible(page == kPageRunning);
    mRunning->setVisible(page == kPageRunning);
    mWheel->setVisible(page == kPageRunning);
}

// The layouts place what shows; what a page hides is given its place here,
// so it has the right size before its page first shows.
void SampleActivityWindow::LayoutControls()
{
    // Activating the layout first makes the panel's geometry current; the sizes below are taken
    // from it.
    if (QLayout* layout = mContent->layout()) {
        layout->activate();
    }
    if (mReport->isHidden()) {
        mReport->setGeometry(mState->geometry());
    }
    // The 40 is the column's left and right margin of 20 each. At the created size the panel is
    // 740 wide and a hidden label gets 700; the floor of 200 equals the labels' minimum width.
    const int width = std::max(200, mState->width() - 40);
    for (PlainTextLabel* label : {mIdle, mError, mRunning}) {
        if (label->isHidden()) {
            label->resize(width, label->heightForWidth(width));
        }
    }
}

void SampleActivityWindow::Resized()
{
    LayoutControls();
}

void SampleActivityWindow::Resizing()
{
    LayoutControls();
}

void SampleActivityWindow::Opening()
{
    // Cleared before anything else, since a reopened window still carries the flag from Closing
    // and StateTimerAction would skip every tick.
    mClosing = false;
    InitializeControls();
    StartStateTimer();
    if (mStartRequested) {
        DeferredCalls::CallLater(this, QStringLiteral("BeginRequestedSample"), 1, [this] { BeginRequestedSample(); });
    }
}

void SampleActivityWindow::InitializeControls()
{
    // mReady stays set when the window closes, so a second opening skips this setup, while the
    // timer is made anew each time.
    if (mReady) {
        return;
    }
    mReady = true;
    IncludeInWindowMenu = false;
    mReport->setReadOnly(true);
    mReport->setAcceptRichText(false);
    QFont font = mReport->font();
    font.setFamily(SystemQueries::GetFixedWidthSystemFont());
    mReport->setFont(font);
    ConfigureActions();
    LayoutControls();
    // The first refresh runs at once instead of waiting 250 ms for the first tick.
    RefreshState();
}

void SampleActivityWindow::StartStateTimer()
{
    if (mStateTimer) {
        return;
    }
    mStateTimer = new QTimer(this);
    mStateTimer->setInterval(250);
    connect(mStateTimer, &QTimer::timeout, this, &SampleActivityWindow::StateTimerAction);
    mStateTimer->start();
}

void SampleActivityWindow::StateTimerAction()
{
    if (!mClosing) {
        RefreshState();
    }
}

void SampleActivityWindow::Closing()
{
    // Raised first, so that anything that still arrives during the teardown, such as a tick or a
    // save, sees a closing window and returns.
    mClosing = true;
    DeferredCalls::CancelAll(this);
    if (mImportJobID != 0) {
        SampleReportImportController::Cancel(mImportJobID);
    }
    mPendingImport.clear();
    mHasPendingImport = false;
    if (mStateTimer) {
        mStateTimer->stop();
        mStateTimer->deleteLater();
        // The null pointer lets StartStateTimer create a new timer at the next opening;
        // deleteLater frees the old one from the event loop.
        mStateTimer = nullptr;
    }
    // The run is cancelled only if it is this window's. If the window owns job 7 and the engine is
    // on job 8, that run goes on.
    if (OwnsJob()) {
        ApplicationDiagnostics::Cancel(mOwnedJobID);
    }
    mPendingEntry.reset();
    mPendingProcessEntry.reset();
    mProcessEntry.reset();
}

void SampleActivityWindow::RefreshAppearance()
{
    // Counted before the checks, so calls that return early are included.
    ++mRefreshes;
    if (!mReady || mClosing || mSaving || mChoosingImport) {
        return;
    }
    // The old toolbar is taken down and both flags are cleared before ConfigureActions runs, so it
    // starts from an unbuilt toolbar.
    if (mToolbarReady) {
        mToolbar->TearDownToolbar();
    }
    mToolbarReady = false;
    mContextConfigured = false;
    ConfigureActions();
    LayoutControls();
}

bool SampleActivityWindow::OwnsJob() const
{
    // Zero means that the window owns no job, so it must not match even if the engine reports zero
    // as well.
    return mOwnedJobID != 0 && mOwnedJobID == ApplicationDiagnostics::CurrentJobID();
}

bool SampleActivityWindow::OwnRunBusy() const
{
    return ApplicationDiagnostics::IsBusy() && OwnsJob();
}

bool SampleActivityWindow::FileWork() const
{
    // A request still waiting in a deferred call counts just like an open dialog, which leaves no
    // gap between the two.
    return mSaving || mSaveRequested || mChoosingImport || mImportRequested;
}
