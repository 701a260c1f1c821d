#pragma once

// Raised where an operation needs an object (a painter, a picture, a menu, a
// control) that is missing. The class sits with the library's error family.
#include "foundation/RuntimeException.h"
