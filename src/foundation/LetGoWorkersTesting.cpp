/*
 * Puts the shared worker count back to zero between tests.
 */
#include "foundation/LetGoWorkersTesting.h"

#include "foundation/LetGoWorkersState.h"

namespace LetGoWorkers::Testing {

void Reset()
{
    Counter().store(0);
}

} // namespace LetGoWorkers::Testing
