#include "programwindows/applications/wndApplications.h"

wndApplications::wndApplications(QWidget* parent)
    : WindowBVK(parent)
{
    setWindowTitle(QStringLiteral("Organize Menu"));
    IncludeInWindowMenu = false;
    resize(640, 460);
}

void wndApplications::ReloadApplications(const QString&)
{
    ++mReloads;
}

void wndApplications::RefreshAppearance()
{
    ++mRefreshes;
}
