#pragma once

#include "controls/sidebarlistbox/SidebarListboxBase.h"
#include "controls/sidebarlistbox/SidebarListboxEvents.h"

#include <QColor>
#include <QVariant>

#include <memory>

class DualPicture;
class SidebarListboxCellData;
class SidebarListboxData;

// The sidebar list box: a list that paints every cell itself in one of nine
// background styles, keeps a row object and cell objects for the holder's
// data, treats header rows apart in selection and keyboard handling, sizes
// columns from their contents, sorts by typed cell tags, searches as the user
// types and drags rows as tab-separated text. Its events reach the window
// that holds it through Events.
//
// Background styles: 1 Striped, 2 SourcesList, 3 Dark, 4 Ferrolite,
// 5 FerroliteCapsule, 6 StripedHeaderLook, 7 MessagesApp, 8 Minimal (Dark in
// the dark appearance), 9 MinimalRounded; 0 and any other number Default.
class SidebarListbox : public SidebarListboxBase {
    Q_OBJECT
public:
    explicit SidebarListbox(QWidget* parent = nullptr);
    ~SidebarListbox() override;

    SidebarListboxEvents Events;

    // Settings that change the look redraw every cell.
    qint64 BackgroundStyle() const { return mBackgroundStyle; }
    void SetBackgroundStyle(qint64 style);
    bool HasRightBorder() const { return mHasRightBorder; }
    void SetHasRightBorder(bool value);
    bool AllowResizableColumnsFromRows() const { return mAllowResizableColumnsFromRows; }
    void SetAllowResizableColumnsFromRows(bool value) { mAllowResizableColumnsFromRows = value; }
    bool ShowGridLines() const { return mShowGridLines; }
    void SetShowGridLines(bool value);
    qint64 CellFontSize() const { return mCellFontSize; }
    void SetCellFontSize(qint64 size);
    QString CellTextFont() const { return mCellTextFont; }
    void SetCellTextFont(const QString& font);
    bool RoundedRowCorners() const { return mRoundedRowCorners; }
    void SetRoundedRowCorners(bool value);
    // Sets the list's font size and the cell font size, truncated.
    void SetFontSize(double size) override;
    // -1 clears the selection; a header row or a row out of range is ignored.
    void SetSelectedRowIndex(qint64 row) override;

    bool SearchOnKeydown = false;
    qint64 DefaultSearchColumn = 0;
    // The column that shows row pictures; -1 means column 0.
    qint64 CustomRowPictureColumn = 0;
    bool HasFocus = false;
    // Leaves out the extra indent of style 2.
    bool SkipDefaultIndent = false;
    bool MouseWithinBounds = false;
    qint64 LastClickedRow = -1;
    qint64 LastClickedColumn = -1;
    QColor TextShadowColor = QColor(0, 0, 0);
    bool TextShadowEnabled = false;
    // Sorting compares cell tags instead of cell texts.
    bool CompareRowsCellTag = false;
    // Small-text settings for the holder's own drawing, set by the text style.
    QString SmallTextFontFont;
    double SmallTextFontSize = 0;
    QColor SmallTextShadowColor = QColor(0, 0, 0);
    bool SmallTextShadowEnabled = false;
    QColor SmallTextColor = QColor(0, 0, 0);
    bool InvertRowPicturesInDarkMode = false;

    // The list's hook after its rows or what is visible changed: raises the
    // holder's UpdateScrollbar, keeps the scroll position within the rows and
    // schedules a repaint. Painting never calls it.
    void UpdateScrollbar();

    // Adding and removing rows.
    void AddRowSmart(const QString& text, bool isHeader, const QVariant& tag, std::shared_ptr<DualPicture> picture,
                     qint64 indent);
    void InsertRowSmart(qint64 row, const QString& text, bool isHeader, const QVariant& tag,
                        std::shared_ptr<DualPicture> picture, qint64 indent);
    void AddExpandableRowSmart(const QString& text, bool isHeader, const QVariant& tag,
                               std::shared_ptr<DualPicture> picture, qint64 indent);
    void AddExpandableRowAt(qint64 row, const QString& text, bool isHeader, const QVariant& tag,
                            std::shared_ptr<DualPicture> picture, qint64 indent);
    void AddRowAt(qint64 row, const QString& text, qint64 indent) override;
    // One row whose columns hold the texts in order; no texts adds no row.
    void AddRow(const QStringList& texts) override;
    void AddExpandableRow(const QString& text) override;
    void AddRowWithCellTags(const QString& text, const QVariantList& cellTags);
    // Texts past the 65th are dropped.
    void AddRowWithColumns(const QStringList& texts);
    void AddRowWithRowTagAndCellTags(const QString& text, const QVariant& rowTag, const QVariantList& cellTags);
    virtual void RemoveAt(qint64 row);
    void RemoveAllRows() override;

