#include "platform/linux/FetchToolRunner.h"

#include "platform/HelperProgramPath.h"
#include "platform/linux/FetchToolRequest.h"
#include "platform/linux/ToolSpawn.h"

#include <QCoreApplication>

#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <sys/socket.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace Platform::Linux {

namespace {

QStringList FetchArguments(const WebRequestSpec& spec)
{
    QStringList arguments{QStringLiteral("--limit"), QString::number(spec.LimitBytes), QStringLiteral("--deadline"),
                          QString::number(spec.DeadlineSeconds)};
    if (spec.Post) {
        arguments << QStringLiteral("--post") << QString::fromLatin1(spec.ContentType);
    }
    if (!spec.ProxyHost.isEmpty()) {
        arguments << QStringLiteral("--proxy") << spec.ProxyHost + QLatin1Char(':') + QString::number(spec.ProxyPort);
    }
    if (!spec.TrustFile.isEmpty()) {
        arguments << QStringLiteral("--trust") << spec.TrustFile;
    }
    if (spec.HasCredentials) {
        arguments << QStringLiteral("--credentials");
    }
    arguments << QString::fromLatin1(spec.Url.toEncoded());
    return arguments;
}

QByteArray FetchInput(const WebRequestSpec& spec)
{
    QByteArray input;
    if (spec.HasCredentials) {
        input = QUrl::toPercentEncoding(spec.User) + '\n' + QUrl::toPercentEncoding(spec.Password) + '\n';
    }
    return input + (spec.Post ? spec.Body : QByteArray());
}

void CloseBoth(int fds[2])
{
    for (int i = 0; i < 2; ++i) {
        if (fds[i] >= 0) {
            ::close(fds[i]);
            fds[i] = -1;
        }
    }
}

} // namespace

FetchToolRunner::FetchToolRunner(QString toolPath)
    : mToolPath(std::move(toolPath))
{
}

std::unique_ptr<WebRequest> FetchToolRunner::Start(const WebRequestSpec& spec, WebRequestHandlers handlers,
                                                   QString& failure)
{
    const QString path = mToolPath.isEmpty() ? HelperProgramPath::Of(QStringLiteral("vantrel-fetch")) : mToolPath;
    // Standard input is a socket so that a helper gone early cannot end this
    // process with SIGPIPE; standard output a pipe read without blocking.
    int input[2] = {-1, -1};
    int output[2] = {-1, -1};
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, input) != 0 || ::pipe2(output, O_CLOEXEC) != 0) {
        failure = QString::fromLocal8Bit(std::strerror(errno));
        CloseBoth(input);
        return nullptr;
    }
    ::fcntl(input[0], F_SETFL, O_NONBLOCK);
    ::fcntl(output[0], F_SETFL, O_NONBLOCK);

    pid_t pid = 0;
    const int spawned = SpawnTool(path, FetchArguments(spec), input[1], output[1], -1, pid);
    ::close(input[1]);
    ::close(output[1]);
    if (spawned != 0) {
        failure = QString::fromLocal8Bit(std::strerror(spawned));
        ::close(input[0]);
        ::close(output[0]);
        return nullptr;
    }
    const long pidfd = ::syscall(SYS_pidfd_open, pid, 0);
    return std::make_unique<FetchToolRequest>(pid, pidfd >= 0 ? int(pidfd) : -1, input[0], output[0], FetchInput(spec),
                                              std::move(handlers));
}

} // namespace Platform::Linux
