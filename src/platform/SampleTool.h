#pragma once

#include "platform/ServiceSlot.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

namespace Platform {

// One run of the sampling tool. Its standard output and standard error are
// pipes read only as far as they hold bytes, so no call ever waits for the
// tool. Main thread only.
class SampleToolTask {
public:
    // Kills and reaps a tool that still runs, so no child outlives its task.
    virtual ~SampleToolTask() = default;

    virtual qint32 ProcessIdentifier() const = 0;
    // False once the tool has ended (it is then reaped).
    virtual bool IsRunning() = 0;
    // The exit status, or the number of the signal that ended the tool.
    virtual int TerminationStatus() = 0;
    // 1 for a normal exit, 2 for a signal; 0 while running.
    virtual int TerminationReason() = 0;

    // Bytes readable now without waiting; negative when the pipe cannot be
    // asked; 0 once the readers are closed.
    virtual qint64 AvailableOutputBytes() = 0;
    virtual qint64 AvailableErrorBytes() = 0;
    // At most count bytes of what is readable now.
    virtual QByteArray ReadOutput(qint64 count) = 0;
    virtual QByteArray ReadError(qint64 count) = 0;
    virtual void CloseReaders() = 0;

    // SIGTERM and SIGKILL through the task's own hold on the process, so
    // they never reach another process that took over its id. False when the
    // system refused or the tool has ended.
    virtual bool Terminate() = 0;
    virtual bool Kill() = 0;

    // Called once on the main thread when the tool's process has ended.
    virtual void SetTerminatedHandler(std::function<void()> handler) = 0;
};

// What a file system item at the tool's path is.
struct SampleToolFile {
    bool Exists = false;
    bool IsFolder = false;
    bool StatusRead = false;
    quint32 Mode = 0;
};

class SampleToolLauncher {
public:
    virtual ~SampleToolLauncher() = default;

    // Where the sampling tool is installed: beside the program.
    virtual QString ToolPath() = 0;
    virtual SampleToolFile Inspect(const QString& path) = 0;
    // Starts the tool with standard input from the null device and both
    // outputs into fresh pipes. Null with the reason when it cannot start.
    virtual std::unique_ptr<SampleToolTask> Launch(const QString& path, const QStringList& arguments,
                                                   QString& failure) = 0;
};

inline SampleToolLauncher& SampleTools()
{
    return ServiceSlot<SampleToolLauncher>::Get();
}

} // namespace Platform
