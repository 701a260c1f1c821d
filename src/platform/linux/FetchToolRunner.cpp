#include "platform/linux/FetchToolRunner.h"

#include "platform/linux/FetchToolRequest.h"

#include <QCoreApplication>

#include <cerrno>
#include <cstring>
#include <vector>

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/syscall.h>
#include <unistd.h>

extern char** environ;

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
    const QString path = mToolPath.isEmpty() ? QCoreApplication::applicationDirPath() + QStringLiteral("/vantrel-fetch")
                                             : mToolPath;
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

    std::vector<QByteArray> storage{path.toLocal8Bit()};
    for (const QString& argument : FetchArguments(spec)) {
        storage.push_back(argument.toLocal8Bit());
    }
    std::vector<char*> argv;
    for (QByteArray& item : storage) {
        argv.push_back(item.data());
    }
    argv.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, input[1], STDIN_FILENO);
    posix_spawn_file_actions_adddup2(&actions, output[1], STDOUT_FILENO);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    sigset_t none;
    sigemptyset(&none);
    posix_spawnattr_setsigmask(&attributes, &none);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGMASK);

    pid_t pid = 0;
    const int spawned = ::posix_spawn(&pid, storage.front().constData(), &actions, &attributes, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    posix_spawnattr_destroy(&attributes);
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
