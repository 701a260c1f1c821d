#pragma once

#include "configimport/MenuConfigurationTransfer.h"

class QWidget;

// The file chooser of a configuration import: one at a time, never over the
// open tray menu, and a file read only while its window is still open. A
// failure leaves its sentence in MenuConfigurationTransfer::LastError.
// Main thread only.
namespace MenuConfigurationChooser {

// True for no window, or one still open.
bool OwnerIsAvailable(QWidget* window);
bool CanChoose(QWidget* window);
// Null with LastError empty when nothing was chosen.
MenuConfigurationTransfer::DocumentRef ChooseImport(QWidget* window);

} // namespace MenuConfigurationChooser
