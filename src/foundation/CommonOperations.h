#pragma once

// The module of the shared library's global operations, by concern. The home
// folder's are in files/HomeFolder.h, the last step of a quit in
// app/QuitSequence.h.
#include "foundation/RunningProgram.h"
#include "foundation/RuntimeException.h"
#include "foundation/SystemQueries.h"
