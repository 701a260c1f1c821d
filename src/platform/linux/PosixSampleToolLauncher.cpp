/*
 * Starts the sampling tool with its output and error streams on two pipes and returns a task that
 * reads them, signals the tool and collects its exit status. Launch makes the pipes, spawns the
 * tool and passes the read ends and, where available, a process descriptor to the task, which owns
 * them from then on. The end of the tool is recorded in one place, Reap, which IsRunning and the
 * destructor call; the notifier only reports that it happened.
 */
#include "platform/linux/PosixSampleToolLauncher.h"

#include "platform/HelperProgramPath.h"
#include "platform/linux/ToolSpawn.h"

#include <QCoreApplication>
#include <QSocketNotifier>

#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#ifndef P_PIDFD
#define P_PIDFD 3
#endif

namespace Platform::Linux {

namespace {

QString SampleErrorText(int error)
{
    return QString::fromLocal8Bit(std::strerror(error));
}

void CloseSampleFd(int& fd)
{
    if (fd >= 0) {
        ::close(fd);
        fd = -1;
    }
}

class PosixSampleToolTask final : public SampleToolTask {
public:
    PosixSampleToolTask(pid_t pid, int pidfd, int out, int err)
        : mPid(pid)
        , mPidfd(pidfd)
        , mOut(out)
        , mErr(err)
    {
        // A process descriptor becomes readable when the process ends. Without one there is no
        // notifier, the handler is not called, and the end is seen only by asking IsRunning.
        if (mPidfd >= 0) {
            mNotifier = std::make_unique<QSocketNotifier>(mPidfd, QSocketNotifier::Read);
            QObject::connect(mNotifier.get(), &QSocketNotifier::activated, mNotifier.get(), [this] {
                // The descriptor stays readable, so the notifier would fire again and again if
                // left enabled.
                mNotifier->setEnabled(false);
                if (mHandler) {
                    mHandler();
                }
            });
        }
    }

    ~PosixSampleToolTask() override
    {
        // The notifier goes first, while the descriptor it watches is still open. A tool still
        // running is killed and waited for, so no zombie stays behind. The process descriptor is
        // closed last because Kill and Reap use it.
        mNotifier.reset();
        if (IsRunning()) {
            Kill();
            Reap(0);
        }
        CloseReaders();
        CloseSampleFd(mPidfd);
    }

    qint32 ProcessIdentifier() const override { return mPid; }

    // Also collects the status when the tool has ended, so the reason and status below stay 0
    // until this has noticed the end.
    bool IsRunning() override { return !mEnded && !Reap(WNOHANG); }

    int TerminationStatus() override { return mStatus; }
    int TerminationReason() override { return mEnded ? mReason : 0; }

    qint64 AvailableOutputBytes() override { return Available(mOut); }
    qint64 AvailableErrorBytes() override { return Available(mErr); }
    QByteArray ReadOutput(qint64 count) override { return ReadSome(mOut, count); }
    QByteArray ReadError(qint64 count) override { return ReadSome(mErr, count); }

    void CloseReaders() override
    {
        CloseSampleFd(mOut);
        CloseSampleFd(mErr);
    }

    bool Terminate() override { return Signal(SIGTERM); }
    bool Kill() override { return Signal(SIGKILL); }

    void SetTerminatedHandler(std::function<void()> handler) override { mHandler = std::move(handler); }

private:
    // True once the tool has ended; its status is kept.
    bool Reap(int options)
    {
        if (mEnded) {
            return true;
        }
        siginfo_t info{};
        int result = -1;
        do {
            result = mPidfd >= 0
                         ? ::waitid(static_cast<idtype_t>(P_PIDFD), static_cast<id_t>(mPidfd), &info, WEXITED | options)
                         : ::waitid(P_PID, static_cast<id_t>(mPid), &info, WEXITED | options);
        } while (result != 0 && errno == EINTR);
        if (result != 0) {
            // ECHILD: someone else reaped it; it has ended all the same.
            if (errno == ECHILD) {
                // The real status is lost, so the end is reported as if by SIGKILL.
                mEnded = true;
                mReason = 2;
                mStatus = SIGKILL;
            }
            return mEnded;
        }
        // With WNOHANG, waitid succeeds but leaves the pid 0 while the child is still running.
        if (info.si_pid == 0) {
            return false;
        }
        mEnded = true;
        // 1 stands for a normal exit, 2 for an end by signal: exit(3) gives reason 1 and status 3,
        // a SIGTERM gives reason 2 and status 15.
        mReason = info.si_code == CLD_EXITED ? 1 : 2;
        mStatus = info.si_status;
        return true;
    }

