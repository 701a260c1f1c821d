#pragma once

#include "catalog/ApplicationEntry.h"
#include "windows/WindowBase.h"

#include <QHash>
#include <QStringList>

#include <memory>

class PlainTextLabel;
class PagePanel;
class TabPanel;
class ApplicationsTable;
class Canvas;
class DualPicture;
class QMenu;
class QMimeData;
class Segment;
class SegmentedButton;
class TextFieldUndo;

// The Menu Items window, where the user organises the status menu: the pinned
// items in menu order on one tab, the excluded applications on the other, and
// an inspector for the selected item. It keeps no data of its own: it shows
// the catalogue's snapshot, changes the menu only through the catalogue's
// editing operations and hands application commands to the status menu's
// queue. Requests that a control starts run 1 ms later, each kind a deferred
// call of the window's own; closing cancels them all. Opened only by the application
// object's opener.
class ApplicationsWindow : public WindowBase {
    Q_OBJECT
public:
    explicit ApplicationsWindow(QWidget* parent = nullptr);
    ~ApplicationsWindow() override;

    // ---- Controls, looked up by name --------------------------------------------
    TabPanel* tabApplications() const;
    PagePanel* panPinnedItems() const;
    PlainTextLabel* lblApplicationsEmpty() const;
    ApplicationsTable* lstApplications() const;
    PagePanel* panExcludedItems() const;
    PlainTextLabel* lblExcludedEmpty() const;
    ApplicationsTable* lstExcludedApplications() const;
    PagePanel* panInspector() const;
    PlainTextLabel* lblNoSelection() const;
    PlainTextLabel* lblApplicationName() const;
    PlainTextLabel* lblApplicationKind() const;
    PlainTextLabel* lblApplicationState() const;
    PlainTextLabel* lblApplicationIdentifier() const;
    PlainTextLabel* lblMenuLabel() const;
    TextFieldUndo* txtMenuLabel() const;
    PlainTextLabel* lblSeparator() const;
    PlainTextLabel* lblExcludedName() const;
    PlainTextLabel* lblExcludedState() const;
    PlainTextLabel* lblExcludedIdentifier() const;
    Canvas* cvsApplicationIcon() const;
    Canvas* cvsApplicationStatus() const;
    Canvas* cvsExcludedIcon() const;
    SegmentedButton* segPinExclusion() const;
    SegmentedButton* segExcludedActions() const;
    PlainTextLabel* lblApplicationStateCaption() const;
    PlainTextLabel* lblApplicationIdentifierCaption() const;
    PlainTextLabel* lblExcludedStateCaption() const;
    PlainTextLabel* lblExcludedIdentifierCaption() const;
    SegmentedButton* segListActions() const;

    // ---- Control events -----------------------------------------------------------
    void tabApplications_PanelChanged();
    void List_SelectionChanged();
    bool List_KeyDown(const QString& key);
    void List_ContextualMenuItemSelected(QAction* item, bool* handled);
    void txtMenuLabel_TextChanged();
    void segInspector_OtherPressed(Segment* segment);
    void segListActions_AddPressed();
    void segListActions_RemovePressed();
    void segListActions_OtherPressed(Segment* segment);

    // ---- Lists ----------------------------------------------------------------------
    void InitializeControls();
    // Rebuilds the visible list from a new snapshot; a non-empty identifier
    // selects that row alone, else moved rows, else the rows selected now.
    void ReloadApplications(const QString& stableID);
    static QString StateText(const ApplicationEntryRef& entry);
    // The entry's picture at the size, cached until the next reload.
    std::shared_ptr<DualPicture> IconForEntry(const ApplicationEntryRef& entry, int size);
    // The same picture, not kept by the entry's identifier: what a reload
    // asks for every row once.
    std::shared_ptr<DualPicture> PictureOfEntry(const ApplicationEntryRef& entry, int size);
    ApplicationEntryRef SelectedApplication() const;
    ApplicationEntryList SelectedApplications() const;
    ApplicationsTable* CurrentTable() const;
    bool IsExcludedView() const;
    void ShowPinnedView();

    // ---- Inspector and layout ----------------------------------------------------------
    void UpdateSelection();
    static int FittedLabelHeight(const PlainTextLabel* label, int width, int maximum);
    void LayoutControls();
    // Gives every label the height its text needs at the width the layout
    // gave it, then lays out again.
    void FitLabelHeights();
    void RefreshAppearance();

    // ---- Selection actions ---------------------------------------------------------------
    void ConfigureListActions();
    void RequestSelectionAction(const QString& command, const ApplicationEntryList& entries);
    void DispatchSelectionAction();
    void RemoveSelected();
    void ToggleSelectedExclusion();
    void PerformSelectedItemAction(const QString& command);

    // ---- Adding --------------------------------------------------------------------------
    void RequestChooseApplications(bool foldersOnly);
    // The installed applications by name and icon; the open panel stays the
    // way to files, folders and entries elsewhere.
    void RequestChooseInstalledApplications();
    // The sentence that says why this path is not pinned, where the entry
    // itself tells (Hidden, NoDisplay, no application); empty otherwise.
    static QString WhyNotPinned(const QString& path);
    void ChooseApplications();
    void AcceptDroppedApplications(const QMimeData* item);
    void ProcessPendingPins();
    void RequestAddMenu();
    void ShowAddMenu();
    void AddMenuSeparator();

