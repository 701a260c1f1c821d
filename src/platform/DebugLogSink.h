#pragma once

#include <QString>

namespace Platform {

// The road from the layers below the debug log (back ends, foundation
// helpers) into it. The application installs the debug log here when it is
// made; until then a line goes nowhere. Safe from any thread.
using DebugLogSinkFunction = void (*)(const QString& line);

void SetDebugLogSink(DebugLogSinkFunction sink);

void WriteDebugLog(const QString& line);

} // namespace Platform
