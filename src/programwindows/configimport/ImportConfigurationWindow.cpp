/*
 * Reviews a menu configuration and applies it after confirmation. Configure takes a document or a
 * failure text, builds a preview through the catalogue and renders it. Choosing a file and
 * importing each go through a request flag and a deferred call, and the window counts as busy from
 * the request until the work ends. A successful import switches to the results page and refreshes
 * the status menu and the open application windows; a failed one rebuilds the preview so the user
 * can retry. Closing drops the requests, the document and the preview.
 */
#include "programwindows/configimport/ImportConfigurationWindow.h"

#include "programwindows/configimport/MenuConfigurationChooser.h"

#include "catalog/ApplicationCatalog.h"
#include "catalog/CatalogImport.h"
#include "catalog/ConfigImportPreview.h"
#include "configimport/MenuConfigurationDocument.h"
#include "configimport/MenuConfigurationTransfer.h"
#include "controls/PagePanel.h"
#include "controls/PlainTextLabel.h"
#include "controls/popup/PopupMenu.h"
#include "controls/segmented/Segment.h"
#include "controls/segmented/SegmentedButton.h"
#include "controls/table/SidebarTable.h"
#include "foundation/DeferredCalls.h"
#include "foundation/PlainText.h"
#include "foundation/RuntimeException.h"
#include "programwindows/applications/ApplicationsWindow.h"
#include "statusmenu/StatusMenuItem.h"
#include "statusmenu/TrayStatusItem.h"
#include "windows/WindowHelpers.h"

#include <QHeaderView>
#include <QPointer>
#include <QScreen>

#include <algorithm>
#include <exception>

namespace {

// Row tags of the mode menu. ReplaceSelected compares against the tag, so the visible captions can
// change freely.
const QString kMergeTag = QStringLiteral("mode:merge");
const QString kReplaceTag = QStringLiteral("mode:replace");
const QString kChoosePrompt = QStringLiteral("Choose a Vantrel configuration file to review before importing.");
const QString kNotPrepared = QStringLiteral("This file could not be prepared for import.");
const QString kRecoveryNote = QStringLiteral(
    "The current saved menu could not be read. Choose Replace Current Menu to explicitly restore it from this file.");

// Joins number and noun: 1 with "folder" and "folders" gives "1 folder", while 0 gives "0 folders"
// and 3 gives "3 folders".
QString ImportCounted(qint64 count, const char* singular, const char* plural)
{
    return QString::number(count) + QLatin1Char(' ') + QString::fromUtf8(count == 1 ? singular : plural);
}

// RuntimeException carries its text in Message(), so it is tried first; other exceptions fall back
// to what(), read as UTF-8.
QString ImportWindowErrorText(const std::exception& error)
{
    if (const auto* runtime = dynamic_cast<const RuntimeException*>(&error)) {
        return runtime->Message();
    }
    return QString::fromUtf8(error.what());
}

// Sets a flag for the duration of a scope and puts back what it was.
class ImportAssigning {
public:
    // Remembers the earlier value instead of clearing the flag at the end, so a nested use leaves
    // the outer scope's true in place. mBefore is read before the body sets the flag.
    explicit ImportAssigning(bool& flag)
        : mFlag(flag)
        , mBefore(flag)
    {
        mFlag = true;
    }
    ~ImportAssigning() { mFlag = mBefore; }
    ImportAssigning(const ImportAssigning&) = delete;
    ImportAssigning& operator=(const ImportAssigning&) = delete;

private:
    bool& mFlag;
    bool mBefore;
};

} // namespace

// A missing status item counts as not open, so deferred work goes ahead.
bool ImportConfigurationWindow::StatusMenuIsOpen()
{
    const TrayStatusItem* item = StatusMenuItem::eStatusItem();
    return item && item->IsTracking();
}

QString ImportConfigurationWindow::DeferredKey(const char* step) const
{
    // The window's address in hexadecimal keeps the keys of two windows apart. Scheduling and
    // cancelling must pass the same step name, or the cancel misses its call.
    return QStringLiteral("ImportConfigurationWindow.%1.%2").arg(QLatin1String(step)).arg(quintptr(this), 0, 16);
}

void ImportConfigurationWindow::CancelDeferredSteps()
{
    // Also stops the 20 ms retries, which are scheduled under these same keys.
    DeferredCalls::Cancel(DeferredKey("ApplyRequestedImport"));
    DeferredCalls::Cancel(DeferredKey("ChooseConfigurationFile"));
}

void ImportConfigurationWindow::Opening()
{
    // Cleared before the setup, since RenderPreview and UpdateActions return early while the
    // window is closing.
    mClosing = false;
    IncludeInWindowMenu = false;
    InitializeControls();
    FitOnScreen();
}

