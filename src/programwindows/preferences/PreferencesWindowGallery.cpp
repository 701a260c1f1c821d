/*
 * Fills and drives the table of ready-made tray icons: it builds the cells, paints their pictures
 * and marks, and turns clicks, keys and context menu picks into one kind of choice. The table
 * works in rows and columns, while the choices, the pictures and the cursor share one flat index,
 * row * kGalleryColumns + column. BuildQuickIconGrid has to run first, as it raises the ready flag
 * that the refresh methods test. Every way of choosing ends in ChooseQuickIcon, which puts the
 * value into the text field and lets ApplyIconTextDraft save it.
 */
#include "programwindows/preferences/PreferencesWindow.h"

#include "controls/StatusIconTable.h"
#include "controls/text/TextFieldUndo.h"
#include "foundation/DeferredCalls.h"
#include "foundation/PlainText.h"
#include "trayicon/TrayIconChoice.h"
#include "trayicon/TrayIconController.h"

#include <QApplication>
#include <QMenu>
#include <QPainter>
#include <QScopedValueRollback>

namespace {

constexpr int kGalleryColumns = 10;
constexpr double kQuickIconPoints = 24;
constexpr int kQuickIconMenuDelay = 1;

} // namespace

void PreferencesWindow::BuildQuickIconGrid()
{
    mQuickIconChoices = TrayIconController::QuickChoices();
    mStatusIcons->clearContents();
    mStatusIcons->setRowCount(0);
    mStatusIcons->setColumnCount(kGalleryColumns);
    // Rows are added whole, so the last one may hold cells without a choice: 23 choices give 3
    // rows and 30 cells, and QuickIconAt returns null for the last 7.
    for (int index = 0; index < mQuickIconChoices.size(); index += kGalleryColumns) {
        const int row = mStatusIcons->rowCount();
        mStatusIcons->insertRow(row);
        for (int column = 0; column < kGalleryColumns; ++column) {
            // The table owns the item from here on and deletes it when its contents are cleared.
            mStatusIcons->setItem(row, column, new QTableWidgetItem(QString()));
        }
    }
    // Raised before the refresh, which returns at once while the flag is false.
    mIconEditorReady = true;
    RefreshQuickIconPictures();
}

void PreferencesWindow::RefreshQuickIconPictures()
{
    if (!mIconEditorReady || mIconClosing) {
        return;
    }
    // One picture is appended per choice, in the same order, so that a single index fits both
    // lists.
    mQuickIconPictures.clear();
    for (const ChoiceRef& choice : std::as_const(mQuickIconChoices)) {
        mQuickIconPictures.append(TrayIconController::Preview(choice.get(), kQuickIconPoints));
    }
}

QImage PreferencesWindow::QuickIconPicture(int index) const
{
    // An index outside the list gives a null image, for which PaintQuickIcon draws a question
    // mark.
    return index >= 0 && index < mQuickIconPictures.size() ? mQuickIconPictures.at(index) : QImage();
}

PreferencesWindow::ChoiceRef PreferencesWindow::QuickIconAt(int row, int column) const
{
    // Qt's rowAt and columnAt give -1 outside the cells. The upper column test matters too: column
    // 12 of row 0 would otherwise be read as index 12, which is row 1, column 2.
    if (row < 0 || column < 0 || column >= kGalleryColumns) {
        return nullptr;
    }
    // Multiplied in 64 bits, so a very large row cannot overflow before it is compared with the
    // size.
    const qint64 index = qint64(row) * kGalleryColumns + column;
    return index < mQuickIconChoices.size() ? mQuickIconChoices.at(int(index)) : nullptr;
}

bool PreferencesWindow::QuickIconIsSelected(const TrayIconChoice* choice) const
{
    if (!choice) {
        return false;
    }
    const QString kind = TrayIconController::SelectedKind();
    // The default choice is matched by kind alone, the others by their value.
    if (choice->Kind() == QLatin1String("default")) {
        return kind == QLatin1String("default");
    }
    // With a selection of another kind, no cell beyond the default test above is marked, even if
    // the stored text equals a choice's value.
    if (kind != QLatin1String("text") && kind != QLatin1String("emoji") && kind != QLatin1String("glyph")) {
        return false;
    }
    // The choice's own kind is not compared, so typing the same character by hand also marks its
    // cell.
    return choice->Value() == TrayIconController::SelectedText();
}

