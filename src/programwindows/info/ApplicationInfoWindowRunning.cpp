/*
 * Collects what the application view shows about its bundle, its running instance and its icon.
 * ReadBundleMetadata checks that the recorded path still holds the same application and fills
 * mName, mVersion and mBuild, turning to the package lookup for what the entry lacks;
 * PackageAnswered repeats that read once the answer is there. FindRunningEntry picks one live
 * instance and has EntryForNative turn it into an entry based on mReference. Both icon methods
 * compare a key with mIconKey, so a picture is rebuilt only when its key changes.
 */
#include "programwindows/info/ApplicationInfoWindow.h"

#include "catalog/ApplicationCatalog.h"
#include "catalog/ApplicationCatalogActions.h"
#include "catalog/ApplicationEntry.h"
#include "controls/Canvas.h"
#include "controls/PlainTextLabel.h"
#include "core/DebugLog.h"
#include "foundation/DualPicture.h"
#include "foundation/TextValues.h"
#include "platform/BundleInspector.h"
#include "platform/FileTypeIcons.h"
#include "platform/PackageVersions.h"
#include "platform/RunningApplication.h"
#include "platform/Workspace.h"
#include "processes/ProcessEntry.h"
#include "programwindows/info/PackageVersionLookup.h"
#include "statusmenu/MenuSymbols.h"

#include <QFileInfo>

#include <exception>

namespace {

constexpr int kInfoIconSize = 48;

// The icon as a pair of 48 and 96 pixels; null when it gives no image.
std::shared_ptr<DualPicture> InfoIconPicture(const QIcon& icon)
{
    if (icon.isNull()) {
        return nullptr;
    }
    // A ratio of 1.0 keeps both requests in plain pixels, whatever the scale of the screen.
    const QImage normal = icon.pixmap(QSize(kInfoIconSize, kInfoIconSize), 1.0).toImage();
    const QImage retina = icon.pixmap(QSize(kInfoIconSize * 2, kInfoIconSize * 2), 1.0).toImage();
    if (normal.isNull() || retina.isNull()) {
        return nullptr;
    }
    return std::make_shared<DualPicture>(normal, retina);
}

} // namespace

// Rejects the bundle when it has no metadata, no identifier or another identifier than the one
// recorded; each of these marks mReference missing. mName is left alone then, and
// RefreshApplicationPass clears it.
void ApplicationInfoWindow::ReadBundleMetadata(const QString& bundle)
{
    const auto fail = [this] {
        mReference->IsMissing = true;
        mVersion = QStringLiteral("Unavailable");
        mBuild = QStringLiteral("Unavailable");
    };
    const std::optional<Platform::BundleInfo> metadata = ApplicationCatalog::ReadBundleMetadata(bundle);
    if (!metadata) {
        fail();
        return;
    }
    const QString identifier = metadata->Identifier;
    if (identifier.isEmpty()) {
        fail();
        return;
    }
    if (!mReference->BundleIdentifier.isEmpty()) {
        if (!TextValues::SameText(mReference->BundleIdentifier, identifier)) {
            // The place now holds another application.
            fail();
            return;
        }
    } else {
        mReference->BundleIdentifier = identifier;
    }
    if (!metadata->Name.isEmpty()) {
        mName = metadata->Name;
    } else {
        // Without a name the file name serves, less its suffix: with .desktop as the suffix,
        // editor.desktop becomes editor.
        mName = QFileInfo(bundle).fileName();
        const QString suffix = Platform::Bundles().BundleSuffix();
        if (!suffix.isEmpty() && mName.endsWith(suffix, Qt::CaseInsensitive)) {
            mName.chop(suffix.size());
        }
    }
    mVersion = metadata->Version;
    mBuild.clear(); // the package's revision, below
    FillVersionFromPackage(bundle);
    // The wording is put in after the package was consulted, because FillVersionFromPackage tells
    // a lacking version by its being empty.
    if (mVersion.isEmpty()) {
        mVersion = QStringLiteral("Not specified");
    }
    if (mBuild.isEmpty()) {
        mBuild = QStringLiteral("Not specified");
    }
}

