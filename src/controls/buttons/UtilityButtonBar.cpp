#include "controls/buttons/UtilityButtonBar.h"

#include "controls/ControlState.h"
#include "controls/ControlTicks.h"
#include "controls/buttons/UtilityButtonBarState.h"
#include "foundation/DualPicture.h"
#include "foundation/ProjectPictures.h"

#include <QMouseEvent>

namespace {

// Half a second, in ticks of a sixtieth.
constexpr double kBarDoubleClickTicks = 30;

} // namespace

namespace UtilityButtonBarDetail {

std::function<std::pair<QImage, QImage>()> gTestGripPictures;

} // namespace UtilityButtonBarDetail

UtilityButtonBar::UtilityButtonBar(QWidget* parent)
    : ButtonCanvas(parent)
{
}

UtilityButtonBar::~UtilityButtonBar() = default;

std::pair<QImage, QImage> UtilityButtonBar::GripPictures()
{
    using UtilityButtonBarDetail::gTestGripPictures;
    return gTestGripPictures ? gTestGripPictures() : std::make_pair(picBorderlessResizer(), picBorderlessResizer2x());
}

void UtilityButtonBar::SetDrawPressed(bool pressed)
{
    if (pressed == mDrawPressed) {
        return;
    }
    mDrawPressed = pressed;
    repaint();
}

void UtilityButtonBar::SetIcon(const std::shared_ptr<DualPicture>& icon)
{
    mIcon = icon;
    repaint();
}

void UtilityButtonBar::SetDarkModeInvertsIcon(bool inverts)
{
    mDarkModeInvertsIcon = inverts;
    repaint();
}

void UtilityButtonBar::Push()
{
    if (IsButton) {
        emit Action(0, 0);
    }
}

void UtilityButtonBar::showEvent(QShowEvent* event)
{
    ButtonCanvas::showEvent(event);
    if (mOpened) {
        return;
    }
    mOpened = true;
    if (IsResizerHandle) {
        // A grip wider than high moves up and down.
        setCursor(height() < width() ? Qt::SplitVCursor : Qt::SplitHCursor);
    }
    if (IsButton) {
        setFocusPolicy(ControlState::ButtonsAcceptFocus() ? Qt::TabFocus : Qt::NoFocus);
    }
    SetDarkModeInvertsIcon(true);
    emit Opening();
}

void UtilityButtonBar::mouseDoubleClickEvent(QMouseEvent* event)
{
    // Qt reports the second press of a double click here; it is a press like
    // any other, and counts as the double click that the tick count may have
    // missed.
    mFrameworkDoubleClick = true;
    ButtonCanvas::mouseDoubleClickEvent(event);
    mFrameworkDoubleClick = false;
}

bool UtilityButtonBar::HandleMouseDown(int x, int y)
{
    mXMouseDown = x;
    mYMouseDown = y;
    const bool quick = mFrameworkDoubleClick
                       || (mPressedBefore && mLastClickTicks + kBarDoubleClickTicks >= ControlTicks::Now());
    const bool secondPress = quick && mDownMode == 0;
    mLastClickTicks = ControlTicks::Now();
    mPressedBefore = true;
    if (secondPress) {
        emit DoublePressed(x, y);
        mDownMode = 1;
    } else {
        mDownMode = 0;
    }
    if (IsButton || IsResizerHandle) {
        if (IsButton) {
            update();
        }
        if (OnMouseDown) {
            OnMouseDown(x, y);
        }
        return true;
    }
    return OnMouseDown ? OnMouseDown(x, y) : false;
}

void UtilityButtonBar::HandleMouseDrag(int x, int y)
{
    if (IsButton) {
        // The pressed look follows the pointer in and out.
        update();
    } else if (IsResizerHandle && mDownMode == 0) {
        // Positions in the parent, where the grip's own position is counted.
        const QPoint pointer = mapToParent(QPoint(x, y));
        if (height() < width()) {
            const qint64 position = pointer.y() - mYMouseDown;
            if (position != this->y()) {
                emit RequestNewPosition(position);
            }
        } else {
            const qint64 position = pointer.x() - mXMouseDown;
            if (position != this->x()) {
                emit RequestNewPosition(position);
            }
        }
    }
    emit MouseDrag(x, y);
}

void UtilityButtonBar::HandleMouseUp(int x, int y)
{
    if (!IsButton) {
        emit MouseUp(x, y);
        return;
    }
    update();
    emit MouseUp(x, y);
    if (MouseIsWithin) {
        emit Action(x, y);
    }
}
