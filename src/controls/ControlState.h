#pragma once

class QWidget;

// What the custom-drawn controls ask of the shared services: whether they may
// take keyboard focus, whether every control that holds them is switched on,
// and whether the desktop is dark now. Main thread only.
namespace ControlState {

// True when the desktop asks every control to take keyboard focus.
bool ButtonsAcceptFocus();

// False when the control, or any control that holds it, is switched off; the
// window's own state is not looked at.
bool ParentsEnabled(const QWidget* control);

// Whether the desktop shows dark colours: the appearance service's answer,
// or, where none is installed, the application palette's.
bool IsDarkMode();

} // namespace ControlState
