/*
 * Holds the Info window's one subject, an application or a process, and keeps its display current.
 * The Configure methods store the subject and, once the window is ready, fill the controls; before
 * that, InitializeControls applies the stored subject when the window opens. The state timer, tab
 * changes and appearance changes all lead to RefreshState, which branches on mProcessMode. Closing
 * stops the timer and drops the subject, and Configure calls are ignored until the window opens
 * again.
 */
#include "programwindows/info/ApplicationInfoWindow.h"

#include "catalog/ApplicationCatalogActions.h"
#include "catalog/ApplicationEntry.h"
#include "controls/Canvas.h"
#include "controls/PagePanel.h"
#include "controls/PlainTextLabel.h"
#include "controls/TabPanel.h"
#include "foundation/PlainText.h"
#include "processes/ProcessEntry.h"
#include "programwindows/info/ApplicationInfoTexts.h"
#include "programwindows/info/InfoWindowLog.h"
#include "statusmenu/MenuSymbols.h"

#include <QEvent>
#include <QLayout>
#include <QTimer>

#include <exception>

namespace {

constexpr int kStateTimerMs = 1000;

} // namespace

ApplicationInfoWindow::ApplicationInfoWindow(QWidget* parent)
    : WindowBase(parent)
{
    _Layout();
    CreateControls();
}

ApplicationInfoWindow::~ApplicationInfoWindow() = default;

// ---- Life cycle ----------------------------------------------------------------------

void ApplicationInfoWindow::Opening()
{
    // Must come before InitializeControls: Configure returns at once while this is set.
    mClosing = false;
    InitializeControls();
    StartStateTimer();
    // The menu bar and the toolbar are in place now: give the content its
    // created size.
    if (QLayout* frame = layout()) {
        frame->activate();
    }
    // Adds the difference between the wanted and the present content size, so the bars keep their
    // share. A window 460 high with content 400 high becomes 440, of which the content gets 380.
    resize(width() + 620 - mContent->width(), height() + 380 - mContent->height());
    // Follows the resize, as the centred position depends on the final size.
    SetWindowCenter();
}

void ApplicationInfoWindow::InitializeControls()
{
    if (mReady) {
        return;
    }
    // Set before the Configure calls below, which stop after storing the subject while it is
    // false.
    mReady = true;
    IncludeInWindowMenu = false;
    ConfigureTabs();
    ConfigureActions();
    LayoutControls();
    // Passes a copy because the parameter is a reference and both methods reset these members as
    // they work.
    if (mProcessReference) {
        ConfigureProcess(mProcessReference->Copy());
    } else if (mReference) {
        Configure(mReference->Copy());
    }
    RefreshState();
}

void ApplicationInfoWindow::ConfigureTabs()
{
    mDetails->setCurrentIndex(0);
}

void ApplicationInfoWindow::ConfigureActions()
{
    ToolbarInitialize();
}

void ApplicationInfoWindow::StartStateTimer()
{
    if (mStateTimer) {
        return;
    }
    mStateTimer = new QTimer(this);
    mStateTimer->setInterval(kStateTimerMs);
    connect(mStateTimer, &QTimer::timeout, this, [this] { StateTimerAction(); });
    mStateTimer->start();
}

void ApplicationInfoWindow::StateTimerAction()
{
    // The timer keeps running while the window is hidden, so the display catches up within a
    // second of being shown again.
    if (mClosing || !isVisible()) {
        return;
    }
    RefreshState();
}

void ApplicationInfoWindow::Closing()
{
    mClosing = true;
    if (mStateTimer) {
        mStateTimer->stop();
        // Stops any further timeout from reaching the window. The timer is deleted later rather
        // than now, since this may run inside its own signal.
        mStateTimer->disconnect(this);
        mStateTimer->deleteLater();
        // Null lets StartStateTimer create a new timer at the next opening.
        mStateTimer = nullptr;
    }
    mCurrentEntry.reset();
    mReference.reset();
    mProcessReference.reset();
    mCurrentProcess.reset();
}

void ApplicationInfoWindow::Resized()
{
    LayoutControls();
}

void ApplicationInfoWindow::Resizing()
{
    LayoutControls();
}

bool ApplicationInfoWindow::eventFilter(QObject* watched, QEvent* event)
{
    // The content can change size while the window does not, so its own resize events are followed
    // as well.
    if (watched == mContent && event->type() == QEvent::Resize) {
        LayoutControls();
    }
    return WindowBase::eventFilter(watched, event);
}

