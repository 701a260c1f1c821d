#pragma once

#include "windows/WindowBase.h"

#include <memory>

class ToolbarController;
class ToolbarItemSpec;
class SidebarListbox;

// The Debug Log window: the in-memory log, newest line on top, with Save As
// and Clear Log in its toolbar. At most one is open.
class DebugLogListWindow final : public WindowBase {
    Q_OBJECT
public:
    // Lines that arrive while the window is open keep the list this short.
    static constexpr int kMaxRows = 1000;

    explicit DebugLogListWindow(QWidget* parent = nullptr);

    // The open Debug Log window, if any.
    static DebugLogListWindow* FindOpen();

    // Fills the list with the whole in-memory log.
    void ConfigureControls();
    // Puts the line on top and keeps the list at kMaxRows or fewer.
    void AddLog(const QString& line);
    // Adds the lines, oldest first, unless the window is closed; the debug
    // log's deliveries come here.
    void AddLines(const QStringList& lines);

    SidebarListbox* lstLog() const { return mList; }
    ToolbarController* xToolbar() const { return mToolbar; }
    ToolbarController* GetToolbar() const override { return mToolbar; }
    // The record that also holds its toolbar's look.
    QString PlaceKey() const override { return QStringLiteral("WindowDebugLog"); }

    // Runs the toolbar command the item names.
    void xToolbar_Action(const std::shared_ptr<ToolbarItemSpec>& item);

protected:
    void Opening() override;
    void Resized() override;

private:
    void SaveAs();
    void ClearLog();

    SidebarListbox* mList = nullptr;
    ToolbarController* mToolbar = nullptr;
    bool mToolbarBuilt = false;
};

namespace DebugLogOpener {

// Brings the Debug Log window to the front, creating it when none is open.
void DebugLogShow();

} // namespace DebugLogOpener
