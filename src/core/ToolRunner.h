#pragma once

#include "platform/ToolLauncher.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <memory>

// Runs a command-line tool to its end and hands back its exit code and its
// output. The caller waits in the call, in an event loop of its thread that
// the tool's end quits, so a run on the main thread leaves the program
// responsive and a run on a worker thread blocks nobody else. A run on a
// worker whose stop was requested (WorkerThread::StopRequested) ends the tool
// and returns.
class ToolRunner {
public:
    ToolRunner() = default;
    virtual ~ToolRunner();

    ToolRunner(const ToolRunner&) = delete;
    ToolRunner& operator=(const ToolRunner&) = delete;

    // Runs the tool with a new runner, leaves its output in output and
    // returns its exit code.
    static qint64 Run(const QString& toolPath, const QStringList& arguments, QByteArray& output, bool convert);

    // Runs the tool; the outcome is in ErrorCode, Result and HadError. With
    // convert, the output is UTF-8 with line feeds for line endings; without,
    // it is the bytes as the tool wrote them.
    virtual void Run(const QString& toolPath, const QStringList& arguments, bool convert);

    // The exit code: the tool's status, 2 for a tool that a signal ended with
    // status 0, -1 when the tool could not be run.
    qint64 ErrorCode = 0;
    // Standard output, or standard error when the code is not 0 and standard
    // output is empty; the failure sentence when the tool could not be run.
    QByteArray Result;
    // True when the run failed before the tool's output could be collected.
    bool HadError = false;

private:
    void RunWhileHandlingEvents(const QString& toolPath, const QStringList& arguments, bool convert);
    bool LaunchTool();
    void Fail(const QString& sentence);
    void CleanUpError();
    static QByteArray Converted(const QByteArray& bytes, bool convert);

    QString ToolPath;
    QStringList ToolArgs;
    std::unique_ptr<Platform::ToolProcess> xTask;
};
