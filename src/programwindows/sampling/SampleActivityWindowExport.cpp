/*
 * Copies the report, exports it to a file, opens the desktop's process viewer and keeps the
 * window's title and file in step with its target. An export takes two steps: RequestSave sets
 * mSaveRequested and queues SaveReport, which trades that flag for mSaving while the dialog is
 * open and passes the text to WriteReport. Copying and requesting an export share one refusal
 * test, so both are refused while other file work or a requested sample is pending.
 */
#include "programwindows/sampling/SampleActivityWindow.h"

#include "catalog/ApplicationCatalog.h"
#include "catalog/ApplicationCatalogActions.h"
#include "catalog/ApplicationEntry.h"
#include "core/DebugLog.h"
#include "files/FileDialogOptions.h"
#include "files/FileItemDialogs.h"
#include "foundation/DeferredCalls.h"
#include "foundation/PlatformWords.h"
#include "foundation/SystemQueries.h"
#include "platform/BundleInspector.h"
#include "platform/WholeFileWriter.h"
#include "processes/ProcessEntry.h"
#include "windows/WindowHelpers.h"
#include "windows/messages/MsgBox.h"

#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstring>

#include <sys/stat.h>

namespace {

// The desktop's own process viewer: the first installed entry filed under
// both "System" and "Monitor".
QString SystemMonitorEntry()
{
    for (const Platform::BundleInfo& info : Platform::Bundles().InstalledApplications()) {
        if (info.IsBundle && info.Categories.contains(QStringLiteral("System"))
            && info.Categories.contains(QStringLiteral("Monitor"))) {
            return info.Path;
        }
    }
    // Without a match the path stays empty, and OpenSystemMonitor still passes the entry on and
    // then checks LastError.
    return {};
}

} // namespace

bool SampleActivityWindow::CopyExportRefused() const
{
    return mClosing || mImportJobID != 0 || mChoosingImport || mImportRequested || mSaving || mSaveRequested
           || mStartRequested || mDisplayedReport.isEmpty();
}

void SampleActivityWindow::CopyReport()
{
    if (CopyExportRefused()) {
        return;
    }
    QApplication::clipboard()->setText(mDisplayedReport);
}

void SampleActivityWindow::RequestSave()
{
    if (CopyExportRefused()) {
        return;
    }
    // SaveReport returns at once without this flag, and a second request is refused while it is
    // set.
    mSaveRequested = true;
    DeferredCalls::CallLater(this, QStringLiteral("SaveReport"), 1, [this] { SaveReport(); });
    UpdateActions();
}

void SampleActivityWindow::SaveReport()
{
    if (mClosing || !mSaveRequested) {
        return;
    }
    if (ApplicationCatalog::MenuIsTracking()) {
        // The flag stays set while a menu is open, so the repeated call passes the check above.
        DeferredCalls::CallLater(this, QStringLiteral("SaveReport"), 20, [this] { SaveReport(); });
        return;
    }
    // Cleared before the next check, so a refused export leaves no request behind that would block
    // later ones.
    mSaveRequested = false;
    if (mSaving || mImportJobID != 0 || mChoosingImport || mImportRequested || mDisplayedReport.isEmpty()) {
        return;
    }
    // Text and job number are copied because both members may change while the dialog is open. If
    // job 7 was shown and the window owns job 8 on return, nothing is written.
    const QString text = mDisplayedReport;
    const quint64 job = mOwnedJobID;
    mSaving = true;
    UpdateActions();

    FileDialogOptions options;
    options.AllowFileSelection = true;
    options.AllowFolderSelection = false;
    options.AllowOpeningPackages = false;
    options.FilterExtensions.append(
        FileType{QStringLiteral("All Files"), QStringLiteral(".*"), QStringLiteral("public.item")});
    options.Prompt = QStringLiteral("Export");
    options.ResolveAliases = true;
    options.ShowInvisibleFiles = false;
    options.SaveFileName = QStringLiteral("Vantrel Sample.txt");
    options.Title = QStringLiteral("Export Sample Report");
    QString message;
    const QFileInfo chosen = FileItems::GetSaveMasterDialog(options);
    if (!chosen.filePath().isEmpty() && !mClosing && mOwnedJobID == job) {
        message = WriteReport(text, chosen.absoluteFilePath());
    }
    // Cleared before the message box, so the window no longer counts as saving while the message
    // is up.
    mSaving = false;
    if (!message.isEmpty() && !mClosing) {
        WindowHelpers::ActivateApplication();
        MessageBoxes::MsgBox(message, false, true, false, nullptr);
    }
    UpdateActions();
    // A sample requested in the meantime is queued once mSaving is clear.
    if (mStartRequested && !mClosing) {
        DeferredCalls::CallLater(this, QStringLiteral("BeginRequestedSample"), 1, [this] { BeginRequestedSample(); });
    }
}

