#include "foundation/SystemTicks.h"

#include <chrono>

namespace {

std::function<double()>& Source()
{
    static std::function<double()> source;
    return source;
}

} // namespace

namespace SystemTicks {

double Ticks()
{
    if (Source()) {
        return Source()();
    }
    using namespace std::chrono;
    const auto now = steady_clock::now().time_since_epoch();
    return duration_cast<duration<double>>(now).count() * 60.0;
}

} // namespace SystemTicks

namespace SystemTicksTesting {

void SetSource(std::function<double()> source)
{
    Source() = std::move(source);
}

} // namespace SystemTicksTesting
