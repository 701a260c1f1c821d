#pragma once

#include "foundation/RuntimeException.h"

// Raised by the decoders of stored and imported records at the first rule a
// record breaks; the operation that ran the decoder turns it into a sentence.
class InvalidArgumentException : public RuntimeException {
public:
    using RuntimeException::RuntimeException;
};
