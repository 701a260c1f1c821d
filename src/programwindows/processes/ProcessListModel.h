#pragma once

#include "processes/ProcessCatalog.h"

#include <QAbstractTableModel>
#include <QHash>
#include <QLocale>
#include <QMultiHash>

#include <functional>
#include <memory>
#include <vector>

class DualPicture;

// The rows of the Processes window: one row per process in the window's
// order, with the columns Name, PID, Kind, User and Memory. Texts and
// tooltips are made when a view asks for them. A new list changes the rows
// as a view can follow it cheaply: rows of new processes go in as one block,
// one layout change puts every row at its place (selection, current row and
// other persistent indexes follow their processes), rows of processes gone
// leave as one block, and only rows whose figures changed are reported
// changed. A row is one process: the same pid, user id and start token.
// Main thread only.
class ProcessListModel : public QAbstractTableModel {
    Q_OBJECT
public:
    enum Column { kNameColumn, kPidColumn, kKindColumn, kUserColumn, kMemoryColumn, kColumnCount };
    // The column's identifier, in the header.
    static constexpr int kIdentifierRole = Qt::UserRole;
    // The name cell's picture, a std::shared_ptr<DualPicture> (may be null).
    static constexpr int kPictureRole = Qt::UserRole + 1;
    // The name cell's warning flags, kept within 0...7.
    static constexpr int kWarningFlagsRole = Qt::UserRole + 3;
    // Every cell of a row whose process does not respond: true.
    static constexpr int kAlertRole = Qt::UserRole + 4;

    // A row to show: the process, its warning flags, its picture and what
    // the picture was made from (the caller's key).
    struct Row {
        std::shared_ptr<const ProcessEntry> Entry;
        qint64 Flags = 0;
        std::shared_ptr<DualPicture> Picture;
        QString PictureKey;
    };
    // Gives a row its picture and picture key, told what the row was before
    // (null for a process new to the list). A row left without a picture
    // keeps the one it had.
    using PictureChoice = std::function<void(Row& row, const Row* before)>;

    explicit ProcessListModel(QObject* parent = nullptr);
    ~ProcessListModel() override;

    static QString Identifier(int column);
    // Whether the two are one process.
    static bool SameProcess(const ProcessEntry& a, const ProcessEntry& b);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

    // Shows these rows, one row per process, in the order given, or with
    // order[k] the row shown k-th. refill: every row is reported changed, not
    // only those whose figures, flags or picture changed.
    void SetRows(std::vector<Row> rows, const std::vector<int>& order, bool refill, const PictureChoice& choose = {});
    void Clear();

    // Null outside the rows.
    std::shared_ptr<const ProcessEntry> EntryAt(int row) const;
    // The row of that process; -1 for none.
    int RowOf(const ProcessEntry& entry) const;
    // The cell's text as a view shows it.
    QString TextAt(int row, int column) const;
    void SetFlags(int row, qint64 flags);

private:
    // A row with its process's pid and user id at hand, so that finding a
    // row reads the entry only to tell two processes of one pid apart.
    struct Held : Row {
        explicit Held(Row&& row);
        qint32 Pid = 0;
        quint32 Uid = 0;
    };

    const Held& HeldAt(int row) const;
    // The index in mRows of the row of that process; -1 for none.
    int FindHeld(qint32 pid, quint32 uid, const QString& token) const;
    void PlaceRows(std::vector<Held>& held, std::vector<int>& shown, const std::vector<int>& oldRowOf);
    void IndexRows();
    void ReportChanged(const std::vector<bool>& changed);

    // The rows in the order the last list gave them, and the order shown:
    // mShown[row] is the index in mRows of the row shown there, mPlaceOf the
    // other way round.
    std::vector<Held> mRows;
    std::vector<int> mShown;
    std::vector<int> mPlaceOf;
    // The first row of each pid, and any further rows of a pid (another
    // user or start token: rare), as indexes in mRows.
    QHash<qint32, int> mRowOfPid;
    QMultiHash<qint32, int> mMoreRowsOfPid;
    // The locale of the memory figures, made once.
    QLocale mLocale;
};
