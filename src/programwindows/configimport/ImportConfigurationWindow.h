/*
 * Declares a window whose state is a document, the preview built from it and a set of flags.
 * Configure replaces the document and preview together, while the flags decide which page is shown
 * and which actions are enabled. Requests are refused while IsBusy is true, so choosing a file and
 * importing do not overlap.
 */
#pragma once

#include "windows/WindowBase.h"

#include <memory>

class PlainTextLabel;
class PagePanel;
class ConfigImportPreview;
class MenuConfigurationDocument;
class PopupMenu;
class Segment;
class SegmentedButton;
class SidebarTable;

// The Import Menu window: shows what a configuration file would bring, lets
// the user pick Merge or Replace and applies it through the catalogue. The
// two requests (choose another file, import) only set a flag and run 1 ms
// later, waiting in 20 ms steps while the status menu is open.
class ImportConfigurationWindow : public WindowBase {
    Q_OBJECT
public:
    explicit ImportConfigurationWindow(QWidget* parent = nullptr);
    ~ImportConfigurationWindow() override;

    PlainTextLabel* lblImportTitle() const;
    PagePanel* panImportState() const;
    PlainTextLabel* lblImportSummary() const;
    SidebarTable* lstImportDetails() const;
    PlainTextLabel* lblImportMode() const;
    PopupMenu* popImportMode() const;
    PlainTextLabel* lblImportModeHelp() const;
    PlainTextLabel* lblImportInlineError() const;
    PlainTextLabel* lblImportError() const;
    PlainTextLabel* lblImportComplete() const;
    SegmentedButton* segImportActions() const;

    void Configure(const std::shared_ptr<MenuConfigurationDocument>& document, const QString& failure);
    bool ReplaceSelected() const;
    void RequestImport();
    void RequestChooseFile();
    void RequestClose();
    void LayoutControls();
    void FitOnScreen();

    // State, for the tests and the shell.
    std::shared_ptr<MenuConfigurationDocument> Document() const { return mDocument; }
    std::shared_ptr<ConfigImportPreview> Preview() const { return mPreview; }
    // Covers waiting as well as running work: the two request flags count from the click, the
    // other two while the operation runs.
    bool IsBusy() const { return mChoosing || mChooseRequested || mApplying || mApplyRequested; }
    bool IsComplete() const { return mComplete; }

protected:
    void Opening() override;
    void Closing() override;
    void Resizing() override { LayoutControls(); }
    void Resized() override { LayoutControls(); }
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void CreateControls();
    QWidget* Content() const;
    void popImportMode_SelectionChanged(int index);
    void segImportActions_Opening();
    void segImportActions_OtherPressed(int index, Segment* segment);
    bool CopySelectedDetail();
    void FitDetailColumn();

    void InitializeControls();
    void ConfigureActions();
    void UpdateActions();
    void RenderPreview();
    void UpdateModeHelp();
    void ImportModeChanged();
    void ApplyRequestedImport();
    void ChooseConfigurationFile();
    void FinishImport(bool replace, bool applied, const QString& failure);
    void SelectMergeRow();
    void CancelDeferredSteps();
    QString DeferredKey(const char* step) const;
    static bool StatusMenuIsOpen();

    // Kept after a failed import to rebuild the preview; released on success and on closing.
    std::shared_ptr<MenuConfigurationDocument> mDocument;
    std::shared_ptr<ConfigImportPreview> mPreview;
    // Set once by InitializeControls; rendering and action updates do nothing before that.
    bool mReady = false;
    bool mClosing = false;
    // True while code changes the mode menu, so that the change is not taken for the user's.
    bool mAssigning = false;
    bool mChoosing = false;
    bool mChooseRequested = false;
    bool mApplying = false;
    bool mApplyRequested = false;
    bool mComplete = false;
    // Text for the error page, used when there is no preview; mInlineError is shown next to a
    // preview instead.
    QString mFailure;
    QString mInlineError;
    // Raised by each accepted Configure call and compared after the file chooser returns, to
    // detect a result that is out of date.
    quint64 mConfigurationGeneration = 0;
};