void ApplicationInfoWindow::FillVersionFromPackage(const QString& bundle)
{
    // Few desktop entries carry a version, and none a build: the package
    // that installed the entry or its program has them. It is asked once per
    // application, on a worker; the rows fill when it answers.
    if (!mVersion.isEmpty() && !mBuild.isEmpty()) {
        return;
    }
    if (!mPackageLookup) {
        mPackageLookup = new PackageVersionLookup(this);
        connect(mPackageLookup, &PackageVersionLookup::Answered, this, [this] { PackageAnswered(); });
    }
    if (mPackageLookup->Subject() != bundle) {
        mPackageLookup->Request(bundle, {bundle, Platform::Bundles().Inspect(bundle).Executable});
    }
    const std::optional<Platform::PackageVersion> package = mPackageLookup->Answer();
    // No answer yet, or no owning package found: the caller then shows Not specified for what is
    // empty.
    if (!package || !package->Found()) {
        return;
    }
    // A version the entry gives wins; a build counts only with the
    // package's own version beside it.
    if (mVersion.isEmpty()) {
        // Both are taken together. An entry giving 2.1 itself gets no build from the package, even
        // if that lists 2.1 with build 4.
        mVersion = package->Version;
        mBuild = package->Build;
    }
}

void ApplicationInfoWindow::PackageAnswered()
{
    // The answer comes later, when the window may be closing, showing a process or have lost its
    // application, and the lookup may be on another subject.
    if (mClosing || mProcessMode || !mReference || mReference->IsMissing
        || mPackageLookup->Subject() != mReference->BundlePath) {
        return;
    }
    // Reads the entry afresh; the lookup's subject now equals the bundle, so this takes the stored
    // answer and starts no second request.
    ReadBundleMetadata(mReference->BundlePath);
    lblVersion()->setText(mVersion);
    lblBuild()->setText(mBuild);
}

ApplicationInfoWindow::EntryRef ApplicationInfoWindow::FindRunningEntry()
{
    if (!mReference || mReference->BundleIdentifier.isEmpty()) {
        return nullptr;
    }
    // The instance followed so far stays while it passes the check.
    if (mCurrentEntry) {
        // The entry is rebuilt even for the same instance, so its active and hidden flags are
        // current.
        if (const RunningRef live = VerifiedRunning(mCurrentEntry)) {
            return EntryForNative(live);
        }
    }
    QList<Platform::Workspace::RunningApplicationRef> applications;
    QString error;
    if (!Platform::TheWorkspace().RunningApplications(applications, error)) {
        return nullptr;
    }
    EntryRef best;
    for (const RunningRef& application : std::as_const(applications)) {
        if (!application || application->IsTerminated()
            || !TextValues::SameText(application->BundleIdentifier(), mReference->BundleIdentifier)) {
            continue;
        }
        const QString file = FileForNative(application);
        // A copy of the application elsewhere is not the one shown.
        if (file.isEmpty() || file != mReference->BundlePath) {
            continue;
        }
        const EntryRef candidate = EntryForNative(application);
        if (!candidate) {
            continue;
        }
        // An active instance beats an inactive one; among inactive ones the lowest process ID
        // wins. Inactive 900, inactive 400, active 700 and inactive 300, met in that order, give
        // 900, then 400, then 700, which stays.
        if (!best || candidate->IsActive || (!best->IsActive && candidate->ProcessID < best->ProcessID)) {
            best = candidate;
        }
        // The very instance the window was opened for wins over all others.
        if (candidate->ProcessID == mReference->ProcessID && candidate->LaunchToken == mReference->LaunchToken) {
            // The launch token is compared as well, since a process ID can be used again after its
            // process ends.
            return candidate;
        }
    }
    return best;
}

ApplicationInfoWindow::EntryRef ApplicationInfoWindow::EntryForNative(const RunningRef& application)
{
    if (!application || !mReference || application->IsTerminated()) {
        return nullptr;
    }
    EntryRef entry = mReference->Copy();
    entry->NativeApplication = application;
    entry->ProcessID = application->ProcessIdentifier();
    if (entry->ProcessID < 1) {
        return nullptr;
    }
    entry->LaunchToken = ApplicationCatalog::LaunchTokenFor(application);
    entry->IsRunning = true;
    entry->IsActive = application->IsActive();
    entry->IsHidden = application->IsHidden();
    entry->Icon = application->Icon();
    entry->BundleIdentifier = application->BundleIdentifier();
    return entry;
}

