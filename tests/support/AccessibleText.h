#pragma once

// What a screen reader reads of a control, through Qt's accessibility
// interface as the desktop's reader reads it.
#include <QAccessible>
#include <QObject>
#include <QStringList>

namespace TestSupport {

inline QString AccessibleName(QObject* control)
{
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(control);
    return accessible ? accessible->text(QAccessible::Name) : QStringLiteral("(none)");
}

// The labels that name the control: a choice box says its value as its name.
inline QStringList AccessibleLabels(QObject* control)
{
    QStringList labels;
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(control);
    const auto relations = accessible ? accessible->relations(QAccessible::Label) : decltype(accessible->relations()){};
    for (const auto& [label, relation] : relations) {
        labels << label->text(QAccessible::Name);
    }
    return labels;
}

} // namespace TestSupport
