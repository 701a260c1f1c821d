/*
 * Holds one target for the window, an application or a process: accepting one clears the other,
 * while a refused entry leaves the earlier target as it was.
 */
#include "programwindows/info/wndApplicationInfo.h"

#include "catalog/ApplicationEntry.h"
#include "processes/ProcessEntry.h"

wndApplicationInfo::wndApplicationInfo(QWidget* parent)
    : WindowBVK(parent)
{
    setWindowTitle(QStringLiteral("Info"));
    IncludeInWindowMenu = false;
    resize(480, 420);
}

void wndApplicationInfo::Configure(const std::shared_ptr<ApplicationEntry>& entry)
{
    if (!entry || entry->IsSeparator || entry->IsFolder || entry->IsFile || ClosedForSureBVK()) {
        return;
    }
    mApplication = entry;
    mProcess.reset();
}

void wndApplicationInfo::ConfigureProcess(const std::shared_ptr<ProcessEntry>& entry)
{
    if (!entry || ClosedForSureBVK()) {
        return;
    }
    mProcess = entry;
    mApplication.reset();
    // Stand-in: the title names the process until the process view arrives.
    setWindowTitle(QStringLiteral("%1 (%2)").arg(entry->Name).arg(entry->PID));
}

void wndApplicationInfo::RefreshAppearance()
{
    // Only counts the call; RefreshAppearanceCount hands the number out.
    ++mRefreshes;
}
