/*
 * Brings a saved report into the window in deferred steps. RequestImport raises a flag and posts
 * ChooseImport, which shows the file dialog and starts the reader; ReceiveImportedReport stores
 * the reader's result, and ApplyImportedReport puts it on show. The steps test the window's state
 * again because it can change between them, and a sample requested meanwhile takes precedence over
 * the import.
 */
#include "programwindows/sampling/SampleActivityWindow.h"

#include "catalog/ApplicationCatalogActions.h"
#include "catalog/ApplicationEntry.h"
#include "controls/text/TextAreaUndo.h"
#include "files/FileDialogOptions.h"
#include "files/FileItemDialogs.h"
#include "foundation/DeferredCalls.h"
#include "processes/ProcessEntry.h"
#include "sampling/ApplicationDiagnostics.h"
#include "sampling/SampleReportImportController.h"

#include <exception>

void SampleActivityWindow::RequestImport()
{
    if (mClosing || mSaving || mSaveRequested || mChoosingImport || mImportRequested || mStartRequested
        || mImportJobID != 0 || ApplicationDiagnostics::IsBusy() || SampleReportImportController::IsBusy()) {
        return;
    }
    // Set before the deferred call, so further import or sample clicks are turned away until the
    // dialog has been dealt with.
    mImportRequested = true;
    DeferredCalls::CallLater(this, QStringLiteral("ChooseImport"), 1, [this] { ChooseImport(); });
    UpdateActions();
}

void SampleActivityWindow::ChooseImport()
{
    if (mClosing || !mImportRequested) {
        return;
    }
    if (ApplicationCatalog::MenuIsTracking()) {
        DeferredCalls::CallLater(this, QStringLiteral("ChooseImport"), 20, [this] { ChooseImport(); });
        return;
    }
    if (mSaving || mSaveRequested || mStartRequested || mImportJobID != 0 || ApplicationDiagnostics::IsBusy()
        || SampleReportImportController::IsBusy()) {
        mImportRequested = false;
        UpdateActions();
        // BeginRequestedSample may already have run and given way to this import, so the start is
        // posted again.
        if (mStartRequested) {
            DeferredCalls::CallLater(this, QStringLiteral("BeginRequestedSample"), 1,
                                     [this] { BeginRequestedSample(); });
        }
        return;
    }
    mChoosingImport = true;
    UpdateActions();
    try {
        FileDialogOptions options;
        options.AllowFileSelection = true;
        options.AllowFolderSelection = false;
        options.AllowMultipleSelection = false;
        options.AllowOpeningPackages = false;
        options.ResolveAliases = true;
        options.ShowInvisibleFiles = false;
        options.FilterExtensions.append(
            FileType{QStringLiteral("All Files"), QStringLiteral(".*"), QStringLiteral("public.item")});
        options.Title = QStringLiteral("Import Sample Report");
        options.Prompt = QStringLiteral("Import");
        const QList<QFileInfo> chosen = FileItems::GetOpenMasterDialog(options);
        // Tested after the dialog closes: a sample requested while it was open wins, and the
        // chosen file is then not read.
        if (chosen.size() == 1 && !mClosing && !mStartRequested && !ApplicationDiagnostics::IsBusy()) {
            mImportJobID = SampleReportImportController::Start(this, chosen.first().absoluteFilePath());
            // A cancel meant for an earlier import must not discard this one.
            mImportCancelRequested = false;
            if (mImportJobID == 0) {
                mLocalError = SampleReportImportController::LastError();
                if (mLocalError.isEmpty()) {
                    mLocalError = QStringLiteral("The sample report reader could not start.");
                }
            }
        }
    } catch (const std::exception& error) {
        mLocalError = QStringLiteral("The sample report chooser could not open. ") + QString::fromUtf8(error.what());
    }
    mChoosingImport = false;
    mImportRequested = false;
    RefreshState();
    // With an import now running the start has to wait, and ApplyImportedReport posts it.
    if (mStartRequested && mImportJobID == 0 && !mClosing) {
        DeferredCalls::CallLater(this, QStringLiteral("BeginRequestedSample"), 1, [this] { BeginRequestedSample(); });
    }
}

void SampleActivityWindow::ReceiveImportedReport(quint64 jobID, const QVariantMap& result)
{
    // Zero is refused by itself because mImportJobID is also zero when no import runs, and the two
    // would match. A result from an earlier job fails the last test.
    if (mClosing || jobID == 0 || jobID != mImportJobID) {
        return;
    }
    mPendingImport = result;
    mHasPendingImport = true;
    DeferredCalls::Cancel(this, QStringLiteral("ApplyImportedReport"));
    DeferredCalls::CallLater(this, QStringLiteral("ApplyImportedReport"), 1, [this] { ApplyImportedReport(); });
}

void SampleActivityWindow::ApplyImportedReport()
{
    if (mClosing || mImportJobID == 0 || !mHasPendingImport) {
        return;
    }
    if (ApplicationCatalog::MenuIsTracking()) {
        DeferredCalls::CallLater(this, QStringLiteral("ApplyImportedReport"), 20, [this] { ApplyImportedReport(); });
        return;
    }
    const QVariantMap result = mPendingImport;
    mPendingImport.clear();
    mHasPendingImport = false;
    // Until here the window counts as importing, even while an open menu delays this step.
    mImportJobID = 0;
    const bool cancelled = mImportCancelRequested || result.value(QStringLiteral("cancelled")).toBool();
    mImportCancelRequested = false;
    // The import replaced the page on show. Without this, a window whose own job has an unchanged
    // revision would stay on the import message.
    mHasRendered = false;
    // The new sample would replace the report at once, so the result is dropped, along with any
    // failure it holds.
    if (mStartRequested) {
        DeferredCalls::CallLater(this, QStringLiteral("BeginRequestedSample"), 1, [this] { BeginRequestedSample(); });
    } else if (!cancelled) {
        const QString failure = result.value(QStringLiteral("failure")).toString();
        const QString data = result.value(QStringLiteral("reportData")).toString();
        if (!failure.isEmpty()) {
            mLocalError = failure;
        } else if (data.isEmpty()) {
            mLocalError = QStringLiteral("The selected sample report is empty.");
        } else {
            mLocalError.clear();
            // The imported text belongs to no engine job. Giving up ownership makes RefreshState
            // show mDisplayedReport, and with both targets cleared UpdateActions disables Sample,
            // as there is nothing to sample again.
            mOwnedJobID = 0;
            mEntry.reset();
            mProcessEntry.reset();
            mImportedName = result.value(QStringLiteral("reportName")).toString();
            mDisplayedReport = data;
            mReport->SetText(mDisplayedReport);
        }
    }
    RefreshState();
}
