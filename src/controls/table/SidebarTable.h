#pragma once

#include "controls/table/FillingColumn.h"
#include "core/PreferenceKeys.h"

#include <QMap>
#include <QStringList>
#include <QTableWidget>

#include <memory>
#include <optional>

class DualPicture;

// The program's table. Columns are addressed by identifier: the window hands
// them over once with a layout name, the user may move and resize them, and
// the order and widths are saved in the preferences after every change and
// restored at the next configuration. Column numbers are display positions,
// left to right. Rows can be marked as separators, carry a 16-point picture
// in the icon column, show as alerts in red, and carry warning flags that
// put badges behind the "name" cell's text. Main thread only.
class SidebarTable : public QTableWidget {
    Q_OBJECT
public:
    static const QString kSeparatorTag;

    explicit SidebarTable(QWidget* parent = nullptr);

    // ---- Columns ------------------------------------------------------------
    // Rejects (changing nothing) an empty list, lists of unequal length and
    // empty, TAB-holding or repeated identifiers; else restores the saved
    // layout or applies the defaults.
    void ConfigureColumns(const QString& layoutName, const QStringList& identifiers, const QStringList& headers,
                          const QStringList& defaultWidths);
    // Writes the current order and widths, synchronises and reads them back.
    void SaveColumnLayout();
    QString ColumnIdentifierAt(qint64 column) const;
    // The display position of the first column of that identifier; -1 for none.
    qint64 ColumnForIdentifier(const QString& identifier) const;
    void SetCellTextForIdentifier(qint64 row, const QString& identifier, const QString& text);
    void SetIconColumnIdentifier(const QString& identifier) { mIconColumnIdentifier = identifier; }
    QString IconColumnIdentifier() const { return mIconColumnIdentifier; }
    QString ColumnPreferenceKey() const { return mColumnPreferenceKey.Name; }

    // Cells by display position; nothing for a cell outside the table.
    QString CellTextAt(qint64 row, qint64 column) const;
    void SetCellTextAt(qint64 row, qint64 column, const QString& text);
    QVariant CellTagAt(qint64 row, qint64 column) const;
    void SetCellTagAt(qint64 row, qint64 column, const QVariant& tag);
    qint64 CellAlignmentOffsetAt(qint64 row, qint64 column) const;

    // ---- Rows -----------------------------------------------------------------
    void SetRowPictureRetina(qint64 row, const std::shared_ptr<DualPicture>& picture);
    // The same for the cell at that display position, which must be the
    // icon column's.
    void SetCellPicture(qint64 row, qint64 column, const std::shared_ptr<DualPicture>& picture);
    // Gives a cell not yet in a table the picture SetRowPictureRetina gives a
    // row's icon cell; the table hears nothing until the cell is set.
    static void PutPicture(QTableWidgetItem* cell, const std::shared_ptr<DualPicture>& picture);
    void MarkSeparator(qint64 row);
    // Removes every row and forgets alerts and warnings.
    void RemoveAllRows();
    // Forgets spans, alerts and warnings and keeps the rows.
    void ClearRowMarks();
    void SetRowAlert(qint64 row, bool value);
    void SetRowWarningFlags(qint64 row, qint64 flags);
    qint64 RowWarningFlags(qint64 row) const;
    void ClearWarningFlags();
    bool HasAlertRows() const { return mAlertRows.has_value(); }
    bool HasWarningRows() const { return mWarningRows.has_value(); }

    // Draws the cell's text itself when the row is marked; false leaves it to
    // the table. g's origin is the cell's top-left corner and (x, y) is where
    // the table would put the text's baseline.
    bool PaintCellText(QPainter* g, const QSizeF& cell, qint64 row, qint64 column, qint64 x, qint64 y);

protected:
    void resizeEvent(QResizeEvent* event) override;
    // The two redraws the row marks ask for.
    virtual void RefreshCell(qint64 row, qint64 column);
    virtual void RefreshRow(qint64 row);

private:
    bool ValidRow(qint64 row) const;
    int LogicalColumn(qint64 column) const;
    QTableWidgetItem* ItemAt(qint64 row, qint64 column, bool create);
    std::optional<std::pair<QStringList, QStringList>> StoredLayout(const QStringList& identifiers) const;
    void ApplyColumns(const QStringList& identifiers, const QStringList& headers, const QStringList& order,
                      const QStringList& widths);
    void Event_ColumnReordered();

    PreferenceKeys::DictionaryKey mColumnPreferenceKey{QString()};
    FillingColumn mFilling;
    QString mIconColumnIdentifier;
    std::optional<QMap<qint64, bool>> mAlertRows;
    std::optional<QMap<qint64, qint64>> mWarningRows;
};