    qint64 Available(int& fd)
    {
        if (fd < 0) {
            return 0;
        }
        int count = 0;
        // Gives the bytes waiting in the pipe without reading them; -1 marks a failed query, 0 an
        // empty pipe or closed reader.
        if (::ioctl(fd, FIONREAD, &count) != 0) {
            return -1;
        }
        return count;
    }

    QByteArray ReadSome(int fd, qint64 count)
    {
        if (fd < 0 || count <= 0) {
            return {};
        }
        QByteArray bytes(static_cast<qsizetype>(count), Qt::Uninitialized);
        ssize_t got = -1;
        do {
            got = ::read(fd, bytes.data(), static_cast<size_t>(count));
        } while (got < 0 && errno == EINTR);
        // The pipe does not block, so an empty result can mean no data yet as well as end of
        // stream, an error or a closed reader.
        if (got <= 0) {
            return {};
        }
        bytes.truncate(static_cast<qsizetype>(got));
        return bytes;
    }

    bool Signal(int signal)
    {
        // Once reaped, the process id may belong to another process, so nothing is sent.
        if (mEnded) {
            return false;
        }
        if (mPidfd >= 0) {
            return ::syscall(SYS_pidfd_send_signal, mPidfd, signal, nullptr, 0) == 0;
        }
        // No process descriptors: the unreaped child keeps its id, so the id
        // still names it.
        return ::kill(mPid, signal) == 0;
    }

    pid_t mPid;
    int mPidfd;
    int mOut;
    int mErr;
    bool mEnded = false;
    int mReason = 0;
    int mStatus = 0;
    std::function<void()> mHandler;
    std::unique_ptr<QSocketNotifier> mNotifier;
};

} // namespace

QString PosixSampleToolLauncher::ToolPath()
{
    return HelperProgramPath::Of(QStringLiteral("vantrel-sample"));
}

SampleToolFile PosixSampleToolLauncher::Inspect(const QString& path)
{
    SampleToolFile file;
    struct stat status {};
    const QByteArray native = path.toLocal8Bit();
    if (native.isEmpty() || ::stat(native.constData(), &status) != 0) {
        return file;
    }
    file.Exists = true;
    file.IsFolder = S_ISDIR(status.st_mode);
    file.StatusRead = true;
    // The whole st_mode, file type bits included. stat follows links, so these are the facts of
    // the target.
    file.Mode = status.st_mode;
    return file;
}

std::unique_ptr<SampleToolTask> PosixSampleToolLauncher::Launch(const QString& path, const QStringList& arguments,
                                                                QString& failure)
{
    failure.clear();
    int out[2] = {-1, -1};
    int err[2] = {-1, -1};
    // Close-on-exec keeps these descriptors out of other programs started meanwhile. If the second
    // pipe fails, the first is closed below; if the first fails, its ends are still -1 and closing
    // does nothing.
    if (::pipe2(out, O_CLOEXEC) != 0 || ::pipe2(err, O_CLOEXEC) != 0) {
        failure = SampleErrorText(errno);
        CloseSampleFd(out[0]);
        CloseSampleFd(out[1]);
        return nullptr;
    }
    ::fcntl(out[0], F_SETFL, O_NONBLOCK);
    ::fcntl(err[0], F_SETFL, O_NONBLOCK);

    pid_t pid = 0;
    const int spawned = SpawnTool(path, arguments, -1, out[1], err[1], pid);
    // The parent must drop its write ends, or the readers would never see the end of the stream
    // after the tool exits.
    CloseSampleFd(out[1]);
    CloseSampleFd(err[1]);
    if (spawned != 0) {
        failure = SampleErrorText(spawned);
        CloseSampleFd(out[0]);
        CloseSampleFd(err[0]);
        return nullptr;
    }
    // The child has not been waited for here, so its id still names it. If the call fails, the
    // task gets -1 and works by process id.
    const long pidfd = ::syscall(SYS_pidfd_open, pid, 0);
    return std::make_unique<PosixSampleToolTask>(pid, pidfd >= 0 ? static_cast<int>(pidfd) : -1, out[0], err[0]);
}

} // namespace Platform::Linux
