/*
 * Provides a Shutdown with an empty body, which changes no state.
 */
#include "foldermenu/FolderMenuController.h"

namespace FolderMenuController {

void Shutdown()
{
}

} // namespace FolderMenuController