void PreferencesWindow::UpdateQuickIconText()
{
    if (!mIconEditorReady || mIconClosing) {
        return;
    }
    for (int index = 0; index < mQuickIconChoices.size(); ++index) {
        const TrayIconChoice* choice = mQuickIconChoices.at(index).get();
        QTableWidgetItem* cell = mStatusIcons->item(index / kGalleryColumns, index % kGalleryColumns);
        if (!cell) {
            continue;
        }
        // PaintQuickIcon shows the selection as a tick and does not draw this text, so the state
        // is also put into words here.
        cell->setText(QuickIconIsSelected(choice) ? QStringLiteral("Selected: ") + choice->Title() : choice->Title());
        QString tip = choice->Title();
        if (!choice->Value().isEmpty()) {
            tip += QStringLiteral(" — ") + choice->Value();
        }
        cell->setToolTip(PlainText::ToolTip(tip));
    }
}

bool PreferencesWindow::PaintQuickIcon(QPainter& g, int row, int column, int cellWidth, int cellHeight)
{
    const ChoiceRef choice = QuickIconAt(row, column);
    if (!choice) {
        return true;
    }
    const int index = row * kGalleryColumns + column;
    const QImage picture = QuickIconPicture(index);
    g.setRenderHint(QPainter::SmoothPixmapTransform);
    if (!picture.isNull()) {
        const int size = int(kQuickIconPoints);
        // Centred in the cell: in a 40 wide cell the 24 wide picture starts at 8.
        g.drawImage(QRect((cellWidth - size) / 2, (cellHeight - size) / 2, size, size), picture);
    } else {
        QFont font = g.font();
        font.setPointSize(13);
        g.setFont(font);
        g.setPen(palette().color(QPalette::Disabled, QPalette::Text));
        const int width = g.fontMetrics().horizontalAdvance(QStringLiteral("?"));
        g.drawText((cellWidth - width) / 2, 26, QStringLiteral("?"));
    }
    if (QuickIconIsSelected(choice.get())) {
        QFont font = g.font();
        font.setPointSize(9);
        g.setFont(font);
        g.setPen(palette().color(QPalette::Text));
        g.drawText(cellWidth - 11, 11, QStringLiteral("✓"));
    }
    // The outline marks the keyboard cursor, which can stand on another cell than the tick until
    // Return, Enter or Space chooses it.
    if (index == mQuickIconCursorIndex && isActiveWindow() && mStatusIcons->hasFocus()) {
        g.setRenderHint(QPainter::Antialiasing);
        g.setPen(QPen(palette().color(QPalette::Highlight), 1));
        g.setBrush(Qt::NoBrush);
        g.drawRoundedRect(QRectF(2, 2, cellWidth - 4, cellHeight - 4), 3, 3);
    }
    return true;
}

void PreferencesWindow::ChooseQuickIcon(int row, int column)
{
    const ChoiceRef choice = QuickIconAt(row, column);
    if (IconEditorBusy() || !choice) {
        return;
    }
    // A waiting commit of typed text is dropped, as that text is replaced below and the new one
    // applied straight away.
    DeferredCalls::Cancel(this, QStringLiteral("CommitIconText"));
    mQuickIconCursorIndex = row * kGalleryColumns + column;
    {
        // While this is set, IconTextChanged ignores the new text and so does not arm a delayed
        // commit for it.
        const QScopedValueRollback<bool> guard(assigningValues, true);
        // The default icon is represented by an empty field, which RefreshIconTextPreview also
        // reads as the default.
        mIconText->setText(choice->Kind() == QLatin1String("default") ? QString() : choice->Value());
    }
    // Set by hand because the guarded setText skipped IconTextChanged; with both flags false,
    // ApplyIconTextDraft would return without saving.
    mIconDraftDirty = true;
    mIconTextPending = true;
    mStatusIcons->setFocus(Qt::OtherFocusReason);
    RepaintGallery();
    ApplyIconTextDraft(true);
}

