#pragma once

#include "windows/WindowBVK.h"

// The Preferences window. Until it arrives it only counts what it is asked.
class wndPreferences : public WindowBVK {
    Q_OBJECT
public:
    explicit wndPreferences(QWidget* parent = nullptr);

    void ConfigureControls();
    void ConfigureIconEditor(bool force);
    void RefreshAppearance();
    // Refreshes the Keyboard pane's shortcut controls.
    void ShortcutStateChanged();

    // In the order asked: "controls", "icon editor forced", "icon editor",
    // "appearance", "shortcut".
    QStringList Requests() const { return mRequests; }

private:
    QStringList mRequests;
};
