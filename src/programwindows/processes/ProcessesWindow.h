#pragma once

#include "processes/ProcessCatalog.h"
#include "programwindows/processes/ProcessIconCache.h"
#include "programwindows/processes/ProcessListModel.h"
#include "programwindows/processes/ProcessSortOrder.h"
#include "windows/WindowBase.h"

#include <QHash>
#include <QPointer>
#include <QStringList>

#include <memory>
#include <vector>

class PlainTextLabel;
class ProgressWheel;
class SeparatorLine;
class ValueCheckbox;
class ToolbarController;
class ToolbarItemSpec;
class ProcessSearchField;
class ProcessTableView;
class QAction;
class QMenu;

// The Processes window: every process of the system (or only applications)
// in a table that can be searched and sorted by any column, updated in place
// whenever the process catalogue starts or ends a refresh (every two seconds
// while the window is open; it has no timer of its own), with warning badges,
// a toolbar, a context menu and the keyboard handing every action to the
// catalogue's queue. It never signals a process itself. Opened only through
// the application object's opener, which shows it.
class ProcessesWindow : public WindowBase {
    Q_OBJECT
public:
    static const QString kLayoutName;
    static constexpr int kSearchDelayMs = 150;
    // How long a refresh must run before the window shows it as busy.
    static constexpr int kBusyDelayMs = 250;

    explicit ProcessesWindow(QWidget* parent = nullptr);
    ~ProcessesWindow() override;

    // ---- Controls -----------------------------------------------------------
    ToolbarController* xToolbar() const;
    ProcessSearchField* srchProcesses() const;
    ValueCheckbox* chkShowAllProcesses() const;
    ProcessTableView* lstProcesses() const;
    // The rows lstProcesses shows.
    ProcessListModel* ProcessList() const { return mList; }
    PlainTextLabel* lblStatus() const;
    SeparatorLine* sepStatus() const;
    PlainTextLabel* lblRefreshState() const;
    ProgressWheel* prgRefreshing() const;

    // ---- Control events -----------------------------------------------------
    void xToolbar_RequestToolbarDetails();
    void xToolbar_Action(const std::shared_ptr<ToolbarItemSpec>& item);
    void srchProcesses_TextChanged();
    void chkShowAllProcesses_ValueChanged();
    void lstProcesses_SelectionChanged();
    void lstProcesses_DoublePressed(qint64 row, qint64 column);
    bool lstProcesses_KeyDown(int key);
    bool lstProcesses_MouseDown(qint64 x, qint64 y, bool contextual);
    bool lstProcesses_ConstructContextualMenu(QMenu* base, qint64 x, qint64 y);
    bool lstProcesses_ContextualMenuItemSelected(QAction* item);
    bool lstProcesses_ColumnHeaderPressed(qint64 column);
    // The Menu key or Shift+F10: the row menu at the current row, shown at
    // that point of the viewport.
    void lstProcesses_RowMenuRequested(const QPoint& at);
    bool EditFind_Action();

    // ---- List, status and appearance ------------------------------------------
    void UpdateProcesses(bool force);
    void RefreshAppearance();

    // ---- Selection and actions ------------------------------------------------
    // Copies of the selected rows' entries, top first.
    ProcessRows SelectedProcesses() const;
    bool CanSelection(const QString& command, const ProcessRows& rows) const;
    void RequestSelectedAction(const QString& command);
    // Queues the command for the rows when they allow it and, where it may
    // end processes, the user confirmed it.
    void QueueConfirmed(const QString& word, const ProcessRows& selection);
    void CaptureContextSelection(qint64 x, qint64 y, bool contextual);
    bool BuildContextMenu(QMenu* base);
    // Builds the row menu and shows it at that point of the table's viewport.
    void PopUpRowMenu(const QPoint& at);
    ProcessRows ContextSelection() const { return mContextSelection; }

    // ---- Sorting ---------------------------------------------------------------
    bool SortByColumn(qint64 column);
    int CompareProcessEntries(const ProcessEntry& a, const ProcessEntry& b) const;
    bool MatchesSearch(const ProcessEntry& entry) const;
    QString SortIdentifier() const { return mSort.Identifier(); }
    bool SortDescending() const { return mSort.Descending(); }

    // The entry shown in the row (not a copy); null outside the rows.
    std::shared_ptr<const ProcessEntry> ProcessAtRow(qint64 row) const;
    QString ListError() const { return mListError; }
    bool HaveSnapshot() const { return mHaveSnapshot; }
    QString Query() const { return mQuery; }
    bool ShowAll() const { return mShowAll; }
    const ProcessIconCache& IconCache() const { return mIcons; }

protected:
    void Opening() override;
    void Activated() override;
    void Closing() override;
    void KeepState() override;
    void Resized() override;
    void Resizing() override;
    void MenuBarSelected() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void CreateControls();
    void InitializeControls();
    void ConfigureToolbar();
    void LayoutControls();

    // Gives the row a new picture where it needs one. before: the row as it
    // was, null for a new row. force: every row's picture is checked, not
    // only applications'.
    void ChoosePicture(ProcessListModel::Row& row, const ProcessListModel::Row* before, bool force);
    void UpdateStatus();
    void RefreshWarningBadges();
    // The catalogue started or ended a refresh.
    void CatalogChanged();
    QList<qint64> SelectedRows() const;
    void SelectRows(const QList<qint64>& rows);
    qint64 TopRow() const;
    void ScrollToRow(qint64 row);

    void UpdateActions();
    void ShowSelectedInfo();
    // The selected rows' cells, joined by tabs, one row a line.
    void CopySelectedRows();
    void AddContextCommand(QMenu* menu, const QString& command, const QString& caption, const QString& symbol);

    void QueueSearch();
    void ApplySearch();
    void RestoreSort();
    void ApplySortIndicator();
    QString SearchCallKey() const;
    QString BusyCallKey() const;
    void ConfirmBusy();

    bool mReady = false;
    bool mClosing = false;
    bool mAssigning = false;
    bool mToolbarReady = false;
    bool mShowAll = false;
    bool mHaveSnapshot = false;
    // The refresh seen at an update was still running a moment later.
    bool mBusyConfirmed = false;
    qint64 mSeenRevision = 0;
    QString mQuery;
    ProcessIconCache mIcons;
    // The appearance changed: every row's picture is made again at the next
    // list update.
    bool mRemakePictures = false;
    QString mListError;
    ProcessRows mContextSelection;
    ProcessRows mContextMouseSelection;
    ProcessSortOrder mSort;
    QPointer<ProcessListModel> mList;
    QPointer<ProcessTableView> mTable;
};
