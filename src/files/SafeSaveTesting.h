#pragma once

#include <QtGlobal>

namespace SafeSaveTesting {
// Makes every save stop with a full-device error once this many bytes have
// been written; a negative count ends that.
void FailWritesAfter(qint64 bytes);
} // namespace SafeSaveTesting
