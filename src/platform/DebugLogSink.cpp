/*
 * Forwards log lines to one process-wide function, or drops them while none is set.
 */
#include "platform/DebugLogSink.h"

#include <atomic>

namespace {
std::atomic<Platform::DebugLogSinkFunction> gSink{nullptr};
}

namespace Platform {

void SetDebugLogSink(DebugLogSinkFunction sink)
{
    gSink.store(sink);
}

void WriteDebugLog(const QString& line)
{
    // Loaded once, so a concurrent change cannot come between test and call.
    if (const DebugLogSinkFunction sink = gSink.load()) {
        sink(line);
    }
}

} // namespace Platform
