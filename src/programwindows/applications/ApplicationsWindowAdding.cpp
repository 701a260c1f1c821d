/*
 * Collects things to pin from the Add menu, the choosers and drag and drop, and hands them to the
 * catalogue. The request methods only set flags and schedule the real work, so a menu or dialog
 * opens after the calling event has returned. Files, folders and applications all become paths in
 * mPendingPaths, which ProcessPendingPins empties in one batch; a separator goes to the catalogue
 * directly. mAddMenuRequested, mChooseRequested and mChoosing together admit one menu or chooser
 * at a time, and pinning waits until all three are clear. Once mClosing is set, the request, show
 * and pin steps return early.
 */
#include "programwindows/applications/ApplicationsWindow.h"

#include "catalog/ApplicationCatalog.h"
#include "controls/ExtensionMenu.h"
#include "core/DebugLog.h"
#include "files/FileDialogOptions.h"
#include "files/FileItemDialogs.h"
#include "foundation/DeferredCalls.h"
#include "foundation/DualPicture.h"
#include "foundation/RuntimeException.h"
#include "platform/BundleInspector.h"
#include "programwindows/applications/ApplicationChooser.h"
#include "programwindows/applications/ApplicationsItemRules.h"
#include "statusmenu/StatusMenuItem.h"
#include "windows/WindowHelpers.h"

#include <QCursor>
#include <QMenu>
#include <QMimeData>
#include <QPointer>
#include <QUrl>

namespace {

// Names for the deferred calls. A method that has to wait reschedules itself under the same name
// its first call used.
const QString kChooseApplications = QStringLiteral("ChooseApplications");
const QString kShowAddMenu = QStringLiteral("ShowAddMenu");
const QString kAddMenuSeparator = QStringLiteral("AddMenuSeparator");
const QString kProcessPendingPins = QStringLiteral("ProcessPendingPins");
// The property that marks a "Running Apps" item with its entry's index.
const char* const kRunningIndexProperty = "RunningIndex";

// Outside text as a menu caption: "&" is no mnemonic.
QString AddMenuCaption(const QString& text)
{
    // "R&D" becomes "R&&D", which Qt draws as "R&D"; left single, the "&" would vanish and
    // underline the D.
    return QString(text).replace(QLatin1Char('&'), QStringLiteral("&&"));
}

} // namespace

void ApplicationsWindow::RequestAddMenu()
{
    // The first request wins; later ones are dropped, not queued, until the menu or chooser is
    // finished.
    if (mClosing || mChoosing || mChooseRequested || mAddMenuRequested) {
        return;
    }
    mAddMenuRequested = true;
    DeferredCalls::CallLater(this, kShowAddMenu, 1, [this] { ShowAddMenu(); });
}

