#include "update/VersionHistoryWindow.h"

#include "controls/html/HtmlViewer.h"
#include "update/HtmlViewerEditCommands.h"

VersionHistoryWindow::VersionHistoryWindow(QWidget* parent)
    : WindowBase(parent)
{
    SetType(kFloating);
    setWindowTitle(QStringLiteral("Version History"));
    SetHasMinimizeButton(true);
    SetHasMaximizeButton(true);
    setMinimumSize(64, 64);
    setMaximumSize(32000, 32000);
    resize(600, 400);
    CreateControls();
    SetWindowCenter();
}

void VersionHistoryWindow::CreateControls()
{
    // The central widget fills the window whatever its size.
    auto* viewer = new HtmlViewer(this);
    viewer->setObjectName(QStringLiteral("htmlMessage"));
    viewer->setFocusPolicy(Qt::StrongFocus);
    // A named, read-only text with a caret: a reader names it and reads it,
    // and the arrow and page keys move through it and scroll.
    viewer->setAccessibleName(QStringLiteral("Version history"));
    viewer->setTextInteractionFlags(Qt::TextBrowserInteraction | Qt::TextSelectableByKeyboard);
    setCentralWidget(viewer);
    HtmlViewerEditCommands::Install(this, viewer);
}

void VersionHistoryWindow::Opening()
{
    // The keys go to the page from the first moment.
    htmlMessage()->setFocus(Qt::OtherFocusReason);
}

HtmlViewer* VersionHistoryWindow::htmlMessage() const
{
    return findChild<HtmlViewer*>(QStringLiteral("htmlMessage"));
}
