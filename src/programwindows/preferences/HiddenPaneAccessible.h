#pragma once

#include <QAccessibleWidget>

// What a screen reader is told of a pane the window does not offer: an
// invisible box with nothing in it, so that no reader walking the whole tree
// comes upon the pane's controls. Offered again, the pane is read as usual.
class HiddenPaneAccessible : public QAccessibleWidget {
public:
    explicit HiddenPaneAccessible(QWidget* pane);

    int childCount() const override;
    QAccessibleInterface* child(int index) const override;
    int indexOfChild(const QAccessibleInterface* child) const override;
    QAccessible::State state() const override;

    // Hides the pane from readers, or shows it to them again.
    static void SetHidden(QWidget* pane, bool hidden);
    static bool IsHidden(const QWidget* pane);
};
