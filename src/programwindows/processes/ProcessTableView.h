#pragma once

#include "controls/table/FillingColumn.h"
#include "core/PreferenceKeys.h"

#include <QTableView>

// The Processes window's table over its ProcessListModel. Columns are
// addressed by identifier (the model's header gives them); the user may
// move and resize them, and their order and widths are saved in the
// preferences after every change and restored when the columns are
// configured. Column numbers are display positions, left to right. Tab
// leaves the table; the Menu key and Shift+F10 send its viewport a keyboard
// menu request at the current row.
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

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    PreferenceKeys::DictionaryKey mColumnPreferenceKey{QString()};
    FillingColumn mFilling;
};
