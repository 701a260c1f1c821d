#pragma once

// Folder submenus of the status menu. Until they arrive there is nothing to
// list and nothing to stop. Main thread only.
namespace FolderMenuController {

// Drops every listing and stops the workers; safe at any time.
void Shutdown();

} // namespace FolderMenuController
