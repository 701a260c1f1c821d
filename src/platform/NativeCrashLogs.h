#pragma once

#include "platform/ServiceSlot.h"

#include <QString>
#include <QStringList>

namespace Platform {

// What the file system tells of one item at a path, the item itself and not
// what a symbolic link points to.
struct NativeFileFacts {
    bool Regular = false;
    bool SymbolicLink = false;
    // Linux has no alias files; a back end that cannot tell says so here.
    bool AliasKnown = true;
    bool Alias = false;
    qint64 FileSystemNumber = -1;
    qint64 FileNumber = -1;
    quint64 Length = 0;
    // Seconds since 1970; 0 when the file system keeps no such date.
    double Created = 0;
    double Modified = 0;
};

// The crash logs the program writes for itself when it dies of a fatal
// signal, where no exception handler of its own can run. The next start
// imports them.
class NativeCrashLogs {
public:
    virtual ~NativeCrashLogs() = default;

    // The user's log folder of the program; the logs lie in its
    // "DiagnosticReports". Empty when it cannot be named.
    virtual QString LogsFolder() = 0;

    // False when the item cannot be examined.
    virtual bool ReadFacts(const QString& path, NativeFileFacts& facts) = 0;

    // The first bytes (at most maxBytes) of the regular file at the path,
    // opened without blocking and without following a link, and the
    // identity and length of the file read; false for anything else.
    virtual bool ReadHead(const QString& path, qint64 maxBytes, QByteArray& head, NativeFileFacts& facts) = 0;

    // From here on SIGSEGV, SIGBUS, SIGILL, SIGFPE and SIGABRT write a crash
    // log (signal, address, call stack) before the process dies of them.
    virtual void InstallFatalSignalHandler() = 0;

    // Writes a crash log with the reason on top and the current call stack,
    // for a failure that leaves no time for more (an exception on a worker).
    virtual void WriteCrashLog(const QString& reason) = 0;

    // The call stack of the calling thread, one line per frame, without the
    // frames of this call and of its caller.
    virtual QStringList CurrentCallStack() = 0;

    // The build id of the running program, which ties a stack's offsets to
    // its symbols, as its logs write it; "none" when it has none.
    virtual QString ProgramBuildID() = 0;
};

inline NativeCrashLogs& NativeCrashes()
{
    return ServiceSlot<NativeCrashLogs>::Get();
}

} // namespace Platform
