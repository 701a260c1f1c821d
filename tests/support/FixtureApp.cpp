/*
 * Runs the fixture program as a child process and controls it from a test. Start turns the options
 * into a command line, launches the program and blocks until it prints "ready". The other methods
 * act on that one process and may also be called before Start, when there is none.
 */
#include "support/FixtureApp.h"

#include <QElapsedTimer>
#include <QProcessEnvironment>

#include <signal.h>

namespace TestSupport {

QString FixtureApp::Program()
{
    return QStringLiteral(VANTREL_FIXTURE_APP);
}

FixtureApp::FixtureApp(Options options)
    : mOptions(std::move(options))
{
}

FixtureApp::~FixtureApp()
{
    Kill();
}

bool FixtureApp::Start(int timeoutMs)
{
    QStringList arguments;
    if (!mOptions.WmClass.isEmpty()) {
        arguments << QStringLiteral("--wm-class") << mOptions.WmClass;
    }
    if (!mOptions.WmInstance.isEmpty()) {
        arguments << QStringLiteral("--wm-instance") << mOptions.WmInstance;
    }
    if (!mOptions.Title.isEmpty()) {
        arguments << QStringLiteral("--title") << mOptions.Title;
    }
    if (mOptions.NoWindow) {
        arguments << QStringLiteral("--no-window");
    }
    if (mOptions.ToolWindow) {
        arguments << QStringLiteral("--tool-window");
    }
    if (mOptions.IgnoreClose) {
        arguments << QStringLiteral("--ignore-close");
    }
    if (mOptions.KeepRunning) {
        arguments << QStringLiteral("--keep-running");
    }
    if (mOptions.IgnoreTerm) {
        arguments << QStringLiteral("--ignore-term");
    }
    if (mOptions.StallOnUsr1Ms > 0) {
        arguments << QStringLiteral("--stall-on-usr1") << QString::number(mOptions.StallOnUsr1Ms);
    }
    if (!mOptions.RecordArgs.isEmpty()) {
        arguments << QStringLiteral("--record-args") << mOptions.RecordArgs;
    }
    // Must come last: the -- mark keeps positional arguments that begin with a dash apart from the
    // options above.
    if (!mOptions.Arguments.isEmpty()) {
        arguments << QStringLiteral("--") << mOptions.Arguments;
    }

    mProcess = std::make_unique<QProcess>();
    mProcess->setProcessChannelMode(QProcess::ForwardedErrorChannel);
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // The test run may itself have been launched from a desktop entry, and the program would
    // otherwise inherit these variables.
    environment.remove(QStringLiteral("GIO_LAUNCHED_DESKTOP_FILE"));
    environment.remove(QStringLiteral("GIO_LAUNCHED_DESKTOP_FILE_PID"));
    if (mOptions.LaunchedFrom.isEmpty()) {
        mProcess->setProcessEnvironment(environment);
        mProcess->start(Program(), arguments);
    } else {
        // The shell learns the pid the program will keep across exec.
        environment.insert(QStringLiteral("GIO_LAUNCHED_DESKTOP_FILE"), mOptions.LaunchedFrom);
        mProcess->setProcessEnvironment(environment);
        // With sh -c, the word after the script becomes $0, here the program, and the rest become
        // $@, so the shell does not split or expand the arguments again.
        mProcess->start(QStringLiteral("/bin/sh"),
                        QStringList{QStringLiteral("-c"),
                                    QStringLiteral(
                                        "GIO_LAUNCHED_DESKTOP_FILE_PID=$$; export GIO_LAUNCHED_DESKTOP_FILE_PID; "
                                        "exec \"$0\" \"$@\""),
                                    Program()}
                            + arguments);
    }
    if (!mProcess->waitForStarted(timeoutMs)) {
        return false;
    }
    QElapsedTimer clock;
    clock.start();
    QByteArray output;
    while (!output.contains("ready\n")) {
        const qint64 left = timeoutMs - clock.elapsed();
        if (left <= 0 || mProcess->state() != QProcess::Running) {
            return false;
        }
        // Waits in steps of at most 200 ms, so that the state and the time are checked again; with
        // 50 ms left it waits 50.
        mProcess->waitForReadyRead(int(qMin<qint64>(left, 200)));
        output += mProcess->readAllStandardOutput();
    }
    return true;
}

qint64 FixtureApp::Pid() const
{
    return mProcess ? mProcess->processId() : 0;
}

bool FixtureApp::IsRunning() const
{
    return mProcess && mProcess->state() == QProcess::Running;
}

void FixtureApp::Signal(int signal)
{
    // Pid is 0 when nothing runs, and kill with pid 0 would signal the test's own process group.
    if (IsRunning()) {
        ::kill(pid_t(Pid()), signal);
    }
}

bool FixtureApp::WaitForEnd(int timeoutMs)
{
    // A program that was never started counts as ended. The state is asked first because
    // waitForFinished returns false for a process that has already finished.
    return !mProcess || mProcess->state() == QProcess::NotRunning || mProcess->waitForFinished(timeoutMs);
}

void FixtureApp::Kill()
{
    if (IsRunning()) {
        mProcess->kill();
        mProcess->waitForFinished(30000);
    }
}

} // namespace TestSupport
