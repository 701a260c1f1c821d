/*
 * Prepares the arguments, descriptors and signal mask for one posix_spawn call and returns its
 * error number. The child is not waited for here, so reaping it is left to the caller.
 */
#include "platform/linux/ToolSpawn.h"

#include <vector>

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <unistd.h>

extern char** environ;

namespace Platform::Linux {

namespace {

void Attach(posix_spawn_file_actions_t& actions, int descriptor, int target, int nullMode)
{
    if (descriptor >= 0) {
        // The copy that dup2 makes is not close-on-exec, so the target stays open in the child
        // while the original closes.
        posix_spawn_file_actions_adddup2(&actions, descriptor, target);
    } else {
        posix_spawn_file_actions_addopen(&actions, target, "/dev/null", nullMode, 0);
    }
}

} // namespace

int SpawnTool(const QString& program, const QStringList& arguments, int input, int output, int error, pid_t& pid)
{
    std::vector<QByteArray> storage{program.toLocal8Bit()};
    for (const QString& argument : arguments) {
        storage.push_back(argument.toLocal8Bit());
    }
    // These pointers lead into the buffers of storage, so it must be complete before this loop and
    // stay unchanged until the spawn.
    std::vector<char*> argv;
    for (QByteArray& item : storage) {
        argv.push_back(item.data());
    }
    argv.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    Attach(actions, input, STDIN_FILENO, O_RDONLY);
    Attach(actions, output, STDOUT_FILENO, O_WRONLY);
    Attach(actions, error, STDERR_FILENO, O_WRONLY);
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    sigset_t none;
    sigemptyset(&none);
    posix_spawnattr_setsigmask(&attributes, &none);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGMASK);

    pid = 0;
    // posix_spawn does not search the PATH: a bare name would be taken from the current folder.
    const int spawned = ::posix_spawn(&pid, storage.front().constData(), &actions, &attributes, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    posix_spawnattr_destroy(&attributes);
    return spawned;
}

} // namespace Platform::Linux
