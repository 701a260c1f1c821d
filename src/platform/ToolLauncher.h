#pragma once

#include "platform/ServiceSlot.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

namespace Platform {

// How a tool run ended and everything it wrote.
struct ToolOutcome {
    int Status = 0;         // the exit status, or the signal number when a signal ended it
    bool NormalExit = true; // false when a signal ended the tool
    QByteArray StandardOutput;
    QByteArray StandardError;
};

// Why the system refused to start a tool.
struct ToolLaunchError {
    QString Reason;
    QString Name;
};

// One running tool. Both of its output streams are read as they arrive, so
// the tool may write any amount to either without blocking on a full pipe.
class ToolProcess {
public:
    // Ends a tool that still runs, so no child outlives the runner.
    virtual ~ToolProcess() = default;

    // Calls ended once the tool has ended, from the event loop of the thread
    // that launched it (at its next turn when the tool has ended already);
    // never after the process object is gone.
    virtual void WhenEnded(std::function<void()> ended) = 0;

    // What the tool left; complete once ended was called.
    virtual ToolOutcome Outcome() = 0;
};

// Starts command-line tools. Safe to call from any thread; a process belongs
// to the thread that launched it.
class ToolLauncher {
public:
    virtual ~ToolLauncher() = default;

    // True when the path names an existing item of the file system.
    virtual bool ToolExists(const QString& path) = 0;

    // Starts the tool at that path with one argument per element, unchanged:
    // no shell, no search of the command path. The tool inherits the
    // program's working folder, environment and standard input. Null when
    // the system refuses the start, with the reason in error.
    virtual std::unique_ptr<ToolProcess> Launch(const QString& path, const QStringList& arguments,
                                                ToolLaunchError& error) = 0;
};

inline ToolLauncher& Tools()
{
    return ServiceSlot<ToolLauncher>::Get();
}

} // namespace Platform