// A window taller or wider than its screen (twice the scale on a small one)
// would leave its action bar out of reach; its pages scroll instead.
void ImportConfigurationWindow::FitOnScreen()
{
    const QScreen* shown = screen();
    if (!shown) {
        return;
    }
    const QRect room = shown->availableGeometry();
    // At least 32 pixels are reserved for the frame, even when a smaller height is reported.
    const int frame = std::max(32, static_cast<int>(GetWindowFrameHeight()));
    // On a screen with 800 by 600 available and a frame of 32, the limits are 784 and 560. The
    // minimum size wins over a smaller limit, and a window already within both limits is not
    // resized.
    const int widest = std::max(minimumWidth(), room.width() - 16);
    const int tallest = std::max(minimumHeight(), room.height() - frame - 8);
    if (width() > widest || height() > tallest) {
        resize(std::min(width(), widest), std::min(height(), tallest));
    }
}

void ImportConfigurationWindow::Closing()
{
    // Comes first so that a deferred step or a file chooser still under way finds the window
    // closing and stops.
    mClosing = true;
    mApplyRequested = false;
    mChooseRequested = false;
    CancelDeferredSteps();
    mDocument.reset();
    mPreview.reset();
}

void ImportConfigurationWindow::Configure(const std::shared_ptr<MenuConfigurationDocument>& document,
                                          const QString& failure)
{
    // Refused during an import, because the document and preview are in use by
    // ApplyRequestedImport and FinishImport.
    if (mClosing || mApplying) {
        return;
    }
    // Lets a file chooser that is still open see that newer content arrived, so its own result is
    // dropped.
    ++mConfigurationGeneration;
    // A request made for the previous document must not run against the new one.
    CancelDeferredSteps();
    mApplyRequested = false;
    mChooseRequested = false;
    mDocument = document;
    mPreview.reset();
    mFailure = failure;
    mInlineError.clear();
    mComplete = false;
    // A document with an empty failure gets a preview. A document with a failure text keeps that
    // text and gets none. With neither, the window shows the prompt to choose a file.
    if (document && mFailure.isEmpty()) {
        try {
            mPreview = ApplicationCatalog::BuildImportPreview(mDocument);
            if (!mPreview) {
                mFailure = ApplicationCatalog::LastError();
            }
        } catch (const std::exception& error) {
            mPreview.reset();
            mFailure = kNotPrepared + QLatin1Char(' ') + ImportWindowErrorText(error);
        }
        // Covers a catalogue that returns no preview and no error text. Left empty, RenderPreview
        // would show the choose prompt as if no file had been given.
        if (!mPreview && mFailure.isEmpty()) {
            mFailure = kNotPrepared;
        }
    } else if (!document && mFailure.isEmpty()) {
        mFailure = kChoosePrompt;
    }
    // Before the first opening the state is just stored; InitializeControls renders it later.
    if (mReady) {
        SelectMergeRow();
        // mComplete was reset above, so the close button has to go back from Done to Cancel.
        ConfigureActions();
        RenderPreview();
    }
}

void ImportConfigurationWindow::SelectMergeRow()
{
    // Each newly configured file starts on Merge. The flag makes ImportModeChanged ignore this
    // change, as it did not come from the user.
    ImportAssigning assigning(mAssigning);
    popImportMode()->SetPopupSelection(kMergeTag, true, 0, false);
}

void ImportConfigurationWindow::InitializeControls()
{
    if (mReady) {
        return;
    }
    // Set before the calls at the end of this method, since UpdateActions and RenderPreview do
    // nothing until the window is ready.
    mReady = true;
    IncludeInWindowMenu = false;
    SidebarTable* list = lstImportDetails();
    list->horizontalHeader()->setVisible(true);
    list->setHorizontalHeaderLabels({QStringLiteral("Imported items")});
    list->setSortingEnabled(false);
    list->setDragEnabled(false);
    list->setDragDropMode(QAbstractItemView::NoDragDrop);
    {
        // Adding rows and setting the index can signal a selection change, which must not be
        // handled as a user's choice. The inner block ends the guard before the first render.
        ImportAssigning assigning(mAssigning);
        PopupMenu* mode = popImportMode();
        mode->RemoveAllRows();
        mode->AddRowWithTag(QStringLiteral("Merge with Current Menu"), kMergeTag);
        mode->AddRowWithTag(QStringLiteral("Replace Current Menu"), kReplaceTag);
        mode->setCurrentIndex(0);
    }
    ConfigureActions();
    LayoutControls();
    RenderPreview();
}

