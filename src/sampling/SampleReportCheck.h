#pragma once

// Whether the sampling tool's output is a whole activity report of the
// process that was asked for.
#include <QStringView>

namespace ApplicationDiagnostics {

// The report, with LF line endings, must hold "Call graph:", and its first
// line that begins with "Process:" must name "[targetPid]". Case is ignored.
bool IsCompleteReport(QStringView report, qint64 targetPid);

} // namespace ApplicationDiagnostics
