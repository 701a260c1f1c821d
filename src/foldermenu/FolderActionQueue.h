#pragma once

#include "foldermenu/FolderMenuTargetBVK.h"

#include <functional>
#include <memory>

// The status menu's deferred action queue for folder items. Stand-in until
// the status menu has its own: a chosen or answered target goes to
// FolderMenuController::PerformOpen 1 ms later, put off in 20 ms steps while
// a menu is open. Main thread only.
namespace FolderActionQueue {

// Nothing for no target.
void QueueFolderAction(const std::shared_ptr<FolderMenuTargetBVK>& target);

// Tells whether the status menu is open; none means never.
void SetMenuOpenCheck(std::function<bool()> isOpen);

// Drops every queued target.
void Cancel();

} // namespace FolderActionQueue
