#pragma once

#include "windows/WindowBase.h"

class HtmlViewer;

// The version history: the page shipped with the program, in one HTML viewer
// that fills the floating window. ProductWeb::ShowReleaseNotes builds it,
// loads the page and shows it; the window gives the page the keys as it opens.
class VersionHistoryWindow : public WindowBase {
    Q_OBJECT
public:
    explicit VersionHistoryWindow(QWidget* parent = nullptr);

    HtmlViewer* htmlMessage() const;

protected:
    void Opening() override;

private:
    void CreateControls();
};
