#pragma once

#include <QString>

#include <functional>

class QAction;

// How controls reach the items of the program's main menu bar by name. The
// window framework owns the menu tree and installs the lookup; without one
// every item is missing. Main thread only.
namespace MenuBarLookup {

using Lookup = std::function<QAction*(const QString& name)>;

void InstallLookup(Lookup lookup);

// The item of that name in the current menu bar; null when there is none.
QAction* Item(const QString& name);

// Switches the named item on for this opening of the menu bar; nothing when
// the menu bar has no such item.
void Enable(const QString& name);

} // namespace MenuBarLookup
