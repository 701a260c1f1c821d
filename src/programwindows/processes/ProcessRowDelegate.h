#pragma once

#include <QStyledItemDelegate>

// Paints a cell of the Processes list: the usual background and selection,
// then its text, with the row's picture before the name, warning badges
// after it and a row whose process does not respond in red. What to draw
// comes from the model's roles (ProcessListModel).
class ProcessRowDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    // Where the text starts in a cell with a picture, from the cell's margin.
    static constexpr int kPictureOffset = 26;

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
};
