#pragma once

#include <QWidget>

#include <functional>
#include <memory>

class DualPicture;
class QPainter;

// The base canvas: a transparent control that draws its backdrop centred at
// its size in points, sharp at the display's scale, then lets its owner paint
// on top through Paint. It keeps a record of the mouse, brought up to date
// before each mouse event is passed on, and passes a release on only when
// the handler of its press asked for it.
class Canvas : public QWidget {
    Q_OBJECT
public:
    explicit Canvas(QWidget* parent = nullptr);

    std::shared_ptr<DualPicture> Backdrop() const { return mBackdrop; }
    // Stores the pair (none clears it) and repaints at once.
    void SetBackdrop(const std::shared_ptr<DualPicture>& backdrop);

    // The owner's answer to a press: true asks for its release (MouseUp).
    std::function<bool(int x, int y)> OnMouseDown;

    bool MouseIsWithin = false;
    bool MouseIsDown = false;
    qint64 MouseLastDragX = 0;
    qint64 MouseLastDragY = 0;
    // -1 while no position is known.
    qint64 MouseLastX = -1;
    qint64 MouseLastY = -1;

    // Inside means 0 <= x < width and 0 <= y < height.
    bool CheckMouseWithin(qint64 x, qint64 y) const;
    // The whole-number scale the canvas draws at: the display's, truncated.
    int DrawingScale() const;

signals:
    // Raised at every paint, after the backdrop, with the canvas's painter.
    void Paint(QPainter* g);
    void MouseUp(int x, int y);
    void MouseDrag(int x, int y);
    void MouseEnter();
    void MouseExit();
    void MouseMove(int x, int y);

protected:
    // What a subclass does with each event; by default the owner hears of it.
    virtual void HandlePaint(QPainter* g) { emit Paint(g); }
    virtual bool HandleMouseDown(int x, int y) { return OnMouseDown ? OnMouseDown(x, y) : false; }
    virtual void HandleMouseUp(int x, int y) { emit MouseUp(x, y); }
    virtual void HandleMouseDrag(int x, int y) { emit MouseDrag(x, y); }
    virtual void HandleMouseEnter() { emit MouseEnter(); }
    virtual void HandleMouseExit() { emit MouseExit(); }
    virtual void HandleMouseMove(int x, int y) { emit MouseMove(x, y); }

    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    std::shared_ptr<DualPicture> mBackdrop;
    bool mWantsMouseUp = false;
};
