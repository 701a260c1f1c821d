/*
 * Builds the toolbar, keeps its buttons in step with the window's state and passes clicks to the
 * matching request. One item serves as both Sample and Cancel: UpdateActions records its present
 * role in mContextCancel, and xToolbar_Action reads that field, so a click does what the caption
 * says.
 */
#include "programwindows/sampling/SampleActivityWindow.h"

#include "catalog/ApplicationEntry.h"
#include "controls/toolbar/ToolbarAppearance.h"
#include "controls/toolbar/ToolbarController.h"
#include "controls/toolbar/ToolbarItemSpec.h"
#include "foundation/PlatformWords.h"
#include "processes/ProcessEntry.h"
#include "sampling/ApplicationDiagnostics.h"
#include "sampling/SampleReportImportController.h"
#include "statusmenu/MenuSymbols.h"

namespace {

constexpr double kSampleToolbarSymbolSize = 32;

// The identifier is the key by which UpdateActions enables the button and xToolbar_Action
// recognizes it, so a renamed one must change in all three places.
std::shared_ptr<ToolbarItemSpec> SampleButton(const QString& identifier, const QString& caption, const char* symbol,
                                              bool enabled)
{
    return std::make_shared<ToolbarItemSpec>(identifier, caption, QVariant(),
                                             MenuSymbols::PictureAsset(QLatin1String(symbol), kSampleToolbarSymbolSize),
                                             nullptr, ToolbarItemSpec::kPushButton, enabled, false);
}

const QString kSampleContextItem = QStringLiteral("sample-context");

} // namespace

void SampleActivityWindow::ConfigureActions()
{
    if (mToolbarReady) {
        return;
    }
    ToolbarController::Items items;
    items.append(SampleButton(QStringLiteral("activity-monitor"), PlatformWords::SystemMonitor(),
                              "utilities-system-monitor", true));
    // This and the other buttons that depend on state start disabled; the UpdateActions call at
    // the end enables those that apply.
    items.append(SampleButton(QStringLiteral("copy"), QStringLiteral("Copy"), "edit-copy", false));
    items.append(SampleButton(QStringLiteral("import"), QStringLiteral("Import"), "document-import", false));
    items.append(SampleButton(QStringLiteral("export"), QStringLiteral("Export"), "document-export", false));
    items.append(std::make_shared<ToolbarItemSpec>(QString(), QString(), QVariant(), nullptr, nullptr,
                                                   ToolbarItemSpec::kFlexibleSpace, true, false));
    items.append(SampleButton(kSampleContextItem, QStringLiteral("Sample"), "view-statistics", false));
    mToolbar->CreateToolbar(nullptr, QStringLiteral("Vantrel:SampleActivity"), false, false, 1, 1, true, items);
    mToolbar->SetWindowToolbarStyle(1);
    ToolbarAppearance::Configure(mToolbar);
    // Must come before UpdateActions, which returns at once while this is false.
    mToolbarReady = true;
    UpdateActions();
}

void SampleActivityWindow::UpdateActions()
{
    if (!mReady || !mToolbarReady || mClosing) {
        return;
    }
    const bool ownBusy = OwnRunBusy();
    const bool importing = mImportJobID != 0;
    const bool fileWork = FileWork();
    // A start that is requested but not yet begun counts too, so it can be withdrawn while it
    // waits.
    const bool cancelMode = ownBusy || importing || mStartRequested;
    // Caption and icon are replaced only when the role changes. mContextConfigured forces the
    // first pass, when mContextCancel may already equal the wanted value.
    if (!mContextConfigured || cancelMode != mContextCancel) {
        mContextConfigured = true;
        mContextCancel = cancelMode;
        mToolbar->SetButtonCaption(kSampleContextItem,
                                   cancelMode ? QStringLiteral("Cancel") : QStringLiteral("Sample"));
        mToolbar->SetButtonIcon(kSampleContextItem,
                                MenuSymbols::PictureAsset(cancelMode ? QStringLiteral("media-playback-stop")
                                                                     : QStringLiteral("view-statistics"),
                                                          kSampleToolbarSymbolSize));
    }
    const bool engineBusy = ApplicationDiagnostics::IsBusy();
    const bool importHeld = SampleReportImportController::IsBusy();
    if (cancelMode) {
        // Disabled once a cancel is on its way, for an import until its result is applied and for
        // a run while the engine is stopping.
        mToolbar->SetButtonEnabled(kSampleContextItem, !fileWork && !mImportCancelRequested
                                                           && !(ownBusy && ApplicationDiagnostics::IsStopping()));
    } else {
        // The engine is shared, so a run that is not this window's also holds Sample back.
        mToolbar->SetButtonEnabled(kSampleContextItem,
                                   (mEntry || mProcessEntry) && !engineBusy && !fileWork && !importHeld);
    }
    // Looks at this window's own run, not at the engine as a whole. While a run that is not its
    // own is going, a window with a report keeps Copy and Export but has Sample and Import
    // disabled.
    const bool reportCommands = !mDisplayedReport.isEmpty() && !fileWork && !mStartRequested && !importing && !ownBusy;
    mToolbar->SetButtonEnabled(QStringLiteral("copy"), reportCommands);
    mToolbar->SetButtonEnabled(QStringLiteral("export"), reportCommands);
    mToolbar->SetButtonEnabled(QStringLiteral("import"),
                               !engineBusy && !importing && !fileWork && !mStartRequested && !importHeld);
    mToolbar->SetButtonEnabled(QStringLiteral("activity-monitor"), !fileWork);
}

void SampleActivityWindow::xToolbar_Action(const std::shared_ptr<ToolbarItemSpec>& item)
{
    if (!item) {
        return;
    }
    const QString& id = item->Identifier;
    if (id == kSampleContextItem) {
        // Follows the role last drawn rather than working it out again. If the state has moved on
        // since, the request's own checks decide: RequestCancel with nothing to cancel only
        // refreshes.
        if (mContextCancel) {
            RequestCancel();
        } else {
            RequestSample();
        }
    } else if (id == QLatin1String("activity-monitor")) {
        OpenSystemMonitor();
    } else if (id == QLatin1String("copy")) {
        CopyReport();
    } else if (id == QLatin1String("import")) {
        RequestImport();
    } else if (id == QLatin1String("export")) {
        RequestSave();
    }
}