void ApplicationsWindow::ShowAddMenu()
{
    if (mClosing || !mAddMenuRequested) {
        return;
    }
    // While the status menu is open this polls again after 20. mAddMenuRequested stays set
    // meanwhile, so no chooser can be requested in between and pending pins keep waiting.
    if (StatusMenuIsOpen()) {
        DeferredCalls::CallLater(this, kShowAddMenu, 20, [this] { ShowAddMenu(); });
        return;
    }
    // Cleared before the next check, so a request given up there does not block later ones.
    mAddMenuRequested = false;
    if (mChoosing || mChooseRequested) {
        return;
    }
    // Stays set while exec runs its own event loop: requests arriving then are refused, and
    // ProcessPendingPins puts itself off.
    mChoosing = true;
    // The window can be destroyed while the menu is up. The pointer turns null then, so it is
    // checked before any member is touched after exec.
    QPointer<ApplicationsWindow> self(this);
    ApplicationEntryRef chosenEntry;
    QString chosenCommand;
    QString failure;
    try {
        ApplicationEntryList running;
        QMenu root(this);
        root.addAction(QStringLiteral("Choose Applications\u2026"))->setData(QStringLiteral("choose-applications"));
        root.addAction(QStringLiteral("Choose Files\u2026"))->setData(QStringLiteral("choose-files"));
        root.addAction(QStringLiteral("Choose Folder\u2026"))->setData(QStringLiteral("choose-folder"));
        root.addAction(QStringLiteral("Add Separator"))->setData(QStringLiteral("separator"));
        root.addSeparator();
        auto* apps = new QMenu(QStringLiteral("Running Apps"), &root);
        for (const ApplicationEntryRef& entry : ApplicationCatalog::Snapshot(false)) {
            if (!entry || !entry->IsRunning || entry->IsPinned || entry->IsExcluded || entry->IsSeparator
                || entry->IsFolder || entry->IsFile) {
                continue;
            }
            QAction* item = apps->addAction(AddMenuCaption(entry->Title));
            // The index counts the entries kept in running, not those in the snapshot, so it is
            // taken just before the append. If only the second and fourth entries pass the filter,
            // their items get 0 and 1.
            item->setProperty(kRunningIndexProperty, static_cast<int>(running.size()));
            running.append(entry->Copy());
            if (const std::shared_ptr<DualPicture> icon = IconForEntry(entry, 16); icon && !icon->Pic2x.isNull()) {
                ExtensionMenu::Icon(item, icon.get());
            }
        }
        QAction* appsItem = root.addMenu(apps);
        appsItem->setEnabled(!running.isEmpty());

        QAction* chosen = nullptr;
        // A pick in the submenu may be reported by both menus; each report stores the same action,
        // so the repeat changes nothing.
        const auto record = [&chosen](QAction* action) { chosen = action; };
        connect(&root, &QMenu::triggered, &root, record);
        connect(apps, &QMenu::triggered, &root, record);
        // Points at a local object, so it may be set only while this menu exists.
        mOpenAddMenu = &root;
        emit AddMenuShown(&root);
        root.exec(QCursor::pos());
        if (self) {
            mOpenAddMenu = nullptr;
        }
        // The actions belong to root, which ends with this block, so the choice is turned into an
        // entry or a command string here. If the menu was dismissed, both stay empty and nothing
        // follows.
        if (self && chosen && !mClosing) {
            const QVariant index = chosen->property(kRunningIndexProperty);
            // Tests for presence, not value, because 0 is the index of the first running
            // application.
            if (index.isValid()) {
                chosenEntry = running.value(index.toInt())->Copy();
            } else {
                chosenCommand = chosen->data().toString();
            }
        }
    } catch (const RuntimeException& error) {
        DebugLogging::LogDebugLine(QStringLiteral("Vantrel add menu: ") + error.Message());
        failure = QStringLiteral("The Add menu could not open. Try dragging a file or folder into this window.");
    }
    if (!self) {
        return;
    }
    // Needed again for the way through the catch, which skips the reset after exec.
    mOpenAddMenu = nullptr;
    // Must come before the choice is acted on: the two chooser requests below return at once while
    // mChoosing is set.
    mChoosing = false;
    if (mClosing) {
        return;
    }
    if (chosenEntry) {
        mPendingPaths.append(chosenEntry->BundlePath);
        DeferredCalls::CallLater(this, kProcessPendingPins, 1, [this] { ProcessPendingPins(); });
    } else if (chosenCommand == QLatin1String("choose-applications")) {
        RequestChooseInstalledApplications();
    } else if (chosenCommand == QLatin1String("choose-files")) {
        RequestChooseApplications(false);
    } else if (chosenCommand == QLatin1String("choose-folder")) {
        RequestChooseApplications(true);
    } else if (chosenCommand == QLatin1String("separator")) {
        DeferredCalls::CallLater(this, kAddMenuSeparator, 1, [this] { AddMenuSeparator(); });
    } else if (!failure.isEmpty()) {
        ShowMessage(failure);
    }
}

void ApplicationsWindow::RequestChooseApplications(bool foldersOnly)
{
    if (mClosing || mChoosing || mChooseRequested || mAddMenuRequested) {
        return;
    }
    // These flags are read later, when ChooseApplications runs. The check above keeps a second
    // request from changing them in between.
    mChooseFoldersOnly = foldersOnly;
    mChooseInstalled = false;
    mChooseRequested = true;
    DeferredCalls::CallLater(this, kChooseApplications, 1, [this] { ChooseApplications(); });
}

void ApplicationsWindow::RequestChooseInstalledApplications()
{
    if (mClosing || mChoosing || mChooseRequested || mAddMenuRequested) {
        return;
    }
    mChooseFoldersOnly = false;
    mChooseInstalled = true;
    mChooseRequested = true;
    DeferredCalls::CallLater(this, kChooseApplications, 1, [this] { ChooseApplications(); });
}

// An empty result means only that there is no objection here. A path without bundle form gets one
// too, and goes on to the catalogue, which can still refuse it.
QString ApplicationsWindow::WhyNotPinned(const QString& path)
{
    if (path.isEmpty() || !Platform::Bundles().HasBundleForm(path)) {
        return QString();
    }
    return ApplicationsItemRules::WhyNotPinned(Platform::Bundles().Inspect(path));
}

