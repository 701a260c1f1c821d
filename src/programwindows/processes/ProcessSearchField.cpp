#include "programwindows/processes/ProcessSearchField.h"

#include <QEvent>
#include <QPainter>
#include <QStyleOptionFocusRect>
#include <QToolButton>

ProcessSearchField::ProcessSearchField(QWidget* parent)
    : QLineEdit(parent)
{
    setClearButtonEnabled(true);
    setAccessibleName(QStringLiteral("Search processes"));
    // The field's own clear button has no words of its own, and Qt leaves
    // it out of the keyboard's reach; it shows only while there is text.
    mClear = findChild<QToolButton*>();
    if (mClear) {
        mClear->setAccessibleName(QStringLiteral("Clear search"));
        mClear->setFocusPolicy(Qt::TabFocus);
        mClear->installEventFilter(this);
        // Cleared from the keyboard, the button goes: the field takes the
        // focus back for the next search.
        connect(mClear, &QToolButton::clicked, this, [this] {
            if (mClear->hasFocus()) {
                setFocus(Qt::OtherFocusReason);
            }
        });
    }
    connect(this, &QLineEdit::textChanged, this, [this] { emit TextChanged(); });
}

void ProcessSearchField::showEvent(QShowEvent* event)
{
    QLineEdit::showEvent(event);
    // A window that orders Tab from the field on puts the button after the
    // next control; it belongs right after the field.
    if (mClear) {
        setTabOrder(this, mClear);
    }
}

bool ProcessSearchField::eventFilter(QObject* watched, QEvent* event)
{
    // Qt draws only the button's icon: a focus frame shows where Tab went.
    if (watched == mClear && event->type() == QEvent::Paint && mClear->hasFocus()) {
        static_cast<QObject*>(mClear)->event(event);
        QPainter painter(mClear);
        QStyleOptionFocusRect frame;
        frame.initFrom(mClear);
        mClear->style()->drawPrimitive(QStyle::PE_FrameFocusRect, &frame, &painter, mClear);
        return true;
    }
    return QLineEdit::eventFilter(watched, event);
}
