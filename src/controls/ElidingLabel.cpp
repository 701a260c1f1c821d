#include "controls/ElidingLabel.h"

#include "foundation/PlainText.h"

#include <QHelpEvent>
#include <QPainter>
#include <QStyle>
#include <QTextLayout>
#include <QToolTip>

#include <algorithm>

ElidingLabel::ElidingLabel(const QString& text, QWidget* parent)
    : PlainTextLabel(text, parent)
{
}

ElidingLabel::Layout ElidingLabel::LaidOut() const
{
    Layout layout;
    const QString whole = text();
    const QRect area = contentsRect();
    if (whole.isEmpty() || area.width() <= 0) {
        return layout;
    }
    const QFontMetrics metrics(font());
    const int room = wordWrap() ? std::max(1, area.height() / std::max(1, metrics.lineSpacing())) : 1;
    // Identifiers and paths have no spaces: they break anywhere.
    QTextLayout lines(whole, font());
    QTextOption option;
    option.setWrapMode(wordWrap() ? QTextOption::WrapAtWordBoundaryOrAnywhere : QTextOption::NoWrap);
    lines.setTextOption(option);
    lines.beginLayout();
    for (int count = 0; count < room; ++count) {
        QTextLine line = lines.createLine();
        if (!line.isValid()) {
            break;
        }
        line.setLineWidth(area.width());
        const int start = line.textStart();
        if (count == room - 1) {
            const QString rest = whole.mid(start);
            const QString shown = metrics.elidedText(rest, Qt::ElideRight, area.width());
            layout.Elided = shown != rest;
            layout.Lines.append(shown);
        } else {
            layout.Lines.append(whole.mid(start, line.textLength()));
        }
    }
    lines.endLayout();
    return layout;
}

QStringList ElidingLabel::ShownLines() const
{
    return LaidOut().Lines;
}

bool ElidingLabel::IsElided() const
{
    return LaidOut().Elided;
}

bool ElidingLabel::event(QEvent* event)
{
    if (event->type() == QEvent::ToolTip && toolTip().isEmpty()) {
        if (IsElided()) {
            QToolTip::showText(static_cast<QHelpEvent*>(event)->globalPos(), PlainText::ToolTip(text()), this);
        } else {
            QToolTip::hideText();
            event->ignore();
        }
        return true;
    }
    return PlainTextLabel::event(event);
}

void ElidingLabel::paintEvent(QPaintEvent* event)
{
    // QLabel's own drawing wraps a selectable text anywhere, as the layout
    // here does, but a plain one only between words: a long word would run
    // past the edge. What fits, selectable or on one line, it draws itself,
    // so that a selection shows.
    const Layout layout = LaidOut();
    const bool ownWrapMatches = !wordWrap() || (textInteractionFlags() & Qt::TextSelectableByMouse);
    if (!layout.Elided && ownWrapMatches) {
        PlainTextLabel::paintEvent(event);
        return;
    }
    QPainter painter(this);
    const QRect area = contentsRect();
    const int spacing = fontMetrics().lineSpacing();
    const Qt::Alignment horizontal = alignment() & Qt::AlignHorizontal_Mask;
    for (int index = 0; index < layout.Lines.size(); ++index) {
        // One line keeps the label's own vertical alignment; several start at the top.
        const QRect row = layout.Lines.size() == 1
                              ? area
                              : QRect(area.left(), area.top() + index * spacing, area.width(), spacing);
        const Qt::Alignment vertical = layout.Lines.size() == 1 ? alignment() & Qt::AlignVertical_Mask : Qt::AlignTop;
        style()->drawItemText(&painter, row, int(horizontal | vertical), palette(), isEnabled(), layout.Lines.at(index),
                              foregroundRole());
    }
}