    // ---- Reordering ------------------------------------------------------------------------
    bool ReorderSelected(qint64 newPosition, qint64 parentRow);
    void CommitRequestedReorder();
    // Moves the selected pins one place up (step -1) or down (1) as a drag
    // to that gap would; false when they cannot move that way.
    bool MoveSelected(int step);
    bool CanMoveSelected(int step) const;
    // Puts back the order before the last move or drag; false when there is
    // none, or the pins have changed since.
    bool CanUndoReorder() const;
    bool UndoReorder();

    // ---- Following the running applications ---------------------------------------------------
    // While the window is open, every workspace event (an application
    // launched, ended, hidden, shown) reloads the lists shortly after, so a
    // status never waits for the window to come to the front again.
    void FollowRunningApplications(bool follow);
    void RunningApplicationsChanged();

    // ---- Item context menu and labels -------------------------------------------------------
    void CaptureContextSelection(ApplicationsTable* table, int x, int y, bool contextual);
    bool ConstructItemMenu(QMenu* base, ApplicationsTable* table, int x, int y);
    static bool CanPerformItemAction(const ApplicationEntryRef& entry, const QString& command);
    void MenuLabelChanged();

    // ---- State, for the window's own Parts and for tests ------------------------------------
    bool mAssigning = false;
    bool mChoosing = false;
    bool mChooseRequested = false;
    bool mChooseFoldersOnly = false;
    bool mChooseInstalled = false;
    bool mAddMenuRequested = false;
    bool mClosing = false;
    bool mReady = false;
    QHash<std::pair<QString, int>, std::shared_ptr<DualPicture>> mIconCache; // by stable ID and size
    bool mIconCacheMade = false;
    QStringList mPendingPaths;
    bool mAliasFailureShown = false;
    ApplicationEntryList mContextEntries;
    ApplicationEntryList mPendingEntries;
    QString mPendingAction;
    QStringList mPendingOrder;
    QStringList mPendingSelection;
    bool mReorderRequested = false;
    bool mContextSelectionCaptured = false;
    // The pin order before the last committed reorder, and the rows it moved.
    QStringList mUndoOrder;
    QStringList mUndoSelection;

    // How often the lists were asked to reload and to follow the appearance.
    int ReloadCount() const { return mReloads; }
    int RefreshAppearanceCount() const { return mRefreshes; }
    // The Add menu while it is up; null otherwise.
    QMenu* OpenAddMenu() const { return mOpenAddMenu; }

signals:
    // The Add menu is about to open (tests choose from it).
    void AddMenuShown(QMenu* menu);

protected:
    void Opening() override;
    void Activated() override;
    void MenuBarSelected() override;
    void Closing() override;
    void KeepState() override;
    void Resizing() override;
    void Resized() override;
    void showEvent(QShowEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    void CreateControls();
    void ConnectList(ApplicationsTable* table);
    void FillExcludedPage(const ApplicationEntryRef& entry);
    void FillPinnedPage(const ApplicationEntryRef& entry, bool keepLabel);
    bool ShowsLabelOf(const ApplicationEntryRef& entry) const;
    QMenu* BuildAddMenu();
    std::shared_ptr<DualPicture> SymbolPicture(const QString& symbol, int size) const;
    static std::shared_ptr<DualPicture> MakeSymbolPicture(const QString& symbol, int size);
    static bool StatusMenuIsOpen();
    static void ShowMessage(const QString& text);

    mutable QHash<std::pair<QString, int>, std::shared_ptr<DualPicture>> mSymbolCache;
    // The last reload's symbols: one drawn again with the same pixels is
    // that picture, so the rows that show it are left alone.
    mutable QHash<std::pair<QString, int>, std::shared_ptr<DualPicture>> mSymbolsKept;
    // Pictures made of an application's icon, by the icon's identity and
    // size. The catalogue gives a new icon only when the entry's file has
    // changed, so the pictures live across reloads: what a reload did not
    // ask for again is dropped at its end.
    QHash<std::pair<qint64, int>, std::shared_ptr<DualPicture>> mIconImageCache;
    QHash<std::pair<qint64, int>, std::shared_ptr<DualPicture>> mIconImagesKept;
    QMenu* mOpenAddMenu = nullptr;
    // What the action bar was last made for (view, selection, what it can
    // do, appearance): a reload that changes none of it keeps the bar.
    QList<int> mListActionsMadeFor;
    // The entry whose label the field holds; its undo history belongs to it.
    QString mLabelOwner;
    // The owner's stored label when the field was filled or last saved. A
    // reload that finds it unchanged leaves the field alone: the text there
    // may be one the store refused, or one it stored trimmed.
    QString mLabelStored;
    int mReloads = 0;
    int mRefreshes = 0;
    int mWorkspaceObserver = 0;
    const void* mObservedWorkspace = nullptr; // the one registered with
};
