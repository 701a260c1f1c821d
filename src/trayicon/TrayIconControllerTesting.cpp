/*
 * Gives tests a fresh module state and a view of the preview cache; an installed host stays
 * installed.
 */
#include "trayicon/TrayIconControllerTesting.h"

#include "trayicon/TrayIconController.h"
#include "trayicon/TrayIconControllerState.h"

namespace TrayIconControllerTesting {

void Reset()
{
    // Cancelled first so no pending refresh runs against the new state.
    TrayIconController::CancelGeometryRefresh();
    TrayIconController::Detail::S() = TrayIconController::Detail::State();
}

int PreviewCount()
{
    const auto& thumbnails = TrayIconController::Detail::S().Thumbnails;
    return thumbnails ? int(thumbnails->size()) : 0;
}

} // namespace TrayIconControllerTesting