    // Row and cell data.
    bool RowInBounds(qint64 row) const;
    bool ColumnInBounds(qint64 column) const;
    bool CellInBounds(qint64 row, qint64 column) const;
    qint64 RowTypeForIndex(qint64 row);
    bool RowIsHeader(qint64 row) const;
    void SetRowIsHeader(qint64 row, bool value);

    // Row and cell attributes. A row or cell out of range raises
    // OutOfBoundsException.
    QVariant RowTagAt(qint64 row);
    void SetRowTagAt(qint64 row, const QVariant& tag);
    QVariant CellTagAt(qint64 row, qint64 column);
    void SetCellTagAt(qint64 row, qint64 column, const QVariant& tag);
    QVariant CellDataAt(qint64 row, qint64 column);
    void SetCellDataAt(qint64 row, qint64 column, const QVariant& data);
    virtual bool RowShowCount(qint64 row);
    void SetRowShowCount(qint64 row, bool value);
    QVariant RowCountBoxValue(qint64 row);
    void SetRowCountBoxValue(qint64 row, const QVariant& value);
    // Asks the holder through RowPictureRequested while the row has none.
    std::shared_ptr<DualPicture> RowPictureRetina(qint64 row);
    void SetRowPictureRetina(qint64 row, std::shared_ptr<DualPicture> picture);
    bool UseAltRowTextColor(qint64 row);
    void SetUseAltRowTextColor(qint64 row, bool value);
    QColor RowTextColor(qint64 row);
    void SetRowTextColor(qint64 row, const QColor& color);
    qint64 RowLevel(qint64 row);
    void SetRowLevel(qint64 row, qint64 level);
    bool CellHasCheckbox(qint64 row, qint64 column);
    void SetCellHasCheckBox(qint64 row, qint64 column, bool value);
    // Sets the value and raises the holder's CellAction, changed or not.
    void SetCellCheckBoxValueAt(qint64 row, qint64 column, bool value) override;
    qint64 LastListIndex() const { return mLastListIndex; }

    // Geometry inside a cell, in points from its left edge.
    virtual qint64 AbsoluteCellIndent(qint64 row, qint64 column);
    virtual qint64 AbsoluteCellExtrasWidth(qint64 row, qint64 column);
    virtual qint64 AbsoluteCellTextIndent(qint64 row, qint64 column);
    virtual qint64 AbsoluteCellTextRightIndent(qint64 row, qint64 column);
    // With useFramework false, the column whose span holds x (edges belong
    // to the left column), -1 for none; y is not used.
    using SidebarListboxBase::ColumnFromXY;
    virtual qint64 ColumnFromXY(qint64 x, qint64 y, bool useFramework) const;
    // Whole rows that fit the rows area; 0 while the row height is below 1.
    virtual qint64 VisibleRowCount() const;
    virtual qint64 GetTotalColumnWidths() const;

    // Text style of a cell, set on g for the painting that follows.
    virtual void SetProperListTextStyle(SidebarListboxGraphics& g, qint64 row, qint64 column);

    // Selection.
    void SetSelectionFromXY(qint64 x, qint64 y);
    void SetListboxSelection(const QVariant& firstTag, const QVariant& secondTag, qint64 fallbackRow);
    qint64 SelEndIndex() const;
    void SetHighlightRow(qint64 row);
    qint64 GetHighlightRow() const { return mDragHighlightRow; }
    void SelectionChangedPause() { mSuspendChangedEvents = true; }
    void SelectionChangedResume() { mSuspendChangedEvents = false; }
    void SelectionChangedExecute();

    // Columns, headings and sorting.
    void AdjustColumnWidths(bool allowShrink);
    QString GetActualColumnWidths(qint64 minimum) const;
    void SetColumnCount(qint64 count) override;
    void SetSortingColumn(qint64 column) override;
    void SetHeadingIndex(qint64 column) override;
    void PressHeader(qint64 column) override;

