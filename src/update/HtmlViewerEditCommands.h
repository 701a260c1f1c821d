#pragma once

class HTMLViewerBVK;
class WindowBVK;

// Gives a window's HTML viewer the Edit menu's Delete, Copy, Cut, Paste and
// Select All while the viewer has the keyboard focus.
namespace HtmlViewerEditCommands {

void Install(WindowBVK* window, HTMLViewerBVK* viewer);

} // namespace HtmlViewerEditCommands
