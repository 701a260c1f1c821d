/*
 * Brings the application view up to date from the recorded reference. A pass first settles whether
 * the bundle is still in place and reads its metadata, then looks for a running instance, and
 * after that writes the remaining labels and the icon from the collected members. ShowStopped
 * covers the stopped and missing cases inside a pass, while ShowUnavailable sets the state and
 * stopped texts for a failure of the view as a whole. Both the pass and ShowUnavailable keep the
 * last failure in mReadError.
 */
#include "programwindows/info/ApplicationInfoWindow.h"

#include "catalog/ApplicationCatalog.h"
#include "catalog/ApplicationEntry.h"
#include "controls/PagePanel.h"
#include "controls/PlainTextLabel.h"
#include "core/DebugLog.h"
#include "foundation/PlainText.h"
#include "foundation/TextValues.h"
#include "platform/ProcessTable.h"
#include "platform/RunningApplication.h"
#include "programwindows/info/ApplicationInfoTexts.h"

#include <exception>

// One pass of the application view. What the bundle phase cannot learn marks
// the application missing and is logged once while it repeats; anything that
// fails later passes to RefreshState, which shows the view as unavailable.
void ApplicationInfoWindow::RefreshApplicationPass(QString& failure)
{
    // Stays empty unless the recorded place is confirmed, which UpdateIcon later takes as
    // unreadable.
    QString bundle;
    try {
        const QString resolved = ApplicationCatalog::ResolveInfoFile(mReference->Copy());
        // Only the application at the recorded path counts, not one that was
        // moved and found again.
        const bool counts = !resolved.isEmpty() && resolved == mReference->BundlePath;
        // Set before the metadata is read, because ReadBundleMetadata may itself mark the
        // application missing and must not be overruled.
        mReference->IsMissing = !counts;
        if (counts) {
            bundle = resolved;
            ReadBundleMetadata(bundle);
        }
    } catch (const std::exception& error) {
        failure = QString::fromUtf8(error.what());
        mReference->IsMissing = true;
        bundle.clear();
    }
    // Reached after a failed lookup, rejected metadata or an exception. With mName empty the title
    // falls back to the reference's own.
    if (mReference->IsMissing) {
        bundle.clear();
        mName.clear();
        mVersion = QStringLiteral("Unavailable");
        mBuild = QStringLiteral("Unavailable");
    }

    // Runs after the metadata phase, which may have just supplied the identifier; without one
    // FindRunningEntry returns null.
    mCurrentEntry = FindRunningEntry();
    mCanManage = false;
    if (mCurrentEntry) {
        mCanManage = VerifiedRunning(mCurrentEntry) != nullptr;
        const ApplicationInfoTexts::PresentationTexts texts =
            ApplicationInfoTexts::TextsFor(ApplicationInfoTexts::Presentation::Running, mCurrentEntry->IsActive,
                                           mCurrentEntry->IsHidden);
        mState->setText(texts.State);
        lblPID()->setText(QString::number(mCurrentEntry->ProcessID));
        lblArchitecture()->setText(ApplicationInfoTexts::ArchitectureText(
            Platform::Processes().ExecutableArchitecture(static_cast<qint32>(mCurrentEntry->ProcessID))));
        // Left empty when the entry has no native application, and OpenedText receives it that
        // way.
        std::optional<double> launched;
        if (mCurrentEntry->NativeApplication) {
            launched = mCurrentEntry->NativeApplication->LaunchDate();
        }
        lblOpened()->setText(ApplicationInfoTexts::OpenedText(launched));
        lblProcessState()->setText(
            ApplicationInfoTexts::ProcessStateText(mCurrentEntry->IsActive, mCurrentEntry->IsHidden));
        mProcessState->setCurrentIndex(0);
    } else {
        ShowStopped(mReference->IsMissing);
    }

    const QString name = mName.isEmpty() ? mReference->Title : mName;
    mAppName->setText(name);
    mAppName->setToolTip(PlainText::ToolTip(name));
    SetTitleText(name);
    lblVersion()->setText(mVersion);
    lblBuild()->setText(mBuild);
    lblIdentifier()->setText(mReference->BundleIdentifier.isEmpty() ? QStringLiteral("Unavailable")
                                                                    : mReference->BundleIdentifier);
    lblLocation()->setText(mReference->BundlePath);
    lblLocation()->setToolTip(PlainText::ToolTip(mReference->BundlePath));
    lblMenuState()->setText(
        ApplicationInfoTexts::MenuLine(mCurrentEntry != nullptr, mReference->IsPinned, mReference->IsExcluded));

    // The icon depends on both bundle and mCurrentEntry, so it comes after the two are settled.
    UpdateIcon(bundle);

    if (!failure.isEmpty() && !TextValues::SameText(failure, mReadError)) {
        DebugLogging::LogDebugLine(QStringLiteral("Vantrel application metadata: ") + failure);
    }
    // Also stored when empty: one good pass lets the same failure be logged again.
    mReadError = failure;
}

void ApplicationInfoWindow::ShowStopped(bool missing)
{
    const ApplicationInfoTexts::PresentationTexts texts =
        ApplicationInfoTexts::TextsFor(missing ? ApplicationInfoTexts::Presentation::Missing
                                               : ApplicationInfoTexts::Presentation::NotRunning,
                                       false, false);
    mState->setText(texts.State);
    lblStoppedTitle()->setText(texts.StoppedTitle);
    lblStoppedDetail()->setText(texts.StoppedDetail);
    // Index 1 pairs with the stopped texts, 0 with the values of a running process.
    mProcessState->setCurrentIndex(1);
}

void ApplicationInfoWindow::ShowUnavailable(const QString& message)
{
    // Nothing stays manageable or current after a failure, even if the previous pass had found a
    // running instance.
    mCanManage = false;
    mCurrentEntry.reset();
    const ApplicationInfoTexts::PresentationTexts texts =
        ApplicationInfoTexts::TextsFor(ApplicationInfoTexts::Presentation::Unavailable, false, false);
    mState->setText(texts.State);
    lblStoppedTitle()->setText(texts.StoppedTitle);
    lblStoppedDetail()->setText(texts.StoppedDetail);
    mProcessState->setCurrentIndex(1);
    // A failure that repeats at every tick is logged once, until it changes.
    if (!TextValues::SameText(message, mReadError)) {
        DebugLogging::LogDebugLine(QStringLiteral("Vantrel application info: ") + message);
    }
    mReadError = message;
}
