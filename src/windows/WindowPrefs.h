#pragma once

#include <QString>

// The saved state of one window as the geometry store reads it back: the
// frame as texts (empty: not stored), the toolbar's state and the last pane.
class WindowPrefs {
public:
    QString Top;
    QString Left;
    QString Width;
    QString Height;
    bool ToolbarVisible = false;
    qint64 ToolbarViewMode = 0;
    qint64 LastPanel = 0;
    qint64 ToolbarViewSize = 0;
};
