#pragma once

namespace LetGoWorkers::Testing {

void Reset();

} // namespace LetGoWorkers::Testing
