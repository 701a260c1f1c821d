#pragma once

#include <QtGlobal>

#include <functional>
#include <vector>

class RequestDeadline;

namespace RequestDeadlineDetail {

// The clock that answers in place of the monotonic one; empty in the program.
std::function<qint64()>& Clock();
// Every deadline not yet destroyed, so a moved test clock can wake them.
std::vector<RequestDeadline*>& Live();

} // namespace RequestDeadlineDetail
