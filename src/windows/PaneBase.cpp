/*
 * Turns a pane's Qt show and resize events into its own Opening, Resizing and Resized calls.
 */
#include "windows/PaneBase.h"

#include "windows/WindowBase.h"

PaneBase::PaneBase(QWidget* parent)
    : QWidget(parent)
{
}

void PaneBase::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // Set before the call, so showing the pane again, even from within Opening, does not open it
    // twice.
    if (!mOpened) {
        mOpened = true;
        Event_Opening();
    }
}

void PaneBase::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // Qt reports no end of a live resize, so every change is both.
    Event_Resizing();
    Event_Resized();
}

void PaneBase::Event_Opening()
{
    const QList<QWidget*> controls = WindowBase::ControlsOf(this);
    for (QWidget* control : controls) {
        WindowBase::AdjustControlHeight(control);
        WindowBase::DebugCheckControlHeights(control);
    }
    // Comes after the height adjustment, so an override works with the adjusted controls.
    Opening();
}

void PaneBase::Event_Resizing()
{
    Resizing();
}

void PaneBase::Event_Resized()
{
    Resized();
}

void PaneBase::ResetUndo()
{
    WindowBase::ResetUndoIn(this);
}
