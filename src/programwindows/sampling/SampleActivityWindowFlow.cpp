/*
 * Takes a sample from request to result. A request stores a copy of its target in the pending
 * fields, sets mStartRequested and goes through the deferred BeginRequestedSample, which makes the
 * target current, starts the engine and records the job number in mOwnedJobID. RefreshState then
 * chooses one page, looking first at an import, then at a local error, then at whether the
 * engine's job belongs to this window. RequestCancel undoes whichever stage has been reached.
 */
#include "programwindows/sampling/SampleActivityWindow.h"

#include "catalog/ApplicationCatalogActions.h"
#include "catalog/ApplicationEntry.h"
#include "controls/PlainTextLabel.h"
#include "controls/text/TextAreaUndo.h"
#include "foundation/DeferredCalls.h"
#include "foundation/PlatformWords.h"
#include "processes/ProcessEntry.h"
#include "sampling/ApplicationDiagnostics.h"
#include "sampling/SampleReportImportController.h"

namespace AD = ApplicationDiagnostics;

// Leaves mEntry alone, so the present target stays current until the new one really starts. Before
// the window is ready the request is only stored, with mStartRequested left set.
void SampleActivityWindow::Configure(const std::shared_ptr<ApplicationEntry>& entry)
{
    if (!entry || mClosing) {
        return;
    }
    // A window whose own run is running keeps that run and its target.
    if (OwnRunBusy()) {
        RefreshState();
        return;
    }
    mPendingEntry = entry->Copy();
    // BeginRequestedSample prefers a pending process, so one left here would win over the
    // application just chosen.
    mPendingProcessEntry.reset();
    mStartRequested = true;
    if (mReady) {
        DeferredCalls::CallLater(this, QStringLiteral("BeginRequestedSample"), 1, [this] { BeginRequestedSample(); });
    }
}

void SampleActivityWindow::ConfigureProcess(const std::shared_ptr<ProcessEntry>& entry)
{
    if (!entry || mClosing) {
        return;
    }
    if (OwnRunBusy()) {
        RefreshState();
        return;
    }
    mPendingEntry.reset();
    mPendingProcessEntry = entry->Copy();
    mStartRequested = true;
    if (mReady) {
        DeferredCalls::CallLater(this, QStringLiteral("BeginRequestedSample"), 1, [this] { BeginRequestedSample(); });
    }
}

// Samples the current target again. A busy engine is not tested here but in BeginRequestedSample,
// which reports it as an error.
void SampleActivityWindow::RequestSample()
{
    if (mClosing || mImportJobID != 0 || mChoosingImport || mImportRequested || mStartRequested || mSaving
        || mSaveRequested) {
        return;
    }
    if (!mEntry && !mProcessEntry) {
        return;
    }
    mPendingEntry.reset();
    mPendingProcessEntry.reset();
    if (mProcessEntry) {
        mPendingProcessEntry = mProcessEntry->Copy();
    } else {
        mPendingEntry = mEntry->Copy();
    }
    mStartRequested = true;
    DeferredCalls::CallLater(this, QStringLiteral("BeginRequestedSample"), 1, [this] { BeginRequestedSample(); });
    UpdateActions();
}

void SampleActivityWindow::BeginRequestedSample()
{
    // The first call to get past these checks clears mStartRequested, so a second posted call ends
    // here instead of starting another run.
    if (!mStartRequested || !mReady || mClosing) {
        return;
    }
    // An export or import under way posts this again when it ends.
    if (mImportJobID != 0 || FileWork()) {
        return;
    }
    // The request stays set while a menu is open, so RequestCancel can still withdraw it between
    // tries.
    if (ApplicationCatalog::MenuIsTracking()) {
        DeferredCalls::CallLater(this, QStringLiteral("BeginRequestedSample"), 20, [this] { BeginRequestedSample(); });
        return;
    }
    // Cleared before the exits below, since UpdateActions shows Cancel for as long as this is set.
    mStartRequested = false;
    if (!mPendingEntry && !mPendingProcessEntry) {
        return;
    }
    // The target becomes current even if the engine proves busy, so that Sample can be used again
    // for it later.
    mEntry.reset();
    mProcessEntry.reset();
    if (mPendingProcessEntry) {
        mProcessEntry = mPendingProcessEntry->Copy();
    } else {
        mEntry = mPendingEntry->Copy();
    }
    mPendingEntry.reset();
    mPendingProcessEntry.reset();
    if (AD::IsBusy()) {
        if (OwnsJob()) {
            RefreshState();
            return;
        }
        mLocalError = QStringLiteral("Another activity sample is still stopping. Try Sample when it has finished.");
        mHasRendered = false;
        RefreshState();
        return;
    }
    mLocalError.clear();
    mImportedName.clear();
    mDisplayedReport.clear();
    mReport->SetText(QString());
    // The number tells whether a job came into being even when the start returns false. If it goes
    // from 7 to 8, the window takes job 8 and shows its outcome from the engine's state; if it
    // stays 7, the window owns no job and shows the start error.
    const quint64 before = AD::CurrentJobID();
    bool started = false;
    if (mProcessEntry) {
        started = AD::StartProcess(mProcessEntry->Copy());
    } else if (mEntry) {
        started = AD::Start(mEntry->Copy());
    }
    if (started || AD::CurrentJobID() != before) {
        mOwnedJobID = AD::CurrentJobID();
    } else {
        mOwnedJobID = 0;
        mLocalError = AD::LastStartError();
        if (mLocalError.isEmpty()) {
            mLocalError = QStringLiteral("The activity sample could not be started. Try again or open ")
                          + PlatformWords::SystemMonitor() + QLatin1Char('.');
        }
    }
    mHasRendered = false;
    RefreshState();
}

