/*
 * Empties the sentence LastError gives, as it is after a success.
 */
#include "app/LoginItemControllerTesting.h"

#include "app/LoginItemControllerState.h"

namespace LoginItemControllerTesting {

void Reset()
{
    LoginItemController::Detail::mLastError.clear();
}

} // namespace LoginItemControllerTesting
