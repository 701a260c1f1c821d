#pragma once

#include <QString>

class WindowBase;

// The Window menu's list of open windows.
namespace WindowMenu {

// Replaces the window items of the Window menu with one item per listed
// window, front to back.
void WindowMenuCreate();

// Brings the window items up to date (enabled, caption, the front window
// checked) and enables Debug Log, Settings and Bring All to Front.
void WindowMenuEnable();

// Whether the Window menu lists the window: an open, visible document window
// that wants to be listed.
bool WindowMenuLists(const WindowBase* window);

// The item caption for a window title: the title without a leading product
// name prefix ("Vantrel - ", any letter case).
QString WindowMenuCaption(const QString& title);

} // namespace WindowMenu
