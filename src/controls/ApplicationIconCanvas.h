#pragma once

#include "controls/Canvas.h"

#include <QImage>

#include <functional>
#include <utility>

// Shows the program's own icon, sharp at the display's scale, from its
// top-left corner; 64 by 64 points once it opens, whatever the layout gave
// it. Needs nothing from its owner, whose Paint runs after the icon.
class ApplicationIconCanvas : public Canvas {
    Q_OBJECT
public:
    static constexpr int IconSize = 64;

    explicit ApplicationIconCanvas(QWidget* parent = nullptr);

    // The program's icon at one and at two pixels per point; the program
    // installs it at start. Without it, or when it gives no picture, the
    // desktop's icon of the program is shown.
    using PictureSource = std::function<std::pair<QImage, QImage>()>;
    static void SetPictureSource(PictureSource source);

protected:
    void HandlePaint(QPainter* g) override;
    void showEvent(QShowEvent* event) override;

private:
    bool mOpened = false;
};
