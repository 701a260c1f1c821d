#pragma once

#include <QAccessibleWidget>

class QToolBar;
class QToolButton;

// What a screen reader is told of the Settings toolbar: a list of page
// tabs, named after the tab of the pane shown (as a tab bar is), holding the
// keyboard focus while one of its tabs does.
class PaneTabListAccessible : public QAccessibleWidget {
public:
    explicit PaneTabListAccessible(QToolBar* toolbar);

    QString text(QAccessible::Text t) const override;
    QAccessible::State state() const override;

    // Marks the toolbar as a pane switcher and lets readers see it as one.
    static void Install(QToolBar* toolbar);
    // Tells readers that the selected tab changed from one to the other
    // (either may be null).
    static void AnnounceSelection(QToolButton* was, QToolButton* now);

private:
    QToolButton* SelectedTab() const;
};