void ImportConfigurationWindow::ConfigureActions()
{
    SegmentedButton* actions = segImportActions();
    // Rebuilt from scratch because the caption and help text of the close button depend on
    // mComplete.
    actions->RemoveAllSegments();
    // Each segment as wide as at the standard font, or as its caption needs.
    const QFontMetrics metrics(actions->font());
    // A caption 100 pixels wide with a standard width of 112 gives 124; one of 70 gives 94, so the
    // standard 112 stays.
    const auto fitted = [&metrics](const QString& caption, int width) {
        return std::max(width, metrics.horizontalAdvance(caption) + 24);
    };
    const QString close = mComplete ? QStringLiteral("Done") : QStringLiteral("Cancel");
    actions->AddButton(QStringLiteral("Choose File…"), true, fitted(QStringLiteral("Choose File…"), 112), QImage(),
                       QStringLiteral("Review another menu configuration file"), QStringLiteral("choose"));
    actions->AddButton(close, true, fitted(close, 76), QImage(),
                       mComplete ? QStringLiteral("Close the import results")
                                 : QStringLiteral("Close without importing"),
                       QStringLiteral("close"));
    // Starts disabled; UpdateActions at the end enables it if there is a preview that may be
    // imported.
    actions->AddButton(QStringLiteral("Import Menu"), false, fitted(QStringLiteral("Import Menu"), 120), QImage(),
                       QStringLiteral("Apply the reviewed menu configuration"), QStringLiteral("import"));
    actions->ResizeSegmentsToFit();
    UpdateActions();
}

bool ImportConfigurationWindow::ReplaceSelected() const
{
    const PopupMenu* mode = popImportMode();
    const int index = mode->currentIndex();
    // With no valid row the answer is false, so the import is treated as a merge and not as the
    // mode that removes saved items.
    if (index < 0 || index >= mode->count()) {
        return false;
    }
    return mode->RowTag(index).toString().compare(kReplaceTag, Qt::CaseInsensitive) == 0;
}

void ImportConfigurationWindow::UpdateActions()
{
    if (!mReady || mClosing) {
        return;
    }
    const bool busy = IsBusy();
    const bool reviewing = mPreview && !mComplete && !busy;
    // A recovery preview can be imported only by replacing: with Merge selected the button stays
    // disabled, and switching to Replace enables it.
    const bool importAllowed = reviewing && (!mPreview->IsRecovery() || ReplaceSelected());
    SegmentedButton* actions = segImportActions();
    actions->SetEnabledByTag(QStringLiteral("choose"), !busy);
    // Closing stays possible while a request is still waiting, because Closing cancels it. Once
    // the import is running it is blocked.
    actions->SetEnabledByTag(QStringLiteral("close"), !mApplying);
    actions->SetEnabledByTag(QStringLiteral("import"), importAllowed);
    popImportMode()->setEnabled(reviewing);
}

void ImportConfigurationWindow::RenderPreview()
{
    if (!mReady || mClosing) {
        return;
    }
    // Page 0 shows the preview, 1 the error or prompt, and 2 the result. Completion is tested
    // first because FinishImport drops the preview, which would otherwise lead to the error page.
    PagePanel* panel = panImportState();
    if (mComplete) {
        panel->setCurrentIndex(2);
    } else if (!mPreview) {
        lblImportError()->setText(mFailure.isEmpty() ? kChoosePrompt : mFailure);
        panel->setCurrentIndex(1);
    } else {
        const ConfigImportPreview& preview = *mPreview;
        lblImportSummary()->setText(
            ImportCounted(preview.PinCount(), "application or file", "applications and files") + QStringLiteral(", ")
            + ImportCounted(preview.FolderCount(), "folder", "folders") + QStringLiteral(", ")
            + ImportCounted(preview.CustomLabelCount(), "custom label", "custom labels") + QStringLiteral(", ")
            + ImportCounted(preview.SeparatorCount(), "separator", "separators") + QStringLiteral(", ")
            + ImportCounted(preview.ExcludedCount(), "exclusion", "exclusions") + QLatin1Char('\n')
            + ImportCounted(preview.MissingCount(), "unavailable item", "unavailable items")
            + QStringLiteral(". Nothing changes until you click Import Menu."));
        SidebarTable* list = lstImportDetails();
        // Rendering happens again after a new file or a failed import, so the old rows must go
        // first.
        list->RemoveAllRows();
        const QStringList details = preview.Details();
        const auto addRow = [list](const QString& text, bool tooltip) {
            const int row = list->rowCount();
            list->insertRow(row);
            auto* item = new QTableWidgetItem(text);
            // File lines repeat their full text as a tooltip, for when the column is too narrow;
            // the notice for an empty file does without one.
            if (tooltip) {
                item->setToolTip(PlainText::ToolTip(text));
            }
            list->setItem(row, 0, item);
        };
        for (const QString& line : details) {
            addRow(line, true);
        }
        if (details.isEmpty()) {
            addRow(QStringLiteral("This configuration contains no saved menu items."), false);
        }
        FitDetailColumn();
        panel->setCurrentIndex(0);
    }
    UpdateModeHelp();
    UpdateActions();
}

