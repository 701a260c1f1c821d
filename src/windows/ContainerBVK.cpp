#include "windows/ContainerBVK.h"

#include "windows/WindowBVK.h"

ContainerBVK::ContainerBVK(QWidget* parent)
    : QWidget(parent)
{
}

void ContainerBVK::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (!mOpened) {
        mOpened = true;
        Event_Opening();
    }
}

void ContainerBVK::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // Qt reports no end of a live resize, so every change is both.
    Event_Resizing();
    Event_Resized();
}

void ContainerBVK::Event_Opening()
{
    const QList<QWidget*> controls = WindowBVK::ControlsOf(this);
    for (QWidget* control : controls) {
        WindowBVK::AdjustControlHeightForWin32BVK(control);
        WindowBVK::DebugCheckControlHeightsMacBVK(control);
    }
    Opening();
}

void ContainerBVK::Event_Resizing()
{
    Resizing();
}

void ContainerBVK::Event_Resized()
{
    Resized();
}

void ContainerBVK::ResetUndo()
{
    WindowBVK::ResetUndoIn(this);
}
