#pragma once

#include "controls/Canvas.h"

// Shows the program's own icon (the project's pictures; the desktop's icon of
// the program when they give none), sharp at the display's scale, from its
// top-left corner; 64 by 64 points once it opens, whatever the layout gave
// it. Needs nothing from its owner, whose Paint runs after the icon.
class ApplicationIconCanvas : public Canvas {
    Q_OBJECT
public:
    static constexpr int IconSize = 64;

    explicit ApplicationIconCanvas(QWidget* parent = nullptr);

protected:
    void HandlePaint(QPainter* g) override;
    void showEvent(QShowEvent* event) override;

private:
    bool mOpened = false;
};