ApplicationInfoWindow::RunningRef ApplicationInfoWindow::VerifiedRunning(const EntryRef& entry)
{
    // Checked every second: the user's last action keeps its sentence in the
    // catalogue, and a check that keeps failing the same way is logged once.
    QString reason;
    const RunningRef live = ApplicationCatalog::ValidateRunningReason(entry, reason);
    if (!live && reason != mVerifyError) {
        DebugLogging::LogDebugLine(QStringLiteral("Vantrel: ") + reason);
    }
    // Cleared by a successful check, so a failure that comes back is logged anew.
    mVerifyError = live ? QString() : reason;
    return live;
}

QString ApplicationInfoWindow::FileForNative(const RunningRef& application)
{
    if (!application) {
        return QString();
    }
    const QString path = application->BundlePath();
    if (path.isEmpty() || !QFileInfo::exists(path)) {
        return QString();
    }
    // Links are resolved so the result can be compared with the recorded bundle path; if that
    // yields nothing, the path is used as given.
    const QString resolved = QFileInfo(path).canonicalFilePath();
    return resolved.isEmpty() ? path : resolved;
}

void ApplicationInfoWindow::UpdateIcon(const QString& bundle)
{
    // The key names what the picture depends on, for example
    // /apps/editor:readable:412:token:native-icon. It changes when the bundle becomes unreadable,
    // another instance is followed or a native icon appears.
    QString key = mReference ? mReference->BundlePath : QStringLiteral("unavailable");
    if (!bundle.isEmpty()) {
        key = bundle + QStringLiteral(":readable");
    } else {
        key += QStringLiteral(":unreadable");
    }
    if (mCurrentEntry) {
        key += QLatin1Char(':') + QString::number(mCurrentEntry->ProcessID) + QLatin1Char(':')
               + mCurrentEntry->LaunchToken;
        if (!mCurrentEntry->Icon.isNull()) {
            key += QStringLiteral(":native-icon");
        }
    }
    if (TextValues::SameText(key, mIconKey)) {
        return;
    }
    std::shared_ptr<DualPicture> picture;
    try {
        QIcon source;
        if (mCurrentEntry && !mCurrentEntry->Icon.isNull()) {
            source = mCurrentEntry->Icon;
        } else if (!bundle.isEmpty()) {
            source = Platform::TheWorkspace().IconForFile(bundle);
        }
        picture = InfoIconPicture(source);
    } catch (const std::exception& error) {
        DebugLogging::LogDebugLine(QStringLiteral("Vantrel application icon: ") + QString::fromUtf8(error.what()));
        picture.reset();
    }
    if (!picture) {
        picture = MenuSymbols::PictureAsset(QStringLiteral("application-x-executable"), kInfoIconSize);
    }
    mIcon->SetBackdrop(picture);
    // An empty key, stored when not even the generic picture was found, makes the next pass try
    // again.
    mIconKey = picture ? key : QString();
}

void ApplicationInfoWindow::UpdateProcessIcon(const ProcessEntry& entry)
{
    // The start token sets apart two processes that had the same ID in turn.
    const QString key = QString::number(entry.PID) + QLatin1Char(':') + entry.StartToken;
    if (key == mIconKey) {
        return;
    }
    QIcon source = entry.Icon;
    if (source.isNull() && Platform::ServiceSlot<Platform::FileTypeIcons>::IsInstalled()) {
        source = Platform::TypeIcons().DocumentIcon();
    }
    std::shared_ptr<DualPicture> picture = InfoIconPicture(source);
    if (!picture) {
        picture = MenuSymbols::PictureAsset(QStringLiteral("text-x-generic"), kInfoIconSize);
    }
    mIcon->SetBackdrop(picture);
    // Kept even when no picture was found, so this process is not tried again until the key
    // changes.
    mIconKey = key;
}
