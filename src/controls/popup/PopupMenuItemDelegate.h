#pragma once

#include <QPointer>
#include <QStyledItemDelegate>

class QComboBox;

// Draws the rows of a pop-up's list: a check mark on the selected row, the
// row's 18-point icon, its caption and, for rows that have one, a smaller
// second line. A disabled row is never highlighted.
class PopupMenuItemDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    static constexpr int CheckLeft = 6;
    static constexpr int TextLeft = 30;
    static constexpr int TextLeftWithIcon = 54;
    static constexpr int MinimumTwoLineWidth = 260;
    static constexpr int IconAllowance = 24;

    explicit PopupMenuItemDelegate(QComboBox* popup);

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

    static QFont SubtitleFont(const QFont& titleFont);

private:
    QPointer<QComboBox> mPopup;
};
