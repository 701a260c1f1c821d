#pragma once

namespace AppModulesTesting {
// Puts the program's own calls back.
void Reset();
} // namespace AppModulesTesting
