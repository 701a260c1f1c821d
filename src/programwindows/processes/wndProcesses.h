#pragma once

#include "windows/WindowBVK.h"

// The Processes window. Until it arrives it lists nothing.
class wndProcesses : public WindowBVK {
    Q_OBJECT
public:
    explicit wndProcesses(QWidget* parent = nullptr);

    void RefreshAppearance();
    int RefreshAppearanceCount() const { return mRefreshes; }

protected:
    // Enables Edit > Find while the window is in front.
    void MenuBarSelected() override;

private:
    int mRefreshes = 0;
};
