#include "windows/AccessibleRoot.h"

#include <QAccessible>
#include <QCoreApplication>
#include <QThread>

namespace AccessibleRoot {

void EnsureBeforeMainLoop()
{
    QCoreApplication* application = QCoreApplication::instance();
    if (application && QThread::currentThread() == application->thread()
        && QThread::currentThread()->loopLevel() == 0) {
        QAccessible::setRootObject(application);
    }
}

} // namespace AccessibleRoot