void ImportConfigurationWindow::UpdateModeHelp()
{
    if (!mReady || mClosing) {
        return;
    }
    const bool replace = ReplaceSelected();
    lblImportModeHelp()->setText(
        replace ? QStringLiteral("Replace removes your current saved pins, separators and exclusions, then uses this "
                                 "configuration. Unavailable applications remain as placeholders.")
                : QStringLiteral("Merge keeps your current order and labels, adds new applications, and applies "
                                 "imported exclusions. Duplicate applications are skipped."));
    lblImportInlineError()->setText(mInlineError);
    // Takes the place of any error text set just above, as it explains why the import button is
    // disabled in this mode.
    if (mPreview && mPreview->IsRecovery() && !replace) {
        lblImportInlineError()->setText(kRecoveryNote);
    }
    UpdateActions();
}

void ImportConfigurationWindow::popImportMode_SelectionChanged(int)
{
    ImportModeChanged();
}

void ImportConfigurationWindow::ImportModeChanged()
{
    // Ignores changes made from code and changes during a pending or running operation, so they do
    // not wipe the inline error.
    if (!mReady || mAssigning || mChoosing || mApplying || mApplyRequested) {
        return;
    }
    // The error described the last attempt; choosing another mode starts a new one.
    mInlineError.clear();
    UpdateModeHelp();
}

void ImportConfigurationWindow::segImportActions_Opening()
{
    ConfigureActions();
}

void ImportConfigurationWindow::segImportActions_OtherPressed(int, Segment* segment)
{
    if (!segment) {
        return;
    }
    const QString tag = segment->TagText();
    if (tag.compare(QLatin1String("choose"), Qt::CaseInsensitive) == 0) {
        RequestChooseFile();
    } else if (tag.compare(QLatin1String("close"), Qt::CaseInsensitive) == 0) {
        RequestClose();
    } else if (tag.compare(QLatin1String("import"), Qt::CaseInsensitive) == 0) {
        RequestImport();
    }
}

void ImportConfigurationWindow::RequestImport()
{
    // Repeats the conditions that enable the button, because this method is public and can be
    // called without it.
    if (mClosing || !mPreview || mComplete || IsBusy() || (mPreview->IsRecovery() && !ReplaceSelected())) {
        return;
    }
    // Makes IsBusy true at once, so a second request is refused and the buttons are disabled
    // before the deferred call runs.
    mApplyRequested = true;
    // The window may be destroyed before the call runs; the guarded pointer is then null and the
    // call does nothing.
    QPointer<ImportConfigurationWindow> self(this);
    DeferredCalls::CallLater(DeferredKey("ApplyRequestedImport"), 1, [self] {
        if (self) {
            self->ApplyRequestedImport();
        }
    });
    UpdateActions();
}

void ImportConfigurationWindow::ApplyRequestedImport()
{
    // Tested again at run time, since the window can close or be given another file after the
    // request was made.
    if (mClosing || !mApplyRequested || !mPreview) {
        return;
    }
    // mApplyRequested stays set while waiting, so the window remains busy and each retry passes
    // the check above.
    if (StatusMenuIsOpen()) {
        QPointer<ImportConfigurationWindow> self(this);
        DeferredCalls::CallLater(DeferredKey("ApplyRequestedImport"), 20, [self] {
            if (self) {
                self->ApplyRequestedImport();
            }
        });
        return;
    }
    if (mChoosing || mChooseRequested || mApplying) {
        return;
    }
    mApplyRequested = false;
    // Read once, so the catalogue and the result message work with the same mode.
    const bool replace = ReplaceSelected();
    // While this is set, Configure and RequestClose return early, which keeps the document and
    // preview in place during the import.
    mApplying = true;
    UpdateActions();
    bool applied = false;
    QString failure;
    try {
        applied = ApplicationCatalog::ApplyImportPreview(mPreview, replace);
        if (!applied) {
            failure = ApplicationCatalog::LastError();
        }
    } catch (const std::exception& error) {
        applied = false;
        failure = QStringLiteral("The menu could not be imported. ") + ImportWindowErrorText(error);
    }
    mApplying = false;
    // Closing has already dropped the document and preview, so there is no result left to show.
    if (mClosing) {
        return;
    }
    FinishImport(replace, applied, failure);
}

