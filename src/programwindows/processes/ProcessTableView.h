#pragma once

#include "controls/table/FillingColumn.h"
#include "core/PreferenceKeys.h"

#include <QPersistentModelIndex>
#include <QTableView>

// The Processes window's table over its ProcessListModel. Columns are
// addressed by identifier (the model's header gives them); the user may
// move and resize them, and their order and widths are saved in the
// preferences after every change and restored when the columns are
// configured. Column numbers are display positions, left to right. Tab
// leaves the table; the Menu key and Shift+F10 send its viewport a keyboard
// menu request at the current row. A current cell that is scrolled out of
// view or hidden is put aside until it shows again or a key moves on from
// it, so a reader never finds a focused cell nobody can see; and the
// current row a refresh moves while another control has the focus says
// nothing to a reader.
// Main thread only.
class ProcessTableView : public QTableView {
    Q_OBJECT
public:
    explicit ProcessTableView(QWidget* parent = nullptr);

    // Restores the layout saved under that name, or applies the default
    // widths (one per model column, "*" for the column that fills the width
    // the others leave).
    void ConfigureColumns(const QString& layoutName, const QStringList& defaultWidths);
    void SaveColumnLayout();
    QString ColumnIdentifierAt(qint64 column) const;
    // The display position of the column of that identifier; -1 for none.
    qint64 ColumnForIdentifier(const QString& identifier) const;
    // The model's column at that display position; -1 outside.
    int LogicalColumn(qint64 column) const;
    QString ColumnPreferenceKey() const { return mColumnPreferenceKey.Name; }

    // The current cell put aside while it cannot be seen; invalid for none.
    QModelIndex SetAsideCurrent() const { return mSetAside; }

protected:
    void resizeEvent(QResizeEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;
    void updateGeometries() override;
    void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool CellShown(const QModelIndex& index) const;
    void KeepCurrentShown();
    void TakeBackCurrent();

    QPersistentModelIndex mSetAside;
    PreferenceKeys::DictionaryKey mColumnPreferenceKey{QString()};
    FillingColumn mFilling;
};
