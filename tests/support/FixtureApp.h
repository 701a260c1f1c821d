#pragma once

#include <QByteArray>
#include <QProcess>
#include <QString>
#include <QStringList>

#include <memory>

namespace TestSupport {

// The tests' own small application (tests/support/fixtureapp), started as a
// real program; see its source for what each option does. Ended with
// SIGKILL when the object goes, if it still runs.
class FixtureApp {
public:
    struct Options {
        QString WmClass;
        QString WmInstance;
        QString Title;
        bool NoWindow = false;
        bool ToolWindow = false;
        bool IgnoreClose = false;
        bool IgnoreTerm = false;
        bool KeepRunning = false;
        int StallOnUsr1Ms = 0;
        QString RecordArgs;    // file that receives Arguments
        QStringList Arguments; // positional arguments
        // Started as a desktop launch of this entry: GIO_LAUNCHED_DESKTOP_FILE
        // and GIO_LAUNCHED_DESKTOP_FILE_PID name it and this very process.
        QString LaunchedFrom;
    };

    // The program file.
    static QString Program();

    explicit FixtureApp(Options options);
    ~FixtureApp();
    FixtureApp(const FixtureApp&) = delete;
    FixtureApp& operator=(const FixtureApp&) = delete;

    // Starts it and waits until it says it is ready; false when it did not
    // start or said nothing within the time.
    bool Start(int timeoutMs = 30000);
    qint64 Pid() const;
    bool IsRunning() const;
    // Sends a signal (SIGTERM, SIGUSR1...).
    void Signal(int signal);
    // Waits for it to end on its own; false when it still runs.
    bool WaitForEnd(int timeoutMs = 30000);
    void Kill();

private:
    Options mOptions;
    std::unique_ptr<QProcess> mProcess;
};

} // namespace TestSupport
