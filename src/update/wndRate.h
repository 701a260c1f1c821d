#pragma once

#include "windows/WindowBVK.h"

// The rating prompt. The full window comes with the notices and rating
// windows; the program never asks at start-up.
class wndRate : public WindowBVK {
    Q_OBJECT
public:
    explicit wndRate(QWidget* parent = nullptr);
};
