/*
 * Keeps one process-wide atomic count, so calls from several threads lose no increment.
 */
#include "foundation/LetGoWorkers.h"

#include "foundation/LetGoWorkersState.h"

namespace LetGoWorkers {

std::atomic<int>& Counter()
{
    static std::atomic<int> count{0};
    return count;
}

void Note()
{
    Counter().fetch_add(1);
}

int Count()
{
    return Counter().load();
}

} // namespace LetGoWorkers