    // The Select All command: every row but the header rows.
    bool EditSelectAll_Action();

public slots:
    void selectAll() override;
    // The menu bar is about to show while the list has the focus.
    void Event_MenuBarSelected();

protected:
    // The list's handling of its events; each hands over to Events as it says.
    bool PaintCellBackground(SidebarListboxGraphics& g, qint64 row, qint64 column) override;
    bool PaintCellText(SidebarListboxGraphics& g, qint64 row, qint64 column, qint64 x, qint64 y) override;
    bool KeyDown(const QString& key) override;
    void KeyUp(const QString& key) override;
    bool ArrowKeyDown(Qt::Key key) override;
    bool MouseDown(qint64 x, qint64 y) override;
    void MouseDrag(qint64 x, qint64 y) override;
    void MouseUp(qint64 x, qint64 y) override;
    void MouseMove(qint64 x, qint64 y) override;
    void MouseEnter() override;
    void MouseExit() override;
    bool MouseWheel(qint64 x, qint64 y, qint64 deltaX, qint64 deltaY) override;
    bool CellPressed(qint64 row, qint64 column, qint64 x, qint64 y) override;
    void CellAction(qint64 row, qint64 column) override;
    bool DoublePressed() override;
    bool DragRow(QMimeData& drag, qint64 row) override;
    bool DragReorderRows(qint64 newPosition, qint64 parentRow) override;
    void RowExpanded(qint64 row) override;
    void RowCollapsed(qint64 row) override;
    bool RowComparison(qint64 row1, qint64 row2, qint64 column, qint64& result) override;
    std::vector<SortKey> SortKeys(qint64 column) override;
    bool HeaderPressed(qint64 column) override;
    bool ConstructContextualMenu(QMenu* base, qint64 x, qint64 y) override;
    void FocusReceived() override;
    void FocusLost() override;
    void SelectionChanged() override;
    void Opening() override;
    void MenuBarSelected() override;
    qint64 DisclosureIndent(qint64 row) const override;

    // The list's own helpers, open to subclasses.
    std::shared_ptr<SidebarListboxData> PrivateRowData(qint64 row);
    void SetPrivateRowData(qint64 row, std::shared_ptr<SidebarListboxData> data);
    std::shared_ptr<SidebarListboxCellData> PrivateCellData(qint64 row, qint64 column);
    void SetPrivateCellData(qint64 row, qint64 column, std::shared_ptr<SidebarListboxCellData> data);
    qint64 GetRowCellIndent(qint64 row, qint64 column);
    bool ClickWasInCheckbox(qint64 row, qint64 column, qint64 x, qint64 y);
    void PaintCellText(SidebarListboxGraphics& g, qint64 row, qint64 column, bool skipEvent);
    void PaintCountBox(SidebarListboxGraphics& g, qint64 row, bool highlighted, qint64 x, qint64& rightIndent);
    void PaintBackground_Default(SidebarListboxGraphics& g, qint64 row, qint64 column);
    void PaintBackground_Ferrolite(SidebarListboxGraphics& g, qint64 row, qint64 column, bool capsuleHighlight);
    void PaintBackground_Dark(SidebarListboxGraphics& g, qint64 row, qint64 column);
    void PaintBackground_MinimalRounded(SidebarListboxGraphics& g, qint64 row, qint64 column);
    void PaintBackground_Minimal(SidebarListboxGraphics& g, qint64 row, qint64 column);
    void PaintBackground_Striped(SidebarListboxGraphics& g, qint64 row, qint64 column, bool drawAsHeader);
    void PaintBackground_SourcesList(SidebarListboxGraphics& g, qint64 row, qint64 column);
    void PaintBackground_SourcesListLegacy(SidebarListboxGraphics& g, qint64 row, qint64 column);
    void PaintBackground_MessagesApp(SidebarListboxGraphics& g, qint64 row, qint64 column);
    // The rounded outline of the row a drag would drop on; filled light
    // unless the row is selected.
    void PaintDropTargetRow(SidebarListboxGraphics& g, qint64 row, double width, double rowHeight);
    void PaintGradient(SidebarListboxGraphics& g, const QColor& topLine, const QColor& gradientTop,
                       const QColor& gradientBottom);
    std::shared_ptr<DualPicture> GetCheckboxImage(bool checked);
    void HandleSelectionChanged();
    bool HandleKeyDownSearch(const QString& key);
    void Handle_DoubleClick();
    void RemoveRow(qint64 row);
    // The window is active and the list and its enclosing controls enabled;
    // the focused look also needs the focus.
    bool HasActiveLook() const;
    bool HasFocusedLook() const;

private:
    void PaintCellFrame(SidebarListboxGraphics& g, qint64 row, qint64 column, const QColor& light, const QColor& dark);

    qint64 mBackgroundStyle = 0;
    bool mHasRightBorder = false;
    bool mAllowResizableColumnsFromRows = false;
    bool mShowGridLines = false;
    QString mCellTextFont;
    qint64 mCellFontSize = 0;
    bool mRoundedRowCorners = false;
    bool mSuspendChangedEvents = false;
    qint64 mDragHighlightRow = -1;
    qint64 mLastListIndex = -1;
    qint64 LastCellClickColumn = 0;
    qint64 LastCellClickRow = 0;
    qint64 MouseDownX = 0;
    qint64 MouseDownY = 0;
    double LastKeyPressedAt = 0;
    QString LastKeyPressed;
    QColor OddRowColor = QColor(0xFF, 0xFF, 0xFF);
    QColor EvenRowColor = QColor(0xF2, 0xF2, 0xF2);
    bool CurrentlyResizingColumn = false;
    qint64 ColumnDownDistToEnd = 0;
    qint64 ColumnDownLocalStart = 0;
    qint64 ColumnDownNum = 0;
};
