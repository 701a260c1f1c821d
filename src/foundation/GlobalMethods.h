#pragma once

// The module of the shared library's global operations, by concern.
#include "foundation/GlobalMethodsExceptions.h"
#include "foundation/GlobalMethodsHome.h"
#include "foundation/GlobalMethodsQueries.h"
#include "foundation/GlobalMethodsQuit.h"
