#pragma once

#include "foundation/RuntimeException.h"

// Raised when an index names a row, column or element that is not there.
class OutOfBoundsException : public RuntimeException {
public:
    using RuntimeException::RuntimeException;
};