void ApplicationInfoWindow::tabDetails_PanelChanged()
{
    if (mReady && !mClosing) {
        RefreshState();
    }
}

void ApplicationInfoWindow::RefreshAppearance()
{
    if (mClosing) {
        return;
    }
    ++mAppearanceRefreshes;
    ToolbarInitialize();
    RefreshState();
}

void ApplicationInfoWindow::SetTitleText(const QString& name)
{
    setWindowTitle(name + QStringLiteral(" Info"));
}

// ---- Subject ---------------------------------------------------------------------------

void ApplicationInfoWindow::Configure(const EntryRef& entry)
{
    // An entry of the wrong kind leaves the present subject in place.
    if (!entry || mClosing || entry->IsSeparator || entry->IsFolder || entry->IsFile) {
        return;
    }
    mProcessMode = false;
    // Clearing the process side keeps the two kinds of subject from being set together.
    mProcessReference.reset();
    mCurrentProcess.reset();
    mReference = entry->Copy();
    mCurrentEntry.reset();
    mName.clear();
    // Stands in until a refresh supplies values, so nothing of the previous application remains on
    // view.
    mVersion = QStringLiteral("Unavailable");
    mBuild = QStringLiteral("Unavailable");
    mIconKey.clear();
    mReadError.clear();
    if (!mReady) {
        return;
    }
    // Page 0 shows an application, page 1 a process.
    mInfoKind->setCurrentIndex(0);
    ToolbarInitialize();
    mAppName->setText(mReference->Title);
    mAppName->setToolTip(PlainText::ToolTip(mReference->Title));
    lblIdentifier()->setText(mReference->BundleIdentifier);
    lblLocation()->setText(mReference->BundlePath);
    lblLocation()->setToolTip(PlainText::ToolTip(mReference->BundlePath));
    lblVersion()->setText(mVersion);
    lblBuild()->setText(mBuild);
    lblMenuState()->clear();
    SetTitleText(mReference->Title);
    mIcon->SetBackdrop(MenuSymbols::PictureAsset(QStringLiteral("application-x-executable"), 48));
    RefreshState();
}

void ApplicationInfoWindow::ConfigureProcess(const ProcessRef& entry)
{
    if (!entry || mClosing) {
        return;
    }
    // A process whose application the catalogue knows is shown as that application. If the lookup
    // gives null, the process page is used.
    if (entry->Application) {
        if (EntryRef application = ApplicationCatalog::ApplicationForProcessInfo(entry->Application)) {
            Configure(application);
            return;
        }
    }
    mProcessMode = true;
    mProcessReference = entry->Copy();
    mCurrentProcess.reset();
    mReference.reset();
    mCurrentEntry.reset();
    mCanManage = false;
    mIconKey.clear();
    if (!mReady) {
        return;
    }
    mInfoKind->setCurrentIndex(1);
    ToolbarInitialize();
    RefreshProcessState();
}

void ApplicationInfoWindow::RefreshState()
{
    if (mProcessMode) {
        RefreshProcessState();
        LogShownState();
        return;
    }
    // mRefreshing turns away a nested call, which a control changed during the pass could cause
    // through its signals.
    if (!mReady || mClosing || mRefreshing || !mReference) {
        return;
    }
    if (mReference->IsSeparator || mReference->IsFolder || mReference->IsFile) {
        return;
    }
    mRefreshing = true;
    try {
        QString failure;
        RefreshApplicationPass(failure);
    } catch (const std::exception& error) {
        ShowUnavailable(QString::fromUtf8(error.what()));
    } catch (...) {
        // Cleared before passing the exception on, or every later application refresh would return
        // early.
        mRefreshing = false;
        throw;
    }
    mRefreshing = false;
    // Runs after the pass, when the labels hold the new texts that decide their heights.
    LayoutControls();
    UpdateActions();
    LogShownState();
}

void ApplicationInfoWindow::LogShownState()
{
    const QString state = mState->text();
    // Refreshes come every second, so a line is written only when the state text differs from the
    // last one logged. A new subject with the same state text adds no line.
    if (state != mLoggedState) {
        mLoggedState = state;
        InfoWindowLog::Write(windowTitle(), state);
    }
}
