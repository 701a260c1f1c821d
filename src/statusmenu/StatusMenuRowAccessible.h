#pragma once

#include <QAccessibleActionInterface>
#include <QAccessibleObject>
#include <QPointer>

class TrayMenuItem;
class QMenu;

// What assistive technology hears of a status-menu row: its title with the
// state words of the marker and badges that the row only paints. Everything
// else is what a plain menu item reports.
class StatusMenuRowAccessible final : public QAccessibleObject, public QAccessibleActionInterface {
public:
    StatusMenuRowAccessible(QMenu* owner, TrayMenuItem* row);

    // Makes Qt's accessibility hand out this interface for every row.
    static void Install();

    bool isValid() const override;
    QWindow* window() const override;
    QAccessibleInterface* parent() const override;
    QAccessibleInterface* child(int index) const override;
    int childCount() const override;
    int indexOfChild(const QAccessibleInterface* child) const override;
    QAccessibleInterface* childAt(int x, int y) const override;
    QString text(QAccessible::Text kind) const override;
    QRect rect() const override;
    QAccessible::Role role() const override;
    QAccessible::State state() const override;
    void* interface_cast(QAccessible::InterfaceType type) override;

    QStringList actionNames() const override;
    void doAction(const QString& actionName) override;
    QStringList keyBindingsForAction(const QString& actionName) const override;

private:
    QAction* Row() const;

    QPointer<QMenu> mOwner;
};
