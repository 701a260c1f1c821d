#pragma once

#include <QComboBox>
#include <QPointer>
#include <QVariant>

#include <memory>

class PictureBVK;
class PopupMenuHookBVK;
class PopupMenuItemDelegate;

// A pop-up menu whose rows carry tags, so windows pick and read choices by
// tag rather than by position. Rows may have an 18-point icon and a second
// line of text, drawn by the item delegate. Main thread only.
class PopupMenuBVK : public QComboBox {
    Q_OBJECT
public:
    // The roles the rows keep besides their text: the tag and the second line.
    static constexpr int TagRole = Qt::UserRole;
    static constexpr int SubtitleRole = Qt::UserRole + 1;
    static constexpr int IconSize = 18;

    explicit PopupMenuBVK(QWidget* parent = nullptr);
    ~PopupMenuBVK() override;

    // A free value for the owner.
    QVariant Tag;

    // Row texts are kept exactly as given, "&" included: a pop-up row has no
    // mnemonic to escape.
    void AddRow(const QString& text);
    void RemoveAllRows();
    // A null icon gives a row without one; a blank subtitle a one-line row.
    void AddRowWithTagBVK(const QString& caption, const QVariant& tag,
                          const std::shared_ptr<PictureBVK>& icon = nullptr, const QString& subtitle = QString());
    // Selects the first row whose tag (byTag) or text equals value, letter
    // case aside. Without a match: with fallbackIsValue a second search for
    // fallback, else fallback is a row index (-2 selects no row).
    void SetPopupSelectionBVK(const QVariant& value, bool byTag, const QVariant& fallback, bool fallbackIsValue);
    // Replaces the row's icon; a null image removes it.
    void PopMenuIconBVK(int index, const QImage& image);

    QVariant RowTag(int index) const { return itemData(index, TagRole); }
    int HighlightedIndex() const { return mHighlightedIndex; }
    PopupMenuHookBVK* MenuHook() const { return mHook.get(); }

    // Called by the hook while the list is shown.
    void BVK_MenuWillOpen();
    void BVK_MenuDidClose();
    void BVK_MenuWillHighlight(int index);
    void BVK_RefreshCustomMenuViews();
    // Selects the row and closes the list; a commit from within a commit is
    // refused.
    void BVK_CommitSelection(int index);

    void showPopup() override;
    void hidePopup() override;

signals:
    // Once per change of the selected row, by the user or by code.
    void SelectionChanged(int index);
    void MenuWillOpen();
    void MenuDidClose();

private:
    void BVK_AttachMenuHook();

    PopupMenuItemDelegate* mDelegate = nullptr;
    std::unique_ptr<PopupMenuHookBVK> mHook;
    int mHighlightedIndex = -1;
    bool mCommitBusy = false;
};
