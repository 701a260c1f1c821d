#include "programwindows/processes/wndProcesses.h"

#include "windows/MainMenuRegistry.h"

wndProcesses::wndProcesses(QWidget* parent)
    : WindowBVK(parent)
{
    setWindowTitle(QStringLiteral("Processes"));
    resize(720, 480);
}

void wndProcesses::RefreshAppearance()
{
    ++mRefreshes;
}

void wndProcesses::MenuBarSelected()
{
    MainMenuRegistry::EnableItem(QStringLiteral("EditFindSubMenu"));
    MainMenuRegistry::EnableItem(QStringLiteral("EditFind"));
}
