#include "update/wndVersionHistory.h"

#include "controls/html/HTMLViewerBVK.h"
#include "update/HtmlViewerEditCommands.h"

wndVersionHistory::wndVersionHistory(QWidget* parent)
    : WindowBVK(parent)
{
    SetType(kFloating);
    setWindowTitle(QStringLiteral("Version History"));
    SetHasMinimizeButton(true);
    SetHasMaximizeButton(true);
    setMinimumSize(64, 64);
    setMaximumSize(32000, 32000);
    resize(600, 400);
    CreateControls();
    SetWindowCenterBVK();
}

void wndVersionHistory::CreateControls()
{
    // The central widget fills the window whatever its size.
    auto* viewer = new HTMLViewerBVK(this);
    viewer->setObjectName(QStringLiteral("htmlMessage"));
    viewer->setFocusPolicy(Qt::StrongFocus);
    setCentralWidget(viewer);
    HtmlViewerEditCommands::Install(this, viewer);
}

HTMLViewerBVK* wndVersionHistory::htmlMessage() const
{
    return findChild<HTMLViewerBVK*>(QStringLiteral("htmlMessage"));
}
