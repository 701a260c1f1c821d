/*
 * Hides a pane's contents from screen readers through a dynamic property on the widget. SetHidden
 * installs the factory and writes the property; the factory gives marked panes this interface,
 * whose answers follow the property's current value.
 */
#include "programwindows/preferences/HiddenPaneAccessible.h"

#include <QWidget>

namespace {

constexpr char kHiddenProperty[] = "hiddenFromReaders";

QAccessibleInterface* HiddenPaneFactory(const QString& /*className*/, QObject* object)
{
    auto* widget = qobject_cast<QWidget*>(object);
    // Tests that the property exists, not that it is true: a pane shown again keeps this
    // interface, which then answers like its base class.
    if (widget && widget->property(kHiddenProperty).isValid()) {
        return new HiddenPaneAccessible(widget);
    }
    return nullptr;
}

} // namespace

HiddenPaneAccessible::HiddenPaneAccessible(QWidget* pane)
    : QAccessibleWidget(pane, QAccessible::Pane)
{
}

int HiddenPaneAccessible::childCount() const
{
    return IsHidden(widget()) ? 0 : QAccessibleWidget::childCount();
}

QAccessibleInterface* HiddenPaneAccessible::child(int index) const
{
    return IsHidden(widget()) ? nullptr : QAccessibleWidget::child(index);
}

int HiddenPaneAccessible::indexOfChild(const QAccessibleInterface* child) const
{
    return IsHidden(widget()) ? -1 : QAccessibleWidget::indexOfChild(child);
}

QAccessible::State HiddenPaneAccessible::state() const
{
    QAccessible::State state = QAccessibleWidget::state();
    state.invisible = state.invisible || IsHidden(widget());
    return state;
}

void HiddenPaneAccessible::SetHidden(QWidget* pane, bool hidden)
{
    static const bool installed = [] {
        QAccessible::installFactory(HiddenPaneFactory);
        return true;
    }();
    Q_UNUSED(installed);
    // An unmarked pane also counts as not hidden, so the first call goes on even with false and
    // marks the pane for the factory.
    if (pane->property(kHiddenProperty).isValid() && IsHidden(pane) == hidden) {
        return;
    }
    pane->setProperty(kHiddenProperty, hidden);
    if (QAccessible::isActive()) {
        QAccessibleEvent changed(pane, QAccessible::ObjectReorder);
        QAccessible::updateAccessibility(&changed);
    }
}

bool HiddenPaneAccessible::IsHidden(const QWidget* pane)
{
    return pane && pane->property(kHiddenProperty).toBool();
}
