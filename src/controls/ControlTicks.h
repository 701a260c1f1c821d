#pragma once

// The tick counter the controls count double clicks on: sixtieths of a
// second since the machine started. Tests install a clock of their own.
namespace ControlTicks {

double Now();

} // namespace ControlTicks
