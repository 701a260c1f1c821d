#pragma once

#include <QString>

// Where a helper program built beside vantrel (the fetch and sampling
// tools) is: installed, in libexec/vantrel/ next to the program's bin/;
// in the build tree, in the program's own folder.
namespace HelperProgramPath {

// The helper's path as found from the running program's folder.
QString Of(const QString& name);

// The same from a given program folder.
QString From(const QString& programFolder, const QString& name);

} // namespace HelperProgramPath
