#pragma once

#include <QString>
#include <QStringList>

namespace Platform::Linux {

class DesktopEntryFile;

// Starts the program of a desktop entry without a shell: its Exec line split
// into arguments, the file field codes left empty, %i, %c and %k filled in,
// in the entry's Path, in a terminal when it asks for one. The process learns
// the entry it came from as a desktop launch does (GIO_LAUNCHED_DESKTOP_FILE
// and GIO_LAUNCHED_DESKTOP_FILE_PID), so it is matched to that entry.
namespace DesktopEntryLaunch {

// The arguments the entry's Exec line gives; false when it has none usable.
bool Arguments(const DesktopEntryFile& entry, QStringList& arguments);

// Starts the entry's program; its process id, or 0 and a sentence for the user.
qint64 Start(const QString& entryPath, QString& error);

} // namespace DesktopEntryLaunch

} // namespace Platform::Linux
