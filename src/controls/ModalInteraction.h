#pragma once

// Whether the program's own modal interaction holds the user: a modal window
// or a window-modal dialog (this desktop's sheet) is up. True also without a
// widget application, as nothing can be told then. What the toolkit throws
// goes to the caller, which logs it its own way. Main thread only.
namespace ModalInteraction {

bool Active();

} // namespace ModalInteraction
