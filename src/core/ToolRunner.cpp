#include "core/ToolRunner.h"

#include "foundation/TextValues.h"
#include "foundation/WorkerThread.h"

#include <QEventLoop>
#include <QThread>

namespace {

QByteArray WithLineFeeds(QByteArray text)
{
    text.replace("\r\n", "\n");
    text.replace('\r', '\n');
    return text;
}

} // namespace

ToolRunner::~ToolRunner()
{
    CleanUpError();
}

qint64 ToolRunner::Run(const QString& toolPath, const QStringList& arguments, QByteArray& output, bool convert)
{
    ToolRunner runner;
    runner.Run(toolPath, arguments, convert);
    output = runner.Result;
    return runner.ErrorCode;
}

void ToolRunner::Run(const QString& toolPath, const QStringList& arguments, bool convert)
{
    ToolPath = toolPath;
    ToolArgs = arguments;
    HadError = false;
    RunWhileHandlingEvents(toolPath, arguments, convert);
}

void ToolRunner::RunWhileHandlingEvents(const QString& toolPath, const QStringList& arguments, bool convert)
{
    if (!LaunchTool()) {
        CleanUpError();
        return;
    }

    // The caller's thread turns its event loop until the tool's end or a
    // stop of the worker it runs on ends the wait; it never polls.
    QEventLoop loop;
    bool ended = false;
    xTask->WhenEnded([&] {
        ended = true;
        loop.quit();
    });
    QThread* thread = QThread::currentThread();
    if (auto* worker = qobject_cast<WorkerThread*>(thread)) {
        QObject::connect(worker, &WorkerThread::StopRequested, &loop, &QEventLoop::quit, Qt::QueuedConnection);
    }
    if (!thread->isInterruptionRequested()) {
        loop.exec();
    }
    if (!ended) {
        // Stopped, or the program's quit ended every event loop first.
        Fail(QStringLiteral("The tool was stopped before it ended: ") + ToolPath);
        CleanUpError();
        return;
    }

    const Platform::ToolOutcome outcome = xTask->Outcome();
    CleanUpError();
    Result = Converted(outcome.StandardOutput, convert);
    const QByteArray errorText = Converted(outcome.StandardError, convert);

    ErrorCode = outcome.Status;
    if (ErrorCode == 0 && !outcome.NormalExit) {
        ErrorCode = 2; // ended by a signal
    }
    if (ErrorCode != 0 && Result.isEmpty()) {
        Result = errorText;
    }
}

bool ToolRunner::LaunchTool()
{
    Result.clear();
    Platform::ToolLauncher& tools = Platform::Tools();
    if (!tools.ToolExists(ToolPath)) {
        // A missing tool is a failure, never a success with code 0.
        Fail(QStringLiteral("The command could not run because the tool was not found: ") + ToolPath);
        return false;
    }
    Platform::ToolLaunchError error;
    xTask = tools.Launch(ToolPath, ToolArgs, error);
    if (!xTask) {
        Fail(error.Reason + QStringLiteral("\n\n") + error.Name);
        return false;
    }
    return true;
}

void ToolRunner::Fail(const QString& sentence)
{
    Result = sentence.toUtf8();
    ErrorCode = -1;
    HadError = true;
}

void ToolRunner::CleanUpError()
{
    // Ends a tool that still runs; harmless when there is none.
    xTask.reset();
}

QByteArray ToolRunner::Converted(const QByteArray& bytes, bool convert)
{
    if (!convert) {
        return bytes;
    }
    return WithLineFeeds(TextValues::EnsureUTF8Encoding(bytes).toUtf8());
}
