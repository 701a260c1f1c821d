#pragma once

#include <QtGlobal>

// A wanted window frame in window coordinates; -1 in a field leaves that value
// of the window unchanged.
struct WindowDimensions {
    qint64 Top = 0;
    qint64 Left = 0;
    qint64 Width = 0;
    qint64 Height = 0;
};
