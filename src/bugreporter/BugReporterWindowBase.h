#pragma once

#include "windows/WindowBase.h"

class BugReporterPane;

// What the three report windows share: the one report form filling the
// window and the standard window and toolbar commands. The kinds differ only
// in their window settings.
class BugReporterWindowBase : public WindowBase {
    Q_OBJECT
public:
    BugReporterPane* myBugReporter() const;

protected:
    struct HostSettings {
        int WindowType = kDocument;
        QSize MinimumSize;
        bool HasTitleBarButtons = true;
        bool Resizable = true;
    };

    explicit BugReporterWindowBase(const HostSettings& settings, QWidget* parent = nullptr);

    void Closing() override;
    bool HoldsUnsentText() const override;

private:
    void _Layout(const HostSettings& settings);
    void CreateControls();
};
