#pragma once

class HtmlViewer;
class WindowBase;

// Gives a window's HTML viewer the Edit menu's Delete, Copy, Cut, Paste and
// Select All while the viewer has the keyboard focus.
namespace HtmlViewerEditCommands {

void Install(WindowBase* window, HtmlViewer* viewer);

} // namespace HtmlViewerEditCommands
