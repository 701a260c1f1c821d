/*
 * Returns the icon state to its defaults and counts cached thumbnails. Reset cancels the queued
 * geometry refresh first, so that it cannot run against the fresh state.
 */
#include "shortcut/MenuBarIconControllerTesting.h"

#include "foundation/DeferredCalls.h"
#include "shortcut/MenuBarIconControllerState.h"

namespace MenuBarIconControllerTesting {

void Reset()
{
    DeferredCalls::Cancel(MenuBarIconController::Detail::GeometryRefreshCall());
    MenuBarIconController::Detail::S() = MenuBarIconController::Detail::State();
}

int PreviewCount()
{
    const auto& thumbnails = MenuBarIconController::Detail::S().Thumbnails;
    return thumbnails ? int(thumbnails->size()) : 0;
}

} // namespace MenuBarIconControllerTesting
