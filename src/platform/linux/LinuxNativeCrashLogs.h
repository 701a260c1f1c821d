#pragma once

#include "platform/NativeCrashLogs.h"

#include <QByteArray>

namespace Platform::Linux {

// Crash logs under $XDG_STATE_HOME (else ~/.local/state), in the folder named
// by the bundle identifier. The signal handler does only async-signal-safe
// work: everything it needs is prepared when it is installed. Each log names
// the program's version and build id; paths in the home folder start with
// "~".
class LinuxNativeCrashLogs final : public NativeCrashLogs {
public:
    // An empty logs folder means the user's own.
    explicit LinuxNativeCrashLogs(const QString& applicationName, const QString& logsFolder = QString());

    QString LogsFolder() override;
    bool ReadFacts(const QString& path, NativeFileFacts& facts) override;
    bool ReadHead(const QString& path, qint64 maxBytes, QByteArray& head, NativeFileFacts& facts) override;
    void InstallFatalSignalHandler() override;
    void WriteCrashLog(const QString& reason) override;
    QStringList CurrentCallStack() override;
    QString ProgramBuildID() override;

    // The user's log folder of the program as the environment names it.
    static QString DefaultLogsFolder();

    // The GNU build id of the running program in hex; empty without one.
    static QString OwnBuildID();

    // The home folder as the call stacks shorten it to "~".
    static QString HomeFolder();

private:
    // Names the target folder and application for the handler.
    void Prepare();

    QString mApplicationName;
    QString mLogsFolder;
};

} // namespace Platform::Linux
