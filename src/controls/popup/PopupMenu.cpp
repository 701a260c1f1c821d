/*
 * Builds a combo box whose rows keep a tag and a second line in item data roles, and finds rows
 * again by comparing tags or texts. showPopup and hidePopup run Qt's own step first and then
 * notify the hook, which calls back ListWillOpen or ListDidClose to repaint and emit the menu
 * signals. A change of row, by the user or by code, arrives through Qt's currentIndexChanged,
 * which the constructor turns into SelectionChanged.
 */
#include "controls/popup/PopupMenu.h"

#include "controls/popup/PopupMenuHook.h"
#include "controls/popup/PopupMenuItemDelegate.h"
#include "foundation/DualPicture.h"
#include "foundation/PlainText.h"
#include "foundation/VariantKinds.h"

#include <QAbstractItemView>
#include <QPixmap>
#include <QStandardItemModel>

namespace {

bool IsNumeric(const QVariant& value)
{
    // A null variant can still have a numeric type, so it is ruled out first.
    return !value.isNull() && VariantKinds::IsNumericKind(value.metaType().id());
}

// A text that reads as no number counts as 0, as the owners' numeric tags
// expect.
double AsNumber(const QVariant& value)
{
    bool ok = false;
    const double number = value.toDouble(&ok);
    return ok ? number : 0.0;
}

bool SameText(const QVariant& a, const QVariant& b)
{
    return a.toString().compare(b.toString(), Qt::CaseInsensitive) == 0;
}

// The main search skips rows without a tag and compares numerically when
// either side is a number; the fallback search compares every row and only
// numbers with numbers.
bool TagMatches(const QVariant& tag, const QVariant& value, bool fallbackSearch)
{
    if (!fallbackSearch && tag.isNull()) {
        return false;
    }
    // A numeric tag 5 matches the text "5.0" in the main search, where one number is enough, but
    // not in the fallback search, which compares "5" with "5.0" as texts.
    const bool numeric = fallbackSearch ? IsNumeric(tag) && IsNumeric(value) : IsNumeric(tag) || IsNumeric(value);
    if (numeric) {
        return AsNumber(tag) == AsNumber(value);
    }
    return SameText(tag, value);
}

} // namespace

PopupMenu::PopupMenu(QWidget* parent)
    : QComboBox(parent)
    , mDelegate(new PopupMenuItemDelegate(this))
{
    setItemDelegate(mDelegate);
    setIconSize(QSize(IconSize, IconSize));
    connect(this, &QComboBox::currentIndexChanged, this, [this](int index) {
        RefreshCustomMenuViews();
        emit SelectionChanged(index);
    });
}

// Defined here because the header only declares PopupMenuHook, and mHook's deleter needs the full
// type.
PopupMenu::~PopupMenu() = default;

// Qt makes the first row added to an empty menu current, so SelectionChanged can go out from
// within this call.
void PopupMenu::AddRow(const QString& text)
{
    addItem(text);
}

void PopupMenu::RemoveAllRows()
{
    clear();
}

void PopupMenu::AddRowWithTag(const QString& caption, const QVariant& tag, const std::shared_ptr<DualPicture>& icon,
                              const QString& subtitle)
{
    const QString secondLine = subtitle.trimmed();
    AddRow(caption);
    const int index = count() - 1;
    setItemData(index, tag, TagRole);
    AttachMenuHook();
    if (icon) {
        const bool sharp = window() && window()->devicePixelRatioF() >= 1.5 && !icon->Pic2x.isNull();
        PopMenuIcon(index, sharp ? icon->Pic2x : icon->Pic);
    }
    if (!secondLine.isEmpty()) {
        setItemData(index, PlainText::ToolTip(secondLine), Qt::ToolTipRole);
        setItemData(index, secondLine, SubtitleRole);
    }
}

void PopupMenu::PopMenuIcon(int index, const QImage& image)
{
    if (index < 0 || index >= count()) {
        return;
    }
    if (image.isNull()) {
        setItemIcon(index, QIcon());
        return;
    }
    // The image fills the 18-point box at whatever density it has.
    QPixmap pixmap = QPixmap::fromImage(image);
    // Width alone sets the density: 36 pixels give a ratio of 2, 18 give 1.
    pixmap.setDevicePixelRatio(static_cast<qreal>(image.width()) / IconSize);
    setItemIcon(index, QIcon(pixmap));
}

void PopupMenu::SetPopupSelection(const QVariant& value, bool byTag, const QVariant& fallback, bool fallbackIsValue)
{
    auto find = [this, byTag](const QVariant& wanted, bool fallbackSearch) {
        for (int row = 0; row < count(); ++row) {
            const bool match = byTag ? TagMatches(RowTag(row), wanted, fallbackSearch)
                                     : itemText(row).compare(wanted.toString(), Qt::CaseInsensitive) == 0;
            if (match) {
                return row;
            }
        }
        return -1;
    };
    int row = find(value, false);
    if (row < 0) {
        if (fallbackIsValue) {
            row = find(fallback, true);
        } else {
            // An index of -1 or -2, or one past the last row, leaves nothing selected; a fallback
            // that reads as no number becomes row 0.
            row = fallback.toInt();
            if (row == -2) {
                row = -1;
            }
        }
    }
    setCurrentIndex(row);
}

void PopupMenu::AttachMenuHook()
{
    QAbstractItemView* list = view();
    // A hook serves one view; if the view was replaced, a new hook takes over and the old one goes
    // with its connections.
    if (!list || (mHook && mHook->View() == list)) {
        return;
    }
    mHook = std::make_unique<PopupMenuHook>(list, this);
}

void PopupMenu::RefreshCustomMenuViews()
{
    if (QAbstractItemView* list = view(); list && list->viewport()) {
        list->viewport()->update();
    }
}

void PopupMenu::ListWillOpen()
{
    RefreshCustomMenuViews();
    emit MenuWillOpen();
}

void PopupMenu::ListDidClose()
{
    RefreshCustomMenuViews();
    emit MenuDidClose();
}

void PopupMenu::ListWillHighlight(int index)
{
    mHighlightedIndex = index;
    // An index outside the rows is still recorded, but moves nothing in the list.
    if (QAbstractItemView* list = view(); list && index >= 0 && index < count()) {
        list->setCurrentIndex(list->model()->index(index, modelColumn()));
    }
    RefreshCustomMenuViews();
}

void PopupMenu::CommitSelection(int index)
{
    if (mCommitBusy) {
        return;
    }
    // Clears the flag on every way out below. A refused inner call returns before this point, so
    // it cannot clear the flag of the commit still running, for example when a SelectionChanged
    // handler commits again.
    struct Busy {
        bool& Flag;
        ~Busy() { Flag = false; }
    } busy{mCommitBusy};
    mCommitBusy = true;
    if (index < 0 || index >= count()) {
        return;
    }
    setCurrentIndex(index);
    hidePopup();
}

void PopupMenu::showPopup()
{
    AttachMenuHook();
    QComboBox::showPopup();
    if (mHook) {
        mHook->WillOpen();
    }
}

void PopupMenu::hidePopup()
{
    QComboBox::hidePopup();
    if (mHook) {
        mHook->DidClose();
    }
}
