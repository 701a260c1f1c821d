#include "windows/WindowBase.h"

#include "windows/AccessibleRoot.h"
#include "windows/WindowHelpers.h"

#include <QEventLoop>

#include <utility>

namespace {

// The program always runs as a tray utility without a window of its own in
// front, the counterpart of an agent application, so a window it shows is
// always brought to the front.
bool ActivationWanted()
{
    return true;
}

} // namespace

void WindowBase::Show(const QString&, bool noActivate)
{
    const bool activate = !noActivate && ActivationWanted();
    if (activate) {
        WindowHelpers::ActivateApplication();
    }
    if (isMinimized()) {
        setWindowState(windowState() & ~Qt::WindowMinimized);
    }
    show();
    if (activate) {
        raise();
        activateWindow();
    }
}

void WindowBase::ShowModal()
{
    const bool activate = ActivationWanted();
    if (activate) {
        WindowHelpers::ActivateApplication();
    }
    setWindowModality(Qt::ApplicationModal);
    show();
    if (activate) {
        raise();
        activateWindow();
    }
    WaitUntilHidden();
}

void WindowBase::Show(QWidget* parent)
{
    if (HideFloatersWhenShow) {
        HasHiddenFloaters = true;
        HideFloatingWindows();
    }
    ShowOverParent(parent, false);
}

void WindowBase::ShowModal(QWidget* parent)
{
    HideFloatingWindows();
    HasHiddenFloaters = true;
    ShowOverParent(parent, true);
    WaitUntilHidden();
}

void WindowBase::HideFloatingWindows()
{
    QList<QWidget*> toHide;
    const QList<QWidget*> windows = ApplicationWindows();
    for (QWidget* window : windows) {
        const auto* base = qobject_cast<WindowBase*>(window);
        const bool floating = base ? (base->Type() == kFloating || base->Type() == kGlobalFloating)
                                   : window->windowType() == Qt::Tool;
        if (floating) {
            HiddenWindowHandles.append(window);
            toHide.append(window);
        }
    }
    for (QWidget* window : std::as_const(toHide)) {
        window->hide();
    }
}

void WindowBase::ShowOverParent(QWidget* parent, bool modal)
{
    if (parent && parent->window() != parentWidget()) {
        // Reparenting keeps the window a window of its own, tied to the parent.
        mReshowing = true;
        setParent(parent->window(), windowFlags());
        mReshowing = false;
    }
    if (modal) {
        setWindowModality(parent ? Qt::WindowModal : Qt::ApplicationModal);
    } else if (parent && Type() == kWindowModal) {
        setWindowModality(Qt::WindowModal);
    }
    show();
    if (parent) {
        raise();
    }
}

void WindowBase::WaitUntilHidden()
{
    if (!isVisible()) {
        return;
    }
    AccessibleRoot::EnsureBeforeMainLoop();
    QEventLoop loop;
    connect(this, &WindowBase::Hidden, &loop, &QEventLoop::quit);
    connect(this, &QObject::destroyed, &loop, &QEventLoop::quit);
    loop.exec(QEventLoop::DialogExec);
}
