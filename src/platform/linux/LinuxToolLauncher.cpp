/*
 * Starts a command-line tool and hands back an object that owns the running process. Launch blocks
 * until the tool has started or failed to; after that the caller registers a callback with
 * WhenEnded and collects exit state and output through Outcome. Dropping the returned object ends
 * a tool that still runs.
 */
#include "platform/linux/LinuxToolLauncher.h"

#include <QFileInfo>
#include <QMetaEnum>
#include <QProcess>

namespace Platform::Linux {

namespace {

constexpr int kStartWaitMs = 30000;
constexpr int kKillWaitMs = 2000;

class LinuxToolProcess final : public ToolProcess {
public:
    explicit LinuxToolProcess(std::unique_ptr<QProcess> process)
        : mProcess(std::move(process))
    {
    }

    ~LinuxToolProcess() override
    {
        // The wait after the kill gives QProcess time to reap the child before it is destroyed.
        if (mProcess->state() != QProcess::NotRunning) {
            mProcess->kill();
            mProcess->waitForFinished(kKillWaitMs);
        }
    }

    void WhenEnded(std::function<void()> ended) override
    {
        // The event loop drains both pipes into QProcess's buffers as they
        // fill, so a tool that fills one pipe never stalls on it.
        if (mProcess->state() == QProcess::NotRunning) {
            // Queued, so the callback runs from the event loop and not inside this call. The
            // process is the context object: destroying it first discards the pending call.
            QMetaObject::invokeMethod(mProcess.get(), std::move(ended), Qt::QueuedConnection);
            return;
        }
        QObject::connect(mProcess.get(), &QProcess::finished, mProcess.get(), std::move(ended),
                         Qt::SingleShotConnection);
    }

    // Meant for after the end, when exit code and status are settled. Reading empties the buffers,
    // so a second call returns no output again.
    ToolOutcome Outcome() override
    {
        ToolOutcome outcome;
        outcome.NormalExit = mProcess->exitStatus() == QProcess::NormalExit;
        outcome.Status = mProcess->exitCode();
        outcome.StandardOutput = mProcess->readAllStandardOutput();
        outcome.StandardError = mProcess->readAllStandardError();
        return outcome;
    }

private:
    std::unique_ptr<QProcess> mProcess;
};

} // namespace

bool LinuxToolLauncher::ToolExists(const QString& path)
{
    return !path.isEmpty() && QFileInfo::exists(path);
}

std::unique_ptr<ToolProcess> LinuxToolLauncher::Launch(const QString& path, const QStringList& arguments,
                                                       ToolLaunchError& error)
{
    auto process = std::make_unique<QProcess>();
    // An absolute path keeps QProcess from searching the command path for a
    // bare name.
    process->setProgram(QFileInfo(path).absoluteFilePath());
    process->setArguments(arguments);
    // The tool reads the program's own standard input; its two output channels stay captured.
    process->setInputChannelMode(QProcess::ForwardedInputChannel);
    process->start();
    if (!process->waitForStarted(kStartWaitMs)) {
        error.Reason = process->errorString();
        error.Name = QString::fromLatin1(QMetaEnum::fromType<QProcess::ProcessError>().valueToKey(process->error()));
        // A start that timed out may still be under way, so it is stopped before the process
        // object goes.
        if (process->state() != QProcess::NotRunning) {
            process->kill();
            process->waitForFinished(kKillWaitMs);
        }
        return nullptr;
    }
    return std::make_unique<LinuxToolProcess>(std::move(process));
}

} // namespace Platform::Linux
