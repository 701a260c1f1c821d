#pragma once

#include "windows/WindowBVK.h"

// The Applications window, where pins and exclusions are organised. Until it
// arrives it only counts its reloads.
class wndApplications : public WindowBVK {
    Q_OBJECT
public:
    explicit wndApplications(QWidget* parent = nullptr);

    // Rebuilds the lists; with an identifier that entry is selected.
    // Stand-in: only counts the reload.
    void ReloadApplications(const QString& identifier);
    void RefreshAppearance();

    int ReloadCount() const { return mReloads; }
    int RefreshAppearanceCount() const { return mRefreshes; }

private:
    int mReloads = 0;
    int mRefreshes = 0;
};
