/*
 * Chooses the accessible interface Qt hands out for a marked toolbar and its pane buttons, and
 * sends the events that follow a change of tab. Install() registers one factory for the process,
 * marks the toolbar with a dynamic property and drops interfaces Qt has already cached. From then
 * on the factory answers Qt's requests, and it goes by that mark alone. The selection is not
 * stored here: the list's name is looked up from the checked button each time it is asked for.
 */
#include "programwindows/preferences/PaneTabListAccessible.h"

#include "programwindows/preferences/PaneTabAccessible.h"

#include <QAction>
#include <QToolBar>
#include <QToolButton>

namespace {

constexpr char kSwitcherProperty[] = "paneSwitcher";

// A null object counts as unmarked, so callers may pass a missing parent. An object without the
// property yields an invalid QVariant, which reads as false.
bool InSwitcher(const QObject* object)
{
    return object && object->property(kSwitcherProperty).toBool();
}

QToolBar* SwitcherOf(QObject* object)
{
    auto* toolbar = qobject_cast<QToolBar*>(object);
    return toolbar && InSwitcher(toolbar) ? toolbar : nullptr;
}

QToolButton* PaneTabOf(QObject* object)
{
    // A pane's button carries its pane's action; the toolbar's own overflow
    // button carries none.
    auto* button = qobject_cast<QToolButton*>(object);
    const bool pane = button && button->defaultAction() && button->defaultAction()->isCheckable();
    // The mark sits on the toolbar, not on the button, so the button must be a direct child of the
    // marked toolbar.
    return pane && InSwitcher(button->parentWidget()) ? button : nullptr;
}

QAccessibleInterface* PaneSwitcherFactory(const QString& /*className*/, QObject* object)
{
    if (QToolBar* toolbar = SwitcherOf(object)) {
        return new PaneTabListAccessible(toolbar);
    }
    if (QToolButton* button = PaneTabOf(object)) {
        return new PaneTabAccessible(button);
    }
    // Null means "not mine": Qt then goes on to its other factories, so widgets elsewhere keep
    // their usual interfaces.
    return nullptr;
}

} // namespace

PaneTabListAccessible::PaneTabListAccessible(QToolBar* toolbar)
    : QAccessibleWidget(toolbar, QAccessible::PageTabList)
{
}

QToolButton* PaneTabListAccessible::SelectedTab() const
{
    for (QToolButton* button : widget()->findChildren<QToolButton*>(Qt::FindDirectChildrenOnly)) {
        if (PaneTabOf(button) && button->isChecked()) {
            return button;
        }
    }
    return nullptr;
}

QString PaneTabListAccessible::text(QAccessible::Text t) const
{
    if (t == QAccessible::Name) {
        if (QToolButton* selected = SelectedTab()) {
            if (QAccessibleInterface* tab = QAccessible::queryAccessibleInterface(selected)) {
                return tab->text(QAccessible::Name);
            }
        }
    }
    return QAccessibleWidget::text(t);
}

QAccessible::State PaneTabListAccessible::state() const
{
    QAccessible::State state = QAccessibleWidget::state();
    const QWidget* focus = widget()->focusWidget();
    state.focusable = true;
    // Adds to the base state the case where a descendant, such as a tab, has the focus.
    // focusWidget() alone only names the last focused child, hence the hasFocus() test.
    state.focused = state.focused || (focus && focus->hasFocus() && widget()->isAncestorOf(focus));
    return state;
}

void PaneTabListAccessible::Install(QToolBar* toolbar)
{
    static const bool installed = [] {
        QAccessible::installFactory(PaneSwitcherFactory);
        return true;
    }();
    Q_UNUSED(installed);
    // The mark has to be set before the loop below, because SwitcherOf() and PaneTabOf() both test
    // it.
    toolbar->setProperty(kSwitcherProperty, true);
    // Interfaces made while the toolbar was built (a check box for each
    // button) are dropped; the next question makes them anew.
    QList<QObject*> made{toolbar};
    for (QToolButton* button : toolbar->findChildren<QToolButton*>(Qt::FindDirectChildrenOnly)) {
        made.append(button);
    }
    for (QObject* object : made) {
        QAccessibleInterface* known = QAccessible::queryAccessibleInterface(object);
        if (known && !dynamic_cast<PaneTabAccessible*>(known) && !dynamic_cast<PaneTabListAccessible*>(known)
            && (SwitcherOf(object) || PaneTabOf(object))) {
            // Qt caches one interface per object, so an old one would hide the factory's.
            // Interfaces already of the right type are kept, which makes a second Install()
            // harmless to them.
            QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(known));
        }
    }
}

void PaneTabListAccessible::AnnounceSelection(QToolButton* was, QToolButton* now)
{
    QAccessible::State changed;
    // In a state change event the flags name what changed, not the new value; readers ask the
    // button itself for that.
    changed.selected = true;
    for (QToolButton* button : {was, now}) {
        if (button) {
            QAccessibleStateChangeEvent event(button, changed);
            QAccessible::updateAccessibility(&event);
        }
    }
    QWidget* list = now ? now->parentWidget() : nullptr;
    if (!list) {
        return;
    }
    // As a tab bar tells it: the list's selection moved to the tab.
    if (QAccessibleInterface* tabs = QAccessible::queryAccessibleInterface(list)) {
        QAccessibleEvent selection(list, QAccessible::Selection);
        selection.setChild(tabs->indexOfChild(QAccessible::queryAccessibleInterface(now)));
        QAccessible::updateAccessibility(&selection);
    }
    QAccessibleEvent renamed(list, QAccessible::NameChanged);
    QAccessible::updateAccessibility(&renamed);
}
