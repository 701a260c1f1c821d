#pragma once

#include <QWidget>

#include <memory>

class PictureBVK;
class QPainter;

// The base canvas: a transparent control that draws its backdrop centred at
// its size in points, sharp at the display's scale, and then lets its owner
// paint on top through Paint.
class CanvasBVK : public QWidget {
    Q_OBJECT
public:
    explicit CanvasBVK(QWidget* parent = nullptr);

    std::shared_ptr<PictureBVK> BackdropBVK() const { return mBackdrop; }
    // Stores the pair (none clears it) and repaints.
    void SetBackdropBVK(const std::shared_ptr<PictureBVK>& backdrop);

signals:
    // Raised at every paint, after the backdrop, with the canvas's painter.
    void Paint(QPainter* g);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    std::shared_ptr<PictureBVK> mBackdrop;
};
