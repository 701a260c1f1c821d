#pragma once

#include <QString>

namespace LoginItemController::Detail {

// The sentence LastError gives.
extern QString mLastError;

} // namespace LoginItemController::Detail
