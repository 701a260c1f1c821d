#pragma once

// The module of the shared library's global operations, by concern. The home
// folder's are in files/GlobalMethodsHome.h, the last step of a quit in
// app/GlobalMethodsAlmostQuit.h.
#include "foundation/GlobalMethodsExceptions.h"
#include "foundation/GlobalMethodsQueries.h"
#include "foundation/GlobalMethodsQuit.h"
