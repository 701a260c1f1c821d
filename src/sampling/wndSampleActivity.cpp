/*
 * Gives the window its title and starting size and takes copies of the application or process to
 * sample. Setting one kind of target drops the other.
 */
#include "sampling/wndSampleActivity.h"

#include "catalog/ApplicationEntry.h"
#include "processes/ProcessEntry.h"

wndSampleActivity::wndSampleActivity(QWidget* parent)
    : WindowBVK(parent)
{
    setWindowTitle(QStringLiteral("Sample Activity"));
    IncludeInWindowMenu = false;
    resize(560, 420);
}

void wndSampleActivity::Configure(const std::shared_ptr<ApplicationEntry>& entry)
{
    // A null entry leaves the present target as it is.
    if (!entry || ClosedForSureBVK()) {
        return;
    }
    mApplication = entry->Copy();
    mProcess.reset();
}

void wndSampleActivity::ConfigureProcess(const std::shared_ptr<ProcessEntry>& entry)
{
    if (!entry || ClosedForSureBVK()) {
        return;
    }
    mProcess = entry->Copy();
    mApplication.reset();
}

void wndSampleActivity::RefreshAppearance()
{
    // Only counts the call; RefreshAppearanceCount hands out the number.
    ++mRefreshes;
}
