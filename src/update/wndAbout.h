#pragma once

#include "windows/WindowBVK.h"

// The About window: the program's name and version. The full window comes
// with the notices and about windows.
class wndAbout : public WindowBVK {
    Q_OBJECT
public:
    explicit wndAbout(QWidget* parent = nullptr);
};