void ApplicationsWindow::ChooseApplications()
{
    if (mClosing || !mChooseRequested) {
        return;
    }
    if (StatusMenuIsOpen()) {
        DeferredCalls::CallLater(this, kChooseApplications, 20, [this] { ChooseApplications(); });
        return;
    }
    mChooseRequested = false;
    if (mChoosing) {
        return;
    }
    mChoosing = true;
    QPointer<ApplicationsWindow> self(this);
    QString failure;
    QStringList chosenPaths;
    bool wantsFiles = false;
    try {
        WindowHelpers::ActivateApplication();
        // Reads and resets in one step, so the installed-applications chooser is used for this
        // request alone.
        if (std::exchange(mChooseInstalled, false)) {
            // On the heap: the window, its parent, may go while it is up.
            QPointer<ApplicationChooser> chooser = new ApplicationChooser(this);
            chooser->setWindowModality(Qt::ApplicationModal);
            const int result = chooser->exec();
            // Null if the window took the dialog with it; the result is then ignored.
            if (chooser) {
                if (result == QDialog::Accepted) {
                    chosenPaths = chooser->ChosenPaths();
                }
                // Read whatever the result was, so asking for files counts even when the dialog
                // was not accepted.
                wantsFiles = chooser->WantsFiles();
                delete chooser.data();
            }
        } else {
            FileDialogOptions options;
            options.Title = mChooseFoldersOnly ? QStringLiteral("Choose Folders") : QStringLiteral("Choose Files");
            // No prompt: the panel would show it as a stray line under its file types.
            options.AllowFileSelection = !mChooseFoldersOnly;
            options.AllowFolderSelection = mChooseFoldersOnly;
            options.AllowMultipleSelection = true;
            options.AllowOpeningPackages = false;
            options.ShowInvisibleFiles = false;
            options.ResolveAliases = true;
            const QList<QFileInfo> items = FileItems::GetOpenMasterDialog(options);
            for (const QFileInfo& item : items) {
                if (!item.filePath().isEmpty()) {
                    chosenPaths.append(item.absoluteFilePath());
                }
            }
        }
    } catch (const RuntimeException& error) {
        DebugLogging::LogDebugLine(QStringLiteral("Vantrel item chooser: ") + error.Message());
        failure = QStringLiteral("The chooser could not open. Try dragging a file or folder into this window.");
    }
    if (!self) {
        return;
    }
    mChoosing = false;
    if (mClosing) {
        return;
    }
    mPendingPaths.append(chosenPaths);
    if (!failure.isEmpty()) {
        ShowMessage(failure);
    }
    // This needs mChoosing cleared above. It sets mChooseRequested, so the ProcessPendingPins call
    // below only reschedules itself, and paths already chosen are pinned together with the files
    // picked next.
    if (wantsFiles) {
        RequestChooseApplications(false);
    }
    ProcessPendingPins();
}

void ApplicationsWindow::AcceptDroppedApplications(const QMimeData* item)
{
    if (mClosing || !item) {
        return;
    }
    // Only what carries a local file or folder; text and pictures are skipped.
    for (const QUrl& url : item->urls()) {
        if (url.isLocalFile() && !url.toLocalFile().isEmpty()) {
            mPendingPaths.append(url.toLocalFile());
        }
    }
    // Scheduled even if nothing was added, as an empty list ends the call early. The drop handler
    // returns before any pinning or message.
    DeferredCalls::CallLater(this, kProcessPendingPins, 1, [this] { ProcessPendingPins(); });
}

void ApplicationsWindow::ProcessPendingPins()
{
    if (mClosing) {
        return;
    }
    // Tries again after 25 for as long as a menu or chooser is pending or open; paths gathered
    // meanwhile join the same batch.
    if (mChoosing || mChooseRequested || mAddMenuRequested) {
        DeferredCalls::CallLater(this, kProcessPendingPins, 25, [this] { ProcessPendingPins(); });
        return;
    }
    // Takes the whole batch and leaves an empty list, so paths arriving during the work below wait
    // for another call.
    const QStringList paths = std::exchange(mPendingPaths, {});
    if (paths.isEmpty()) {
        return;
    }
    QString message;
    for (const QString& path : paths) {
        // The try sits inside the loop so that one failing path does not stop the rest. Only the
        // first problem is shown: with three paths, the second refused and the third failing, the
        // first is pinned and the message speaks of the second.
        try {
            // The catalogue's refusal would name a background helper; the
            // entry itself says why.
            if (const QString why = WhyNotPinned(path); !why.isEmpty()) {
                DebugLogging::LogDebugLine(QStringLiteral("Vantrel: ") + why);
                if (message.isEmpty()) {
                    message = why;
                }
                continue;
            }
            // AddFile must stay on the left of the "&&"; the other way round, one earlier message
            // would keep all later paths from being added.
            if (!ApplicationCatalog::AddFile(path) && message.isEmpty()) {
                message = ApplicationCatalog::LastError();
            }
        } catch (const RuntimeException& error) {
            if (message.isEmpty()) {
                message = QStringLiteral("The item could not be added. ") + error.Message();
            }
        }
    }
    // The view is brought up to date before the message, so the items that were added are already
    // listed when it appears.
    ShowPinnedView();
    ReloadApplications(QString());
    StatusMenuItem::Refresh();
    if (!message.isEmpty()) {
        WindowHelpers::ActivateApplication();
        ShowMessage(message);
    }
}

void ApplicationsWindow::AddMenuSeparator()
{
    // Unlike pinning, this is dropped rather than put off when a menu or chooser is up.
    if (mClosing || mChoosing) {
        return;
    }
    const QString id = ApplicationCatalog::AddSeparator();
    // Read before the reload and refresh, so that it tells of AddSeparator and not of anything
    // those calls do.
    const QString message = ApplicationCatalog::LastError();
    ShowPinnedView();
    ReloadApplications(id);
    StatusMenuItem::Refresh();
    if (!message.isEmpty()) {
        ShowMessage(message);
    }
}
