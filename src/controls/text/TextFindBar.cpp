/*
 * Searches a text area from a bar that floats over its top right corner. The arrows and the Return
 * key all end in FindAgain, which searches from the area's cursor and leaves the match selected
 * there, so the selection is the only search position kept. An event filter on the field handles
 * its keys, and one on the area keeps the bar in its corner when the area is resized.
 */
#include "controls/text/TextFindBar.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTextEdit>
#include <QToolButton>

#include <algorithm>

namespace {

constexpr int kBarWidth = 260;
constexpr int kFindBarMargin = 4;

QToolButton* Arrow(QWidget* parent, Qt::ArrowType type, const QString& tip)
{
    auto* button = new QToolButton(parent);
    button->setArrowType(type);
    button->setToolTip(tip);
    // An arrow has no words of its own: a reader says its tooltip's.
    button->setAccessibleName(tip);
    button->setAutoRaise(true);
    return button;
}

} // namespace

// The bar is a child of the area, so it is drawn over the text and destroyed together with the
// area. It starts hidden until ShowBar.
TextFindBar::TextFindBar(QTextEdit* area)
    : QFrame(area)
    , mArea(area)
    , mField(new QLineEdit(this))
{
    setObjectName(QStringLiteral("FindBar"));
    setFrameShape(QFrame::StyledPanel);
    setAutoFillBackground(true);
    mField->setPlaceholderText(tr("Find"));
    mField->setClearButtonEnabled(true);
    auto* previous = Arrow(this, Qt::UpArrow, tr("Previous"));
    auto* next = Arrow(this, Qt::DownArrow, tr("Next"));
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(kFindBarMargin, kFindBarMargin, kFindBarMargin, kFindBarMargin);
    layout->setSpacing(2);
    layout->addWidget(mField, 1);
    layout->addWidget(previous);
    layout->addWidget(next);
    connect(previous, &QToolButton::clicked, this, [this] { FindAgain(true); });
    connect(next, &QToolButton::clicked, this, [this] { FindAgain(false); });
    mField->installEventFilter(this);
    mArea->installEventFilter(this);
    hide();
}

QString TextFindBar::FindText() const
{
    return mField->text();
}

void TextFindBar::SetFindText(const QString& text)
{
    mField->setText(text);
}

void TextFindBar::ShowBar()
{
    // Resizes are ignored while the bar is hidden, so its place has to be worked out afresh before
    // each showing.
    Place();
    show();
    raise();
    // With the old search text selected, typing replaces it and Return repeats it.
    mField->selectAll();
    mField->setFocus(Qt::ShortcutFocusReason);
}

bool TextFindBar::FindAgain(bool backwards)
{
    const QString text = FindText();
    if (text.isEmpty()) {
        return false;
    }
    const QTextDocument::FindFlags flags = backwards ? QTextDocument::FindBackward : QTextDocument::FindFlags();
    // find starts at the cursor or beyond the current selection, so repeated calls move from match
    // to match.
    if (mArea->find(text, flags)) {
        return true;
    }
    // Wrap around to the other end of the text and try once more.
    QTextCursor cursor = mArea->textCursor();
    // Moving the cursor drops the selection, so a match that is the only one in the text is found
    // again and the result is still true.
    cursor.movePosition(backwards ? QTextCursor::End : QTextCursor::Start);
    mArea->setTextCursor(cursor);
    return mArea->find(text, flags);
}

void TextFindBar::Place()
{
    // As wide as usual, or as its controls need in a larger font; never
    // wider than the area it floats on.
    const int wanted = std::max(kBarWidth, sizeHint().width());
    // In an area 600 wide, with a size hint below 260, the bar is 260 wide and starts at 600 - 260
    // - 4 = 336. In an area 200 wide it shrinks to 200 - 8 = 192 and starts at 4. The inner max
    // keeps the width from going negative in a tiny area.
    const int width = std::min(wanted, std::max(0, mArea->width() - 2 * kFindBarMargin));
    const int height = sizeHint().height();
    setGeometry(mArea->width() - width - kFindBarMargin, kFindBarMargin, width, height);
}

bool TextFindBar::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == mArea && event->type() == QEvent::Resize && isVisible()) {
        // Falls through afterwards, so the area still handles its own resize.
        Place();
    }
    if (watched == mField && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            FindAgain(key->modifiers() & Qt::ShiftModifier);
            // Returning true keeps the key from the field and from whatever surrounds it, so
            // Return here does not also press a dialog's default button, nor Escape below close
            // the dialog.
            return true;
        }
        if (key->key() == Qt::Key_Escape) {
            hide();
            mArea->setFocus(Qt::OtherFocusReason);
            return true;
        }
    }
    return QFrame::eventFilter(watched, event);
}
