/*
 * Sets the window's title and size and has each request method append a fixed word to mRequests,
 * so repeated calls show up as repeated entries in calling order.
 */
#include "programwindows/preferences/wndPreferences.h"

wndPreferences::wndPreferences(QWidget* parent)
    : WindowBVK(parent)
{
    setWindowTitle(QStringLiteral("Settings"));
    IncludeInWindowMenu = false;
    resize(600, 440);
}

void wndPreferences::ConfigureControls()
{
    mRequests.append(QStringLiteral("controls"));
}

void wndPreferences::ConfigureIconEditor(bool force)
{
    mRequests.append(force ? QStringLiteral("icon editor forced") : QStringLiteral("icon editor"));
}

void wndPreferences::RefreshAppearance()
{
    mRequests.append(QStringLiteral("appearance"));
}

void wndPreferences::ShortcutStateChanged()
{
    mRequests.append(QStringLiteral("shortcut"));
}
