#pragma once

// The bounds the operating system holds the helper to, set before any
// request is made: it dies with the program that started it, at the
// deadline whatever it is doing, and when its address space would pass the
// memory limit an allocation fails instead of the machine's memory filling.
namespace ProcessLimits {

// False when the program that started the helper has already gone.
bool DieWithParent();
void EndAfter(int seconds);
void LimitAddressSpace();

} // namespace ProcessLimits
