#pragma once

#include <QWidget>

// Paints the program's own icon at its top-left corner, sharp at the window's
// scale factor. Needs nothing from its owner.
class ApplicationIconCanvas : public QWidget {
    Q_OBJECT
public:
    explicit ApplicationIconCanvas(QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;
};
