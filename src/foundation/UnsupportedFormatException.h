#pragma once

#include "foundation/RuntimeException.h"

// Raised when data is in a form that cannot be read, such as bytes whose text
// encoding cannot be determined.
class UnsupportedFormatException : public RuntimeException {
public:
    using RuntimeException::RuntimeException;
};
