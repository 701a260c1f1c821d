#pragma once

#include "windows/WindowBVK.h"

class QListWidget;

// The Debug Log window: the in-memory log, newest line on top.
class wndDebugLog final : public WindowBVK {
    Q_OBJECT
public:
    explicit wndDebugLog(QWidget* parent = nullptr);

    // The open Debug Log window, if any.
    static wndDebugLog* FindOpen();
    // Adds the lines, oldest first, to the open window; nothing when none is
    // open. The debug log's viewer.
    static void AddToOpen(const QStringList& lines);

    void ConfigureControls();
    void AddLog(const QString& line);
    int RowCount() const;
    QString RowText(int row) const;

private:
    QListWidget* lstLog;
};

namespace CoreBasicUI {

// Brings the Debug Log window to the front, creating it when none is open.
void DebugLogShow();

} // namespace CoreBasicUI
