/*
 * Fills the process view of the Info window in one guarded pass. The stored reference is validated
 * and, when that succeeds, replaced by a fresh copy; the shown values are then taken from it, so
 * an ended process and a running one go through the same code. A failure replaces the state and
 * detail texts but does not undo values already written. Layout and actions are updated last, on
 * success and failure alike.
 */
#include "programwindows/info/ApplicationInfoWindow.h"

#include "controls/PlainTextLabel.h"
#include "controls/text/TextAreaUndo.h"
#include "core/DebugLog.h"
#include "foundation/DateTexts.h"
#include "foundation/PlainText.h"
#include "processes/ProcessCatalog.h"
#include "processes/ProcessEntry.h"
#include "programwindows/info/ApplicationInfoTexts.h"

#include <QDateTime>

#include <cmath>
#include <exception>

namespace {

const QString kProcessUnavailableDetail = QStringLiteral(
    "This process ended or its original identity can no longer be verified. Select its current row in Processes.");

} // namespace

void ApplicationInfoWindow::RefreshProcessState()
{
    // mRefreshing blocks a nested call while the values are being written.
    if (!mReady || mClosing || mRefreshing || !mProcessReference) {
        return;
    }
    mRefreshing = true;
    try {
        mCurrentProcess = ProcessCatalog::Validate(mProcessReference);
        // An ended or changed process keeps showing its last known values.
        if (mCurrentProcess) {
            mProcessReference = mCurrentProcess->Copy();
        }
        // Bound after the reference may have been replaced; taken earlier, it could refer to an
        // entry already let go.
        const ProcessEntry& shown = *mProcessReference;
        const QString name = shown.Name.isEmpty() ? QStringLiteral("Process ") + QString::number(shown.PID)
                                                  : shown.Name;
        mAppName->setText(name);
        mAppName->setToolTip(PlainText::ToolTip(name));
        SetTitleText(name);
        mState->setText(mCurrentProcess ? QStringLiteral("Running process") : QStringLiteral("Process unavailable"));
        lblNativePID()->setText(QString::number(shown.PID));
        // Both start as unavailable and are overwritten only from a readable entry; a start time
        // of zero or less keeps the word.
        lblNativeParent()->setText(QStringLiteral("Unavailable"));
        lblNativeStarted()->setText(QStringLiteral("Unavailable"));
        lblNativeUser()->setText(ProcessCatalog::UserText(&shown));
        if (shown.IsReadable) {
            lblNativeParent()->setText(QString::number(shown.ParentPID));
            if (shown.StartTime > 0) {
                // Seconds to whole milliseconds: 1700000000.25 becomes 1700000000250.
                const auto milliseconds = static_cast<qint64>(std::llround(shown.StartTime * 1000.0));
                lblNativeStarted()->setText(
                    DateTexts::NiceDate(QDateTime::fromMSecsSinceEpoch(milliseconds).toLocalTime(), false, true));
            }
        }
        const QString path = shown.ExecutablePath.isEmpty() ? QStringLiteral("Unavailable") : shown.ExecutablePath;
        // Rewritten only when it changes, so a selection in it survives.
        if (mExecutable->Text() != path) {
            mExecutable->SetText(path);
        }
        mExecutable->setToolTip(PlainText::ToolTip(shown.ExecutablePath));
        lblNativeDetail()->setText(shown.StatusText);
        // The entry's own status text takes precedence over the general sentence.
        if (!mCurrentProcess && shown.StatusText.isEmpty()) {
            lblNativeDetail()->setText(kProcessUnavailableDetail);
        }
        UpdateProcessIcon(shown);
        // Forgotten after a good pass, so the same failure is logged again if it returns.
        mProcessError.clear();
    } catch (const std::exception& error) {
        mCurrentProcess.reset();
        mState->setText(QStringLiteral("Information unavailable"));
        lblNativeDetail()->setText(QStringLiteral("The process information could not be updated."));
        const QString message = QString::fromUtf8(error.what());
        // Logged once while the same failure repeats at every tick.
        if (message != mProcessError) {
            DebugLogging::LogDebugLine(QStringLiteral("Vantrel unified process Info: ") + message);
        }
        mProcessError = message;
    }
    mRefreshing = false;
    LayoutControls();
    UpdateActions();
}
