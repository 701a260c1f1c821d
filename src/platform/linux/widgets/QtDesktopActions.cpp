/*
 * Raises the program's windows and focuses the frontmost, and passes web addresses and the beep to
 * Qt, keeping no state between calls.
 */
#include "platform/linux/widgets/QtDesktopActions.h"

#include <QApplication>
#include <QDesktopServices>
#include <QWidget>

namespace Platform::Linux {

void QtDesktopActions::ActivateProgram(const QList<QWidget*>& windowsFrontToBack)
{
    QWidget* front = nullptr;
    // Back to front, so the stacking among them stays as it was.
    for (qsizetype i = windowsFrontToBack.size() - 1; i >= 0; --i) {
        QWidget* window = windowsFrontToBack.at(i);
        if (window && window->isVisible() && !window->isMinimized()) {
            window->raise();
            front = window;
        }
    }
    // The loop ends at index 0, so this is the frontmost window that is visible and not minimised;
    // null when none is.
    if (front) {
        front->activateWindow();
    }
}

bool QtDesktopActions::OpenWebPage(const QUrl& address)
{
    return address.isValid() && QDesktopServices::openUrl(address);
}

void QtDesktopActions::Beep()
{
    QApplication::beep();
}

} // namespace Platform::Linux