bool PreferencesWindow::QuickIconKeyDown(Qt::Key key)
{
    if (IconEditorBusy() || mQuickIconChoices.isEmpty()) {
        return false;
    }
    const int last = int(mQuickIconChoices.size()) - 1;
    switch (key) {
    case Qt::Key_Left:
        mQuickIconCursorIndex = std::max(0, mQuickIconCursorIndex - 1);
        break;
    case Qt::Key_Right:
        mQuickIconCursorIndex = std::min(last, mQuickIconCursorIndex + 1);
        break;
    case Qt::Key_Up:
        // Up and down stop at the ends instead of keeping the column: with 23 choices, down from
        // 15 goes to 22, and up from 4 goes to 0.
        mQuickIconCursorIndex = std::max(0, mQuickIconCursorIndex - kGalleryColumns);
        break;
    case Qt::Key_Down:
        mQuickIconCursorIndex = std::min(last, mQuickIconCursorIndex + kGalleryColumns);
        break;
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Space:
        ChooseQuickIcon(mQuickIconCursorIndex / kGalleryColumns, mQuickIconCursorIndex % kGalleryColumns);
        return true;
    default:
        return false;
    }
    RepaintGallery();
    return true;
}

bool PreferencesWindow::lstStatusIcons_CellPressed(int row, int column)
{
    ChooseQuickIcon(row, column);
    return true;
}

bool PreferencesWindow::lstStatusIcons_KeyDown(Qt::Key key)
{
    return QuickIconKeyDown(key);
}

bool PreferencesWindow::lstStatusIcons_ConstructContextualMenu(QMenu* base, int x, int y)
{
    const int row = mStatusIcons->rowAt(y);
    const int column = mStatusIcons->columnAt(x);
    const ChoiceRef choice = QuickIconAt(row, column);
    if (choice) {
        // A single ampersand in a menu title would be taken as a shortcut mark, so it is doubled
        // to show as typed.
        QAction* use = base->addAction(QStringLiteral("Use ")
                                       + QString(choice->Title()).replace(QLatin1Char('&'), QStringLiteral("&&")));
        use->setData(row * kGalleryColumns + column);
    }
    if (!choice || choice->Kind() != QLatin1String("default")) {
        // Index 0 stands for the default icon here, so the default choice has to come first in
        // QuickChoices.
        base->addAction(QStringLiteral("Use Default Icon"))->setData(0);
    }
    return true;
}

bool PreferencesWindow::lstStatusIcons_ContextualMenuItemSelected(const QVariant& tag)
{
    bool ok = false;
    const qint64 index = tag.toLongLong(&ok);
    // An action without data gives an invalid variant and is turned away, as is an index outside
    // the choices.
    if (!tag.isValid() || !ok || index < 0 || index >= mQuickIconChoices.size()) {
        return false;
    }
    mQuickIconMenuIndex = int(index);
    // The choice is applied from a later call, after this handler has returned; until then the
    // index waits in mQuickIconMenuIndex.
    DeferredCalls::CallLater(this, QStringLiteral("ApplyQuickIconMenuSelection"), kQuickIconMenuDelay,
                             [this] { ApplyQuickIconMenuSelection(); });
    return true;
}

void PreferencesWindow::ApplyQuickIconMenuSelection()
{
    if (mIconClosing) {
        return;
    }
    const int index = mQuickIconMenuIndex;
    // Cleared before use, so a repeated call finds -1 and chooses nothing.
    mQuickIconMenuIndex = -1;
    if (index >= 0 && index < mQuickIconChoices.size()) {
        ChooseQuickIcon(index / kGalleryColumns, index % kGalleryColumns);
    }
}

void PreferencesWindow::RefreshIconGalleryAppearance()
{
    if (mIconClosing) {
        return;
    }
    RefreshQuickIconPictures();
    RefreshIconTextPreview();
    UpdateQuickIconText();
    UpdateIconEditorStatus();
    RepaintGallery();
}

void PreferencesWindow::RepaintGallery()
{
    // The list's current cell follows the gallery's cursor, for the Menu key
    // and for screen readers.
    const int row = mQuickIconCursorIndex / kGalleryColumns;
    const int column = mQuickIconCursorIndex % kGalleryColumns;
    // NoUpdate moves the current cell but leaves the table's own selection alone.
    if (row < mStatusIcons->rowCount()
        && (mStatusIcons->currentRow() != row || mStatusIcons->currentColumn() != column)) {
        mStatusIcons->setCurrentCell(row, column, QItemSelectionModel::NoUpdate);
    }
    // Asked for even when the current cell has not moved, as the ticks and pictures may have
    // changed.
    mStatusIcons->viewport()->update();
}
