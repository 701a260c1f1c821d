/*
 * Shows one text in a stack-allocated message box and blocks until it is closed.
 */
#include "windows/messages/PlainMessageBox.h"

#include "windows/AccessibleRoot.h"
#include "windows/messages/MessageShownHook.h"

#include <QApplication>
#include <QMessageBox>
#include <QThread>

namespace PlainMessageBox {

void Show(const QString& text)
{
    // Qt allows widgets only on the application's main thread, and without an application object
    // no box can be created.
    if (!qApp || QThread::currentThread() != qApp->thread()) {
        return;
    }
    QMessageBox box;
    box.setIcon(QMessageBox::NoIcon);
    box.setTextFormat(Qt::PlainText);
    box.setText(text);
    box.setStandardButtons(QMessageBox::Ok);
    MessageShownHook::Announce(&box);
    AccessibleRoot::EnsureBeforeMainLoop();
    box.exec();
}

} // namespace PlainMessageBox
