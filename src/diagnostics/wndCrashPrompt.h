#pragma once

#include "windows/WindowBVK.h"

// The window shown after a crashed run. The full prompt, with the report
// and its choices, comes with diagnostics.
class wndCrashPrompt : public WindowBVK {
    Q_OBJECT
public:
    explicit wndCrashPrompt(QWidget* parent = nullptr);

    // Fills the window from the crash report that "LastCrashReport" names.
    // Stand-in: shows one sentence, without the report or its choices.
    void ConfigureControls();
};
