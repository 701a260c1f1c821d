#pragma once

#include <QList>
#include <QString>

#include <functional>

class QAction;
class QMenu;
class TrayStatusItem;

namespace StatusMenuItemTesting {
// Back to the state at program start (no status item, no force quit answer).
void Reset();
// Answers the force quit question where it shows (true: "Force Quit"),
// through the message boxes' shown hook; empty leaves it to the test.
void SetForceQuitAnswer(std::function<bool(const QString& message)> answer);
// Queued records not yet dispatched.
int PendingDispatches();
// Puts a status item of the test's in place; null removes it.
void SetStatusItem(TrayStatusItem* item);
// The current menu, built first when a refresh left it out of date.
QMenu* CurrentMenu();
// Every item of the current menu, in the order made, built first when a
// refresh left it out of date.
QList<QAction*> SavedMenuRefs();
// True while a queued menu command runs.
bool IsDispatching();
} // namespace StatusMenuItemTesting
