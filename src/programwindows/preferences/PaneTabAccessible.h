#pragma once

#include <QAccessibleWidget>

class QToolButton;

// What a screen reader is told of one pane button of the Settings toolbar:
// a page tab, selected while its pane shows, that shows its pane when
// pressed (not a box to check).
class PaneTabAccessible : public QAccessibleWidget {
public:
    explicit PaneTabAccessible(QToolButton* button);

    QString text(QAccessible::Text t) const override;
    QAccessible::State state() const override;
    QStringList actionNames() const override;
    void doAction(const QString& actionName) override;

private:
    QToolButton* Button() const;
};
