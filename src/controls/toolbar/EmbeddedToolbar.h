#pragma once

#include <QImage>
#include <QToolBar>

#include <memory>

class ToolbarOwnerInterface;
class ToolbarController;
class ToolbarItemSpec;

// A toolbar laid out in a window like any control, filled from item
// descriptions, that reports clicks and menu choices to its owner. The
// program's windows hand theirs to ToolbarController::CreateToolbar, which
// closes it and builds the window's own toolbar instead.
class EmbeddedToolbar : public QToolBar {
    Q_OBJECT
public:
    explicit EmbeddedToolbar(QWidget* parent = nullptr);

    // The owner that hears presses and menu choices; none until assigned.
    ToolbarOwnerInterface* ButtonInterface = nullptr;

    // Appends one button made from the description; the facade is not used.
    void AddItem(ToolbarController* facade, const std::shared_ptr<ToolbarItemSpec>& item);
    // As Toolbar::CreateImage: the pair's own pictures, not copies.
    static QImage CreateImage(double scale, const ToolbarItemSpec& item);

    // The style a button was made with (a separator becomes a space).
    static qint64 ButtonStyleOf(const QAction* button);

    void Event_Pressed(QAction* item);
    void Event_MenuItemSelected(QAction* item, QAction* menuItem);
};
