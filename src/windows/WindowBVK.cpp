/*
 * Shows a top-level window, raising and activating it unless told not to, and records that its
 * close event has run.
 */
#include "windows/WindowBVK.h"

#include <QCloseEvent>

WindowBVK::WindowBVK(QWidget* parent)
    : QWidget(parent, Qt::Window)
{
    // An accepted close deletes the object, so create it with new and keep no plain pointer to it
    // past close().
    setAttribute(Qt::WA_DeleteOnClose);
}

void WindowBVK::Show(const QString&, bool noActivate)
{
    show();
    if (!noActivate) {
        raise();
        activateWindow();
    }
}

void WindowBVK::SetAnimationStyle(int style)
{
    if (style >= 1 && style <= 3) {
        mAnimationStyle = style;
    }
}

void WindowBVK::closeEvent(QCloseEvent* event)
{
    mClosedForSure = true;
    QWidget::closeEvent(event);
}
