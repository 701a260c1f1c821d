#include "shortcut/MenuBarIconControllerTesting.h"

#include "shortcut/MenuBarIconControllerState.h"

namespace MenuBarIconControllerTesting {

void Reset()
{
    MenuBarIconController::Detail::GeometryRefreshCall().Cancel();
    MenuBarIconController::Detail::S() = MenuBarIconController::Detail::State();
}

int PreviewCount()
{
    const auto& thumbnails = MenuBarIconController::Detail::S().Thumbnails;
    return thumbnails ? int(thumbnails->size()) : 0;
}

} // namespace MenuBarIconControllerTesting