void ImportConfigurationWindow::FinishImport(bool replace, bool applied, const QString& failure)
{
    if (applied) {
        // Set before ConfigureActions and RenderPreview, which use it to pick the Done caption and
        // the results page.
        mComplete = true;
        mDocument.reset();
        mPreview.reset();
        lblImportComplete()->setText(
            (replace ? QStringLiteral("Your menu was replaced.") : QStringLiteral("Your menu was merged."))
            + QStringLiteral("\nThe imported configuration is now saved."));
        ConfigureActions();
        StatusMenuItem::Refresh();
        // Open application windows may still list the menu as it was before the import, so they
        // are told to reload.
        for (QWidget* window : WindowBase::ApplicationWindows()) {
            if (auto* applications = qobject_cast<ApplicationsWindow*>(window)) {
                applications->ReloadApplications(QString());
            }
        }
        RenderPreview();
        return;
    }
    const QString sentence = failure.isEmpty()
                                 ? QStringLiteral("The import could not be saved. Your previous menu remains in place.")
                                 : failure;
    QString rebuild;
    try {
        // The document is kept after a failure so that a new preview can be built from it for the
        // next attempt.
        mPreview = ApplicationCatalog::BuildImportPreview(mDocument);
        if (!mPreview) {
            rebuild = ApplicationCatalog::LastError();
        }
    } catch (const std::exception& error) {
        mPreview.reset();
        rebuild = ImportWindowErrorText(error);
    }
    // With a new preview the error appears beside it and a retry is possible. Without one the
    // error page shows the import failure, followed on a new line by the reason for the failed
    // rebuild, if there is one.
    if (mPreview) {
        mInlineError = sentence
                       + QStringLiteral(
                           "\nThe preview has been refreshed. Review it, then click Import Menu again to retry.");
    } else {
        mFailure = rebuild.isEmpty() ? sentence : sentence + QLatin1Char('\n') + rebuild;
    }
    RenderPreview();
}

void ImportConfigurationWindow::RequestChooseFile()
{
    if (mClosing || IsBusy()) {
        return;
    }
    mChooseRequested = true;
    QPointer<ImportConfigurationWindow> self(this);
    DeferredCalls::CallLater(DeferredKey("ChooseConfigurationFile"), 1, [self] {
        if (self) {
            self->ChooseConfigurationFile();
        }
    });
    UpdateActions();
}

void ImportConfigurationWindow::ChooseConfigurationFile()
{
    if (mClosing || !mChooseRequested) {
        return;
    }
    if (StatusMenuIsOpen()) {
        QPointer<ImportConfigurationWindow> self(this);
        DeferredCalls::CallLater(DeferredKey("ChooseConfigurationFile"), 20, [self] {
            if (self) {
                self->ChooseConfigurationFile();
            }
        });
        return;
    }
    // Cleared before the chooser opens; from here mChoosing keeps the window busy.
    mChooseRequested = false;
    if (mChoosing || mApplying) {
        return;
    }
    // If Configure runs while the chooser is open, the counter moves on, say from 4 to 5, and the
    // chosen file is dropped instead of replacing the newer content.
    const quint64 generation = mConfigurationGeneration;
    mChoosing = true;
    UpdateActions();
    WindowHelpers::ActivateApplication();
    std::shared_ptr<MenuConfigurationDocument> document;
    QString failure;
    QPointer<ImportConfigurationWindow> self(this);
    try {
        document = MenuConfigurationChooser::ChooseImport(this);
        failure = MenuConfigurationTransfer::LastError();
    } catch (const std::exception& error) {
        document.reset();
        failure = QStringLiteral("The configuration file could not open. ") + ImportWindowErrorText(error);
    }
    // The window can be destroyed while the chooser is open. No member may be touched after that,
    // so this test comes before mChoosing is reset.
    if (!self) {
        return;
    }
    mChoosing = false;
    // Neither a document nor a failure text means nothing was chosen, and the current review stays
    // as it is.
    if (!mClosing && mConfigurationGeneration == generation && (document || !failure.isEmpty())) {
        Configure(document, failure);
    }
    // Configure may have been skipped, so the buttons are enabled again here in either case.
    UpdateActions();
}

void ImportConfigurationWindow::RequestClose()
{
    // A request that is merely waiting does not prevent closing; Closing cancels it.
    if (mClosing || mApplying) {
        return;
    }
    close();
}
