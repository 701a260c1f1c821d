#pragma once

#include <QCoreApplication>
#include <QEvent>

namespace Bench {

// What the event loop does between two user actions: every released object
// deleted, every posted event delivered. A bench runs no loop of its own;
// without this, posted events pile up through a run and slow whichever side
// comes later.
inline void DrainEvents()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
}

} // namespace Bench