// Cancels one thing per call. With an import running and a start waiting behind it, only the
// import is canceled, and ApplyImportedReport then posts the start.
void SampleActivityWindow::RequestCancel()
{
    if (mClosing) {
        return;
    }
    if (mImportJobID != 0) {
        // mImportJobID stays set until ApplyImportedReport runs; this flag makes it drop the
        // result even if a report was read in time.
        mImportCancelRequested = true;
        SampleReportImportController::Cancel(mImportJobID);
        RefreshState();
        return;
    }
    if (mStartRequested) {
        DeferredCalls::Cancel(this, QStringLiteral("BeginRequestedSample"));
        mStartRequested = false;
        mPendingEntry.reset();
        mPendingProcessEntry.reset();
        mHasRendered = false;
        RefreshState();
        return;
    }
    if (OwnsJob()) {
        AD::Cancel(mOwnedJobID);
    }
    RefreshState();
}

void SampleActivityWindow::RefreshState()
{
    if (!mReady || mClosing) {
        return;
    }
    UpdateWindowIdentity();
    if (mImportJobID != 0) {
        mRunning->setText(mImportCancelRequested ? QStringLiteral("Canceling import…")
                                                 : QStringLiteral("Importing sample…"));
        ShowPage(kPageRunning);
    } else if (!mLocalError.isEmpty()) {
        mError->setText(mLocalError);
        ShowPage(kPageError);
    } else if (!OwnsJob()) {
        if (!mDisplayedReport.isEmpty()) {
            ShowPage(kPageReport);
        } else {
            mIdle->setText(
                QStringLiteral("Choose an application or process to sample its activity, or import a saved report."));
            ShowPage(kPageIdle);
        }
    } else if (!mHasRendered || mSeenRevision != AD::Revision()) {
        mSeenRevision = AD::Revision();
        mHasRendered = true;
        switch (AD::ProgressState()) {
        case AD::kRunning:
            if (AD::IsStopping()) {
                mRunning->setText(AD::StatusText().isEmpty() ? QStringLiteral("Stopping sample…") : AD::StatusText());
            } else {
                mRunning->setText(QStringLiteral("Sampling…"));
            }
            ShowPage(kPageRunning);
            break;
        case AD::kComplete:
            // Kept apart from the engine, because Copy and Export depend on this text and it is
            // shown when the window owns no job.
            mDisplayedReport = AD::ReportText();
            if (!mDisplayedReport.isEmpty()) {
                mReport->SetText(mDisplayedReport);
                ShowPage(kPageReport);
            } else {
                mError->setText(QStringLiteral("The activity sample did not contain a report. Try again or open ")
                                + PlatformWords::SystemMonitor() + QLatin1Char('.'));
                ShowPage(kPageError);
            }
            break;
        case AD::kFailed:
            mError->setText(AD::LastError().isEmpty()
                                ? QStringLiteral("This application could not be sampled. Open ")
                                      + PlatformWords::SystemMonitor() + QStringLiteral(" to investigate.")
                                : AD::LastError());
            ShowPage(kPageError);
            break;
        case AD::kCancelled:
            mIdle->setText(QStringLiteral("Sampling canceled."));
            ShowPage(kPageIdle);
            break;
        default:
            mIdle->setText(QStringLiteral("Ready to sample."));
            ShowPage(kPageIdle);
            break;
        }
    }
    // Runs even when the page was not redrawn, as the buttons also depend on flags that do not
    // change the engine's revision.
    UpdateActions();
}
