#pragma once

#include <QComboBox>
#include <QPointer>
#include <QVariant>

#include <memory>

class DualPicture;
class PopupMenuHook;
class PopupMenuItemDelegate;

// A pop-up menu whose rows carry tags, so windows pick and read choices by
// tag rather than by position. Rows may have an 18-point icon and a second
// line of text, drawn by the item delegate. Main thread only.
class PopupMenu : public QComboBox {
    Q_OBJECT
public:
    // The roles the rows keep besides their text: the tag and the second line.
    static constexpr int TagRole = Qt::UserRole;
    static constexpr int SubtitleRole = Qt::UserRole + 1;
    static constexpr int IconSize = 18;

    explicit PopupMenu(QWidget* parent = nullptr);
    ~PopupMenu() override;

    // A free value for the owner.
    QVariant Tag;

    // Row texts are kept exactly as given, "&" included: a pop-up row has no
    // mnemonic to escape.
    void AddRow(const QString& text);
    void RemoveAllRows();
    // A null icon gives a row without one; a blank subtitle a one-line row.
    void AddRowWithTag(const QString& caption, const QVariant& tag, const std::shared_ptr<DualPicture>& icon = nullptr,
                       const QString& subtitle = QString());
    // Selects the first row whose tag (byTag) or text equals value, letter
    // case aside. Without a match: with fallbackIsValue a second search for
    // fallback, else fallback is a row index (-2 selects no row).
    void SetPopupSelection(const QVariant& value, bool byTag, const QVariant& fallback, bool fallbackIsValue);
    // Replaces the row's icon; a null image removes it.
    void PopMenuIcon(int index, const QImage& image);

    QVariant RowTag(int index) const { return itemData(index, TagRole); }
    int HighlightedIndex() const { return mHighlightedIndex; }
    PopupMenuHook* MenuHook() const { return mHook.get(); }

    // Called by the hook while the list is shown.
    void ListWillOpen();
    void ListDidClose();
    void ListWillHighlight(int index);
    void RefreshCustomMenuViews();
    // Selects the row and closes the list; a commit from within a commit is
    // refused.
    void CommitSelection(int index);

    void showPopup() override;
    void hidePopup() override;

signals:
    // Once per change of the selected row, by the user or by code.
    void SelectionChanged(int index);
    void MenuWillOpen();
    void MenuDidClose();

private:
    void AttachMenuHook();

    PopupMenuItemDelegate* mDelegate = nullptr;
    std::unique_ptr<PopupMenuHook> mHook;
    int mHighlightedIndex = -1;
    bool mCommitBusy = false;
};
