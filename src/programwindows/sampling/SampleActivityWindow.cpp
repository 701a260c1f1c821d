#include "programwindows/sampling/SampleActivityWindow.h"

#include "catalog/ApplicationEntry.h"
#include "controls/PagePanel.h"
#include "controls/PlainTextLabel.h"
#include "controls/ProgressWheel.h"
#include "controls/text/TextAreaUndo.h"
#include "controls/toolbar/ToolbarController.h"
#include "foundation/DeferredCalls.h"
#include "foundation/GlobalMethodsQueries.h"
#include "processes/ProcessEntry.h"
#include "sampling/ApplicationDiagnostics.h"
#include "sampling/SampleReportImportController.h"

#include <QPointer>
#include <QTimer>

#include <algorithm>

namespace {

constexpr int kSampleCreatedWidth = 780;
constexpr int kSampleCreatedHeight = 540;
constexpr int kSampleMinimumWidth = 600;
constexpr int kSampleMinimumHeight = 380;
constexpr int kSampleMaximumSide = 32000;

PlainTextLabel* NewStateLabel(QWidget* parent, const char* name, const QRect& frame, const QString& text)
{
    auto* label = new PlainTextLabel(text, parent);
    label->setObjectName(QLatin1String(name));
    label->setGeometry(frame);
    label->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    label->setWordWrap(true);
    label->setFocusPolicy(Qt::NoFocus);
    return label;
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
    for (const char* name : {"BeginRequestedSample", "SaveReport", "ChooseImport", "ApplyImportedReport"}) {
        CancelCallLater(name);
    }
}

void SampleActivityWindow::CreateControls()
{
    // The page panel only says which page is shown; the controls of every
    // page sit on the content in content coordinates.
    mState = new PagePanel(mContent);
    mState->setObjectName(QStringLiteral("panState"));
    mState->setGeometry(20, 20, 740, 500);
    for (int page = 0; page < 4; ++page) {
        mState->addWidget(new QWidget);
    }
    mState->setAttribute(Qt::WA_TransparentForMouseEvents);
    mState->setFocusPolicy(Qt::NoFocus);

    mIdle = NewStateLabel(mContent, "lblIdleState", {40, 220, 700, 60}, QStringLiteral("Ready to sample."));
    mReport = new TextAreaUndo(mContent);
    mReport->setObjectName(QStringLiteral("txtReport"));
    mReport->setAccessibleName(QStringLiteral("Report"));
    mReport->setGeometry(20, 20, 740, 500);
    mReport->setReadOnly(true);
    mReport->setAcceptRichText(false);
    mReport->setLineWrapMode(QTextEdit::NoWrap);
    mReport->setTabChangesFocus(true);
    mError = NewStateLabel(mContent, "lblErrorState", {40, 190, 700, 140}, QString());
    mRunning = NewStateLabel(mContent, "lblRunningState", {40, 268, 700, 72}, QStringLiteral("Sampling…"));
    mWheel = new ProgressWheel(mContent);
    mWheel->setObjectName(QStringLiteral("prgSampling"));
    mWheel->setMaximumSize(32, 32);
    mWheel->setGeometry(374, 224, 32, 32);

    mToolbar = new ToolbarController(mContent);
    mToolbar->setObjectName(QStringLiteral("xToolbar"));
    connect(mToolbar, &ToolbarController::Action, this,
            [this](const std::shared_ptr<ToolbarItemSpec>& item) { xToolbar_Action(item); });
    ShowPage(kPageIdle);
}

void SampleActivityWindow::ShowPage(Page page)
{
    mState->setCurrentIndex(page);
    mIdle->setVisible(page == kPageIdle);
    mReport->setVisible(page == kPageReport);
    mError->setVisible(page == kPageError);
    mRunning->setVisible(page == kPageRunning);
    mWheel->setVisible(page == kPageRunning);
}

void SampleActivityWindow::LayoutControls()
{
    const double width = mContent->width();
    const double height = mContent->height();
    const QRect panel(20, 20, static_cast<int>(std::max(360.0, width - 40)),
                      static_cast<int>(std::max(200.0, height - 40)));
    mState->setGeometry(panel);
    mReport->setGeometry(panel);
    for (PlainTextLabel* label : {mIdle, mError}) {
        const int labelHeight = label->height();
        label->setGeometry(panel.left() + 20, panel.top() + static_cast<int>((panel.height() - labelHeight) / 2.0),
                           panel.width() - 40, labelHeight);
    }
    const int wheelLeft = static_cast<int>((panel.width() - mWheel->width()) / 2.0 + panel.left());
    const int wheelTop = static_cast<int>(panel.height() / 2.0 + panel.top() - 46);
    mWheel->setGeometry(wheelLeft, wheelTop, mWheel->width(), mWheel->height());
    mRunning->setGeometry(panel.left() + 20, wheelTop + mWheel->height() + 12, panel.width() - 40, mRunning->height());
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
    mClosing = false;
    InitializeControls();
    StartStateTimer();
    if (mStartRequested) {
        CallLater("BeginRequestedSample", 1, &SampleActivityWindow::BeginRequestedSample);
    }
}

void SampleActivityWindow::InitializeControls()
{
    if (mReady) {
        return;
    }
    mReady = true;
    IncludeInWindowMenu = false;
    mReport->setReadOnly(true);
    mReport->setAcceptRichText(false);
    QFont font = mReport->font();
    font.setFamily(GlobalMethods::GetFixedWidthSystemFont());
    mReport->setFont(font);
    ConfigureActions();
    LayoutControls();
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
    mClosing = true;
    for (const char* name : {"BeginRequestedSample", "SaveReport", "ChooseImport", "ApplyImportedReport"}) {
        CancelCallLater(name);
    }
    if (mImportJobID != 0) {
        SampleReportImportController::Cancel(mImportJobID);
    }
    mPendingImport.clear();
    mHasPendingImport = false;
    if (mStateTimer) {
        mStateTimer->stop();
        mStateTimer->deleteLater();
        mStateTimer = nullptr;
    }
    if (OwnsJob()) {
        ApplicationDiagnostics::Cancel(mOwnedJobID);
    }
    mPendingEntry.reset();
    mPendingProcessEntry.reset();
    mProcessEntry.reset();
}

void SampleActivityWindow::RefreshAppearance()
{
    ++mRefreshes;
    if (!mReady || mClosing || mSaving || mChoosingImport) {
        return;
    }
    if (mToolbarReady) {
        mToolbar->TearDownToolbar();
    }
    mToolbarReady = false;
    mContextConfigured = false;
    ConfigureActions();
    LayoutControls();
}

QString SampleActivityWindow::CallKey(const char* name) const
{
    return QStringLiteral("SampleActivityWindow:%1:%2")
        .arg(reinterpret_cast<quintptr>(this), 0, 16)
        .arg(QLatin1String(name));
}

void SampleActivityWindow::CallLater(const char* name, int ms, void (SampleActivityWindow::*method)())
{
    QPointer<SampleActivityWindow> self(this);
    DeferredCalls::CallLater(CallKey(name), ms, [self, method] {
        if (self) {
            (self.data()->*method)();
        }
    });
}

void SampleActivityWindow::CancelCallLater(const char* name)
{
    DeferredCalls::Cancel(CallKey(name));
}

bool SampleActivityWindow::OwnsJob() const
{
    return mOwnedJobID != 0 && mOwnedJobID == ApplicationDiagnostics::CurrentJobID();
}

bool SampleActivityWindow::OwnRunBusy() const
{
    return ApplicationDiagnostics::IsBusy() && OwnsJob();
}

bool SampleActivityWindow::FileWork() const
{
    return mSaving || mSaveRequested || mChoosingImport || mImportRequested;
}