// Returns an empty string on success and otherwise the message to show, which SaveReport displays
// unless the window is closing.
QString SampleActivityWindow::WriteReport(const QString& text, const QString& target)
{
    const QFileInfo targetInfo(target);
    const QDir folder = targetInfo.absoluteDir();
    if (!folder.exists()) {
        return QStringLiteral("The selected folder is unavailable. Choose another location.");
    }
    // The report goes to a new file beside the target first, so the old file
    // stays whole until the new one is complete, also on a full disk. A
    // replaced file keeps its permissions.
    const Platform::FileWriteOutcome written = Platform::WriteFileWhole(target, text.toUtf8());
    if (!written.Written()) {
        // The system's error text has no full stop, so one is added: a full disk on Linux gives
        // "The report could not be saved. No space left on device."
        return QStringLiteral("The report could not be saved. ")
               + QString::fromLocal8Bit(std::strerror(written.ErrorNumber)) + QLatin1Char('.');
    }
    return {};
}

void SampleActivityWindow::OpenSystemMonitor()
{
    if (mClosing || mSaving) {
        return;
    }
    auto entry = std::make_shared<ApplicationEntry>();
    entry->StableID = QStringLiteral("system:activity-monitor");
    entry->Title = PlatformWords::SystemMonitor();
    entry->BundlePath = SystemMonitorEntry();
    ApplicationCatalog::PerformAction(QStringLiteral("open"), entry, false);
    if (!ApplicationCatalog::LastError().isEmpty()) {
        MessageBoxes::MsgBox(ApplicationCatalog::LastError(), false, true, false, nullptr);
    }
}

void SampleActivityWindow::UpdateWindowIdentity()
{
    // A file path cannot contain this character, so joined parts stay distinct: "ab" with "c" and
    // "a" with "bc" give different keys.
    const QChar nul(0);
    QString key;
    QString title = QStringLiteral("Sample Activity");
    QString file;
    bool removeIcon = true;
    // A process takes precedence over an application, and an imported report's name counts only
    // when neither is set.
    if (mProcessEntry) {
        key = mProcessEntry->ExecutablePath + nul + mProcessEntry->StartToken + nul + mProcessEntry->Name;
        title = QStringLiteral("Sample of ") + mProcessEntry->Name;
        file = mProcessEntry->ExecutablePath;
    } else if (mEntry) {
        key = mEntry->BundlePath + nul + mEntry->Title;
        title = QStringLiteral("Sample of ") + mEntry->Title;
        file = mEntry->BundlePath;
    } else if (!mImportedName.isEmpty()) {
        key = mImportedName;
        title = QStringLiteral("Sample Report — ") + mImportedName;
    }
    // Two targets whose names differ only in letter case are two targets.
    if (key == mTitleIdentity) {
        return;
    }
    mTitleIdentity = key;
    setWindowTitle(title);
    // An imported report sets no file, so the previous target's file is replaced by an empty one.
    if (!file.isEmpty()) {
        SetWindowFile(QFileInfo(file));
    } else if (removeIcon) {
        SetWindowFile(QFileInfo());
    }
}
