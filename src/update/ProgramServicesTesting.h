#pragma once

namespace ProgramServicesTesting {
// Deletes the update checker, as at program start.
void Reset();
} // namespace ProgramServicesTesting
