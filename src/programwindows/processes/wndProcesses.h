#pragma once

#include "processes/ProcessCatalog.h"
#include "programwindows/processes/ProcessIconCache.h"
#include "programwindows/processes/ProcessSortOrder.h"
#include "windows/WindowBVK.h"

#include <QHash>
#include <QLocale>
#include <QPointer>
#include <QStringList>

#include <memory>

class ApplicationLabelBVK;
class ApplicationProgressWheelBVK;
class ApplicationSeparatorBVK;
class CheckboxBVK;
class CrossToolbarBVK;
class CrossToolbarItemBVK;
class ProcessSearchFieldBVK;
class QAction;
class QMenu;
class QTimer;
class SidebarTableBVK;

// The Processes window: every process of the system (or only applications)
// in a table that can be searched and sorted by any column, polled from the
// process catalogue every second and updated in place, with warning badges,
// a toolbar, a context menu and the keyboard handing every action to the
// catalogue's queue. It never signals a process itself. Opened only through
// the application object's opener, which shows it.
class wndProcesses : public WindowBVK {
    Q_OBJECT
public:
    static const QString kLayoutName;
    static constexpr int kPollMs = 1000;
    static constexpr int kSearchDelayMs = 150;
    // How long a refresh must run before the window shows it as busy.
    static constexpr int kBusyDelayMs = 250;

    explicit wndProcesses(QWidget* parent = nullptr);
    ~wndProcesses() override;

    // ---- Controls -----------------------------------------------------------
    CrossToolbarBVK* xToolbar() const;
    ProcessSearchFieldBVK* srchProcesses() const;
    CheckboxBVK* chkShowAllProcesses() const;
    SidebarTableBVK* lstProcesses() const;
    ApplicationLabelBVK* lblStatus() const;
    ApplicationSeparatorBVK* sepStatus() const;
    ApplicationLabelBVK* lblRefreshState() const;
    ApplicationProgressWheelBVK* prgRefreshing() const;

    // ---- Control events -----------------------------------------------------
    void xToolbar_RequestToolbarDetails();
    void xToolbar_Action(const std::shared_ptr<CrossToolbarItemBVK>& item);
    void srchProcesses_TextChanged();
    void chkShowAllProcesses_ValueChanged();
    void lstProcesses_SelectionChanged();
    void lstProcesses_DoublePressed(qint64 row, qint64 column);
    bool lstProcesses_KeyDown(int key);
    bool lstProcesses_MouseDown(qint64 x, qint64 y, bool contextual);
    bool lstProcesses_ConstructContextualMenu(QMenu* base, qint64 x, qint64 y);
    bool lstProcesses_ContextualMenuItemSelected(QAction* item);
    bool lstProcesses_ColumnHeaderPressed(qint64 column);
    bool EditFind_Action();

    // ---- List, status and appearance ------------------------------------------
    void UpdateProcesses(bool force);
    void RefreshAppearance();

    // ---- Selection and actions ------------------------------------------------
    // Copies of the selected rows' entries, top first.
    ProcessRows SelectedProcesses() const;
    bool CanSelection(const QString& command, const ProcessRows& rows) const;
    void RequestSelectedAction(const QString& command);
    void CaptureContextSelection(qint64 x, qint64 y, bool contextual);
    bool BuildContextMenu(QMenu* base);
    ProcessRows ContextSelection() const { return mContextSelection; }

    // ---- Sorting ---------------------------------------------------------------
    bool SortByColumn(qint64 column);
    int CompareProcessEntries(const ProcessEntry& a, const ProcessEntry& b) const;
    bool MatchesSearch(const ProcessEntry& entry) const;
    QString SortIdentifier() const { return mSort.Identifier(); }
    bool SortDescending() const { return mSort.Descending(); }

    // The entry shown in the row (not a copy); null outside the rows.
    std::shared_ptr<ProcessEntry> ProcessAtRow(qint64 row) const;
    QString ListError() const { return mListError; }
    bool HaveSnapshot() const { return mHaveSnapshot; }
    QString Query() const { return mQuery; }
    bool ShowAll() const { return mShowAll; }
    const ProcessIconCache& IconCache() const { return mIcons; }

protected:
    void Opening() override;
    void Activated() override;
    void Closing() override;
    void Resized() override;
    void Resizing() override;
    void MenuBarSelected() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Display positions of the columns, -1 for a missing one.
    struct Columns {
        qint64 Name = -1;
        qint64 Pid = -1;
        qint64 Kind = -1;
        qint64 User = -1;
        qint64 Memory = -1;
    };

    void CreateControls();
    void InitializeControls();
    void ConfigureToolbar();
    void LayoutControls();

    // previous: what the row showed before; null for a row to fill whole.
    void UpdateRow(qint64 row, const std::shared_ptr<ProcessEntry>& entry, const ProcessEntry* previous,
                   const Columns& columns);
    // Returns the entry each row held before, null for rows of processes
    // not shown before. places: the place of each key in shownKeys.
    ProcessRows PlaceRows(const ProcessRows& shown, const QStringList& shownKeys, const QHash<QString, qint64>& places,
                          bool& rowsChanged);
    void UpdateStatus();
    void RefreshWarningBadges();
    void PollProcesses();
    void StartRefreshTimer();
    Columns CurrentColumns() const;
    void SetCellTooltip(qint64 row, qint64 column, const QString& text);
    void SetCellAlignment(qint64 row, qint64 column, Qt::Alignment alignment);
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
    // The refresh seen at a poll was still running a moment later.
    bool mBusyConfirmed = false;
    qint64 mSeenRevision = 0;
    QString mQuery;
    QPointer<QTimer> mTimer;
    ProcessIconCache mIcons;
    QHash<QString, QString> mAppliedIcons;
    QString mListError;
    ProcessRows mContextSelection;
    ProcessRows mContextMouseSelection;
    ProcessSortOrder mSort;
    // The entry, key and applied warning flags of every table row, in row order.
    ProcessRows mRowEntries;
    QStringList mRowKeys;
    QList<qint64> mRowFlags;
    // The locale of the memory figures, made once.
    QLocale mLocale;
    // The table, kept at hand: the list update reaches it for every cell.
    QPointer<SidebarTableBVK> mTable;
};
