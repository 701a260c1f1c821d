#pragma once

#include <QString>

// What an Info window says about its application or process, for scripts
// that drive the real program: with VANTREL_INFO_LOG naming a file, each
// change of a window's state line appends one tab-separated line
//   state <window title> <state text>
// Nothing happens without the variable.
namespace InfoWindowLog {

void Write(const QString& title, const QString& state);

} // namespace InfoWindowLog
