/*
 * Builds the sample window's toolbar, keeps its buttons in step with the window's work, and routes
 * clicks to the window's request methods. ConfigureActions creates the items once and then hands
 * over to UpdateActions, which works out the enabled states afresh from the current flags on each
 * call. One item serves as both Sample and Cancel, and mContextCancel records which of the two it
 * shows. xToolbar_Action reads that same flag, so a click does what the caption says.
 */
#include "sampling/wndSampleActivity.h"

#include "catalog/ApplicationEntry.h"
#include "controls/toolbar/CrossToolbarBVK.h"
#include "controls/toolbar/CrossToolbarItemBVK.h"
#include "controls/toolbar/NSToolbarBVK.h"
#include "controls/toolbar/NSToolbarItemBVK.h"
#include "foundation/PlatformWords.h"
#include "processes/ProcessEntry.h"
#include "sampling/ApplicationDiagnostics.h"
#include "sampling/SampleReportImportController.h"
#include "statusmenu/MenuSymbols.h"

namespace {

constexpr double kSampleToolbarSymbolSize = 32;

std::shared_ptr<CrossToolbarItemBVK> SampleButton(const QString& identifier, const QString& caption, const char* symbol,
                                                  bool enabled)
{
    return std::make_shared<CrossToolbarItemBVK>(identifier, caption, QVariant(),
                                                 MenuSymbols::PictureAsset(QLatin1String(symbol),
                                                                           kSampleToolbarSymbolSize),
                                                 nullptr, CrossToolbarItemBVK::kPushButton, enabled, false);
}

// Shared by creation, update and click handling, because the item is found by this text and a
// differing copy would leave the button dead.
const QString kSampleContextItem = QStringLiteral("sample-context");

} // namespace

void wndSampleActivity::ConfigureActions()
{
    // A second call must not build the toolbar again, so the flag makes this method harmless to
    // repeat.
    if (mToolbarReady) {
        return;
    }
    CrossToolbarBVK::Items items;
    items.append(
        SampleButton(QStringLiteral("activity-monitor"), PlatformWords::SystemMonitor(), "chart.xyaxis.line", true));
    // The buttons that depend on window state start disabled, and the UpdateActions call at the
    // end enables those that apply.
    items.append(SampleButton(QStringLiteral("copy"), QStringLiteral("Copy"), "doc.on.doc", false));
    items.append(SampleButton(QStringLiteral("import"), QStringLiteral("Import"), "square.and.arrow.down", false));
    items.append(SampleButton(QStringLiteral("export"), QStringLiteral("Export"), "square.and.arrow.up", false));
    // The stretching space takes up the free width and so pushes the Sample button to the far end,
    // away from the others.
    items.append(std::make_shared<CrossToolbarItemBVK>(QString(), QString(), QVariant(), nullptr, nullptr,
                                                       CrossToolbarItemBVK::kFlexibleSpace, true, false));
    items.append(SampleButton(kSampleContextItem, QStringLiteral("Sample"), "waveform.path", false));
    mToolbar->CreateToolbar(nullptr, QStringLiteral("Vantrel:SampleActivity"), false, false, 1, 1, true, items);
    mToolbar->SetWindowToolbarStyleBVK(1);
    // Native items exist only when there is a native toolbar, and each is held by a weak pointer
    // that may have become null.
    if (mToolbar->xMacToolbar) {
        for (const QPointer<NSToolbarItemBVK>& item : std::as_const(mToolbar->xMacToolbar->xItems)) {
            if (item) {
                item->SetBordered(false);
            }
        }
    }
    // Must be set before UpdateActions, which returns at once while it is false.
    mToolbarReady = true;
    UpdateActions();
}

void wndSampleActivity::UpdateActions()
{
    if (!mReady || !mToolbarReady || mClosing) {
        return;
    }
    const bool ownBusy = OwnRunBusy();
    const bool importing = mImportJobID != 0;
    const bool fileWork = FileWork();
    // A start that was only requested already counts, so the user can cancel before the run is
    // under way.
    const bool cancelMode = ownBusy || importing || mStartRequested;
    // Caption and icon are replaced only when the mode flips. mContextConfigured forces the first
    // pass through, when mContextCancel has no shown state to be compared with.
    if (!mContextConfigured || cancelMode != mContextCancel) {
        mContextConfigured = true;
        mContextCancel = cancelMode;
        mToolbar->SetButtonCaption(kSampleContextItem,
                                   cancelMode ? QStringLiteral("Cancel") : QStringLiteral("Sample"));
        mToolbar->SetButtonIcon(kSampleContextItem,
                                MenuSymbols::PictureAsset(cancelMode ? QStringLiteral("stop")
                                                                     : QStringLiteral("waveform.path"),
                                                          kSampleToolbarSymbolSize));
    }
    const bool engineBusy = ApplicationDiagnostics::IsBusy();
    const bool importHeld = SampleReportImportController::IsBusy();
    if (cancelMode) {
        // Cancel goes grey once an import cancel was requested or the window's own run is already
        // stopping, so the same request is not made twice.
        mToolbar->SetButtonEnabled(kSampleContextItem, !fileWork && !mImportCancelRequested
                                                           && !(ownBusy && ApplicationDiagnostics::IsStopping()));
    } else {
        // Sampling needs a target, either an application or a process. The window's own run is
        // ruled out in this branch, so a busy engine here means a run that OwnRunBusy does not
        // count as its own.
        mToolbar->SetButtonEnabled(kSampleContextItem,
                                   (mEntry || mProcessEntry) && !engineBusy && !fileWork && !importHeld);
    }
    // Copy and export need a displayed report and wait until no run, import or file work of this
    // window could change or hold it.
    const bool reportCommands = !mDisplayedReport.isEmpty() && !fileWork && !mStartRequested && !importing && !ownBusy;
    mToolbar->SetButtonEnabled(QStringLiteral("copy"), reportCommands);
    mToolbar->SetButtonEnabled(QStringLiteral("export"), reportCommands);
    mToolbar->SetButtonEnabled(QStringLiteral("import"),
                               !engineBusy && !importing && !fileWork && !mStartRequested && !importHeld);
    mToolbar->SetButtonEnabled(QStringLiteral("activity-monitor"), !fileWork);
}

void wndSampleActivity::xToolbar_Action(const std::shared_ptr<CrossToolbarItemBVK>& item)
{
    if (!item) {
        return;
    }
    const QString& id = item->Identifier;
    if (id == kSampleContextItem) {
        // The mode last shown decides, not a fresh look at the work, so a click on Cancel never
        // starts a sample.
        if (mContextCancel) {
            RequestCancel();
        } else {
            RequestSample();
        }
    } else if (id == QLatin1String("activity-monitor")) {
        OpenActivityMonitor();
    } else if (id == QLatin1String("copy")) {
        CopyReport();
    } else if (id == QLatin1String("import")) {
        RequestImport();
    } else if (id == QLatin1String("export")) {
        RequestSave();
    }
}
