/*
 * Presents a tool button to screen readers as a page tab: its checked state is told as being
 * selected, and the press action clicks it. An accessible name set on the button wins over its
 * caption.
 */
#include "programwindows/preferences/PaneTabAccessible.h"

#include <QToolButton>

namespace {

// A caption's text as said: the mnemonic marks taken out, "&&" kept as "&".
QString Spoken(const QString& caption)
{
    QString said;
    for (qsizetype at = 0; at < caption.size(); ++at) {
        if (caption.at(at) == QLatin1Char('&')) {
            // Skips the mark and keeps what follows: "A&&B &C" becomes "A&B C", and a mark at the
            // very end is dropped.
            ++at;
            if (at == caption.size()) {
                break;
            }
        }
        said.append(caption.at(at));
    }
    return said;
}

} // namespace

PaneTabAccessible::PaneTabAccessible(QToolButton* button)
    : QAccessibleWidget(button, QAccessible::PageTab)
{
}

QToolButton* PaneTabAccessible::Button() const
{
    // The cast holds because the constructor accepts nothing but a QToolButton.
    return static_cast<QToolButton*>(widget());
}

QString PaneTabAccessible::text(QAccessible::Text t) const
{
    if (t == QAccessible::Name) {
        const QString name = widget()->accessibleName();
        return name.isEmpty() ? Spoken(Button()->text()) : name;
    }
    return QAccessibleWidget::text(t);
}

QAccessible::State PaneTabAccessible::state() const
{
    QAccessible::State state = QAccessibleWidget::state();
    state.selectable = true;
    state.selected = Button()->isChecked();
    // Cleared so that the button is not announced as a check box as well as a selected tab.
    state.checkable = false;
    state.checked = false;
    return state;
}

QStringList PaneTabAccessible::actionNames() const
{
    return QStringList{pressAction()} + QAccessibleWidget::actionNames();
}

void PaneTabAccessible::doAction(const QString& actionName)
{
    if (actionName == pressAction()) {
        Button()->click();
        return;
    }
    QAccessibleWidget::doAction(actionName);
}
