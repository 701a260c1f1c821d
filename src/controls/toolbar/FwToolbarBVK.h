#pragma once

#include <QImage>
#include <QToolBar>

#include <memory>

class ButtonInterfaceBVK;
class CrossToolbarBVK;
class CrossToolbarItemBVK;

// A toolbar laid out in a window like any control, filled from item
// descriptions, that reports clicks and menu choices to its owner. The
// program's windows hand theirs to CrossToolbarBVK::CreateToolbar, which
// closes it and builds the window's own toolbar instead.
class FwToolbarBVK : public QToolBar {
    Q_OBJECT
public:
    explicit FwToolbarBVK(QWidget* parent = nullptr);

    // The owner that hears presses and menu choices; none until assigned.
    ButtonInterfaceBVK* ButtonInterface = nullptr;

    // Appends one button made from the description; the facade is not used.
    void AddItemBVK(CrossToolbarBVK* facade, const std::shared_ptr<CrossToolbarItemBVK>& item);
    // As NSToolbarBVK::CreateImageBVK: the pair's own pictures, not copies.
    static QImage CreateImageBVK(double scale, const CrossToolbarItemBVK& item);

    // The style a button was made with (a separator becomes a space).
    static qint64 ButtonStyleOf(const QAction* button);

    void Event_Pressed(QAction* item);
    void Event_MenuItemSelected(QAction* item, QAction* menuItem);
};
