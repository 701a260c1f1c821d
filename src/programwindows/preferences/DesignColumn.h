#pragma once

#include <QMargins>
#include <Qt>

class QGridLayout;
class QLayout;
class QWidget;

// A pane laid out as rows of a grid, each row at least as tall as the
// pane's design at the desktop's default font and the gaps between rows
// fixed: at that font every control keeps its place, and a larger font makes
// the rows taller and wider instead of cutting their text. Extra room goes
// below the last row.
class DesignColumn {
public:
    DesignColumn(QWidget* page, const QMargins& margins, int columns = 1, int columnGap = 0);

    // Fixed space below the row before.
    void Gap(int height);
    // Starts a row at least designHeight high.
    void NewRow(int designHeight);
    // A control or a row of controls in the current row; span -1 reaches the
    // last column. A control with an alignment takes the height its content
    // asks (a label its text's), one without fills the row.
    void Put(QWidget* control, int column = 0, int span = 1, Qt::Alignment alignment = {}, int indent = 0);
    void Put(QLayout* layout, int column = 0, int span = 1, int indent = 0);
    // A row of one control across every column.
    void Row(QWidget* control, int designHeight, Qt::Alignment alignment = {}, int indent = 0);
    void Finish();

    QGridLayout* Grid() const { return mGrid; }
    // The least width a column takes (a label column keeps its design
    // width while its words fit).
    void SetColumnWidth(int column, int width);

private:
    QGridLayout* mGrid = nullptr;
    int mRow = -1;
};
