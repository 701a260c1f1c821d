#pragma once

#include "windows/WindowBVK.h"

class HTMLViewerBVK;

// The version history: the page shipped with the program, in one HTML viewer
// that fills the floating window. CoreWhiteLabel::ShowReleaseNotes builds it,
// loads the page and shows it; the window adds nothing of its own.
class wndVersionHistory : public WindowBVK {
    Q_OBJECT
public:
    explicit wndVersionHistory(QWidget* parent = nullptr);

    HTMLViewerBVK* htmlMessage() const;

private:
    void CreateControls();
};
