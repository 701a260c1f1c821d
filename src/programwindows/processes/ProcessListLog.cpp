/*
 * Builds one block of text in memory from the table's model, header and cell geometry, then
 * appends it in a single write. The two identifiers are resolved to columns first; the header is
 * then walked in visual order and the rows in the order shown. Positions are measured in the
 * viewports and mapped to global coordinates.
 */
#include "programwindows/processes/ProcessListLog.h"

#include "programwindows/processes/ProcessTableView.h"

#include <QFile>
#include <QHeaderView>

namespace ProcessListLog {

void Write(const ProcessTableView* table, const char* pidIdentifier, const char* nameIdentifier)
{
    // Raised only past the checks below, so calls that return early leave no gap; a block whose
    // file cannot be opened still uses up a number.
    static int serial = 0;
    const QString path = qEnvironmentVariable("VANTREL_PROCESS_LIST_LOG");
    if (path.isEmpty() || !table || !table->model()) {
        return;
    }
    const QAbstractItemModel* model = table->model();
    const qint64 pidColumn = table->ColumnForIdentifier(QLatin1String(pidIdentifier));
    const qint64 nameColumn = table->ColumnForIdentifier(QLatin1String(nameIdentifier));
    QString block = QStringLiteral("list\t%1\t%2\n").arg(++serial).arg(model->rowCount());
    const QHeaderView* header = table->horizontalHeader();
    for (int column = 0; column < model->columnCount(); ++column) {
        // The loop counts visual positions, so sections come out left to right as seen, while the
        // header wants logical indexes for position and size.
        const int logical = header->logicalIndex(column);
        const QPoint origin = header->viewport()->mapToGlobal(QPoint(header->sectionViewportPosition(logical), 0));
        block += QStringLiteral("column\t%1\t%2\t%3\t%4\t%5\n")
                     .arg(table->ColumnIdentifierAt(column))
                     .arg(origin.x())
                     .arg(origin.y())
                     .arg(header->sectionSize(logical))
                     .arg(header->height());
    }
    // Without a name column the first column is measured instead, and the name field stays empty.
    const int nameLogical = table->LogicalColumn(qMax<qint64>(0, nameColumn));
    const int pidLogical = table->LogicalColumn(pidColumn);
    for (int row = 0; row < model->rowCount(); ++row) {
        const QRect cell = table->visualRect(model->index(row, nameLogical));
        const QPoint origin = table->viewport()->mapToGlobal(cell.topLeft());
        QString name = nameColumn >= 0 ? model->index(row, nameLogical).data().toString() : QString();
        // Tab and line feed delimit the block, so one inside a name would split its record.
        name.replace(QLatin1Char('\t'), QLatin1Char(' ')).replace(QLatin1Char('\n'), QLatin1Char(' '));
        // Pid and name go in together by the last, two-argument arg(), so a name containing "%7"
        // is not taken for a placeholder.
        block += QStringLiteral("row\t%1\t%2\t%3\t%4\t%5\t%6\t%7\n")
                     .arg(row)
                     .arg(origin.x())
                     .arg(origin.y())
                     .arg(cell.width())
                     .arg(cell.height())
                     .arg(pidLogical >= 0 ? model->index(row, pidLogical).data().toString() : QString(), name);
    }
    block += QStringLiteral("end\n");
    // One unbuffered append: a reader never sees half a block.
    QFile file(path);
    if (file.open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Unbuffered)) {
        file.write(block.toUtf8());
    }
}

} // namespace ProcessListLog
