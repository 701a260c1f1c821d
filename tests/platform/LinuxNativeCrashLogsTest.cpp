/*
 * Checks the crash logs that a fatal signal leaves behind. Most tests let a child process install
 * the handler and die, then the parent reads the single log in the DiagnosticReports folder and
 * compares its lines. The ways to die are a raised signal, a signal sent by the process itself, a
 * bad memory access and a stack overflow on different kinds of threads. The remaining tests need
 * no child: they read file facts and write a log for an exception directly.
 */
#include "platform/linux/LinuxNativeCrashLogs.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QThread>

#include <gtest/gtest.h>

#include <atomic>
#include <csignal>
#include <cstdint>
#include <optional>
#include <thread>

#include <dlfcn.h>
#include <unistd.h>

namespace {

// Returns the content of the one log in the folder. Any other number of files is recorded as a
// failure, through ADD_FAILURE because the fatal assertions cannot be used in a function that
// returns a value. The empty result then makes the caller's own checks fail as well.
QByteArray OnlyLogIn(const QString& folder, QString* name = nullptr)
{
    const QStringList logs = QDir(folder).entryList(QDir::Files);
    if (logs.size() != 1) {
        ADD_FAILURE() << "logs: " << logs.join(QLatin1Char(' ')).toStdString();
        return {};
    }
    if (name) {
        *name = logs.first();
    }
    QFile file(QDir(folder).filePath(logs.first()));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Runs the statement in a child that dies of the signal, with the handler
// writing into the folder. "fast" forks: the child writes into this folder.
#define EXPECT_CRASH_LOG(folder, statement, signal)                                                                    \
    do {                                                                                                               \
        const std::string style = GTEST_FLAG_GET(death_test_style);                                                    \
        GTEST_FLAG_SET(death_test_style, "fast");                                                                      \
        EXPECT_EXIT(                                                                                                   \
            {                                                                                                          \
                Platform::Linux::LinuxNativeCrashLogs logs(QStringLiteral("Vantrel"), folder);                         \
                logs.InstallFatalSignalHandler();                                                                      \
                statement;                                                                                             \
            },                                                                                                         \
            ::testing::KilledBySignal(signal), "");                                                                    \
        GTEST_FLAG_SET(death_test_style, style);                                                                       \
    } while (false)

// Not null, so only the processor objects, not the sanitizers.
int* volatile gNowhere = reinterpret_cast<int*>(std::uintptr_t(16));

// The death test expects the process to be killed by the signal, so the handler must let the
// signal take its usual effect after writing and not exit by itself.
TEST(LinuxNativeCrashLogsDeathTest, AFatalSignalLeavesALogAndStillEndsTheProcess)
{
    QTemporaryDir state;
    ASSERT_TRUE(state.isValid());
    const QString version = QCoreApplication::applicationVersion();
    // Set in the parent before the fork, so the child inherits it and writes it into the log. The
    // old version is put back afterwards for the tests that follow.
    QCoreApplication::setApplicationVersion(QStringLiteral("9.8.7"));
    EXPECT_CRASH_LOG(state.path(), std::raise(SIGSEGV), SIGSEGV);
    QCoreApplication::setApplicationVersion(version);

    QString name;
    const QByteArray log = OnlyLogIn(state.path() + QStringLiteral("/DiagnosticReports"), &name);
    EXPECT_TRUE(
        QRegularExpression(QStringLiteral("^Vantrel-\\d{4}-\\d\\d-\\d\\d-\\d{6}-\\d+\\.crash$")).match(name).hasMatch())
        << name.toStdString();
    EXPECT_TRUE(log.startsWith("Process: Vantrel [")) << log.constData();
    // Parent and child are the same program, so the build id read here must be the one the child
    // logged.
    const QByteArray buildID = Platform::Linux::LinuxNativeCrashLogs::OwnBuildID().toLatin1();
    ASSERT_FALSE(buildID.isEmpty()) << "the test program carries a build id";
    EXPECT_TRUE(log.contains("]\nVersion: 9.8.7\nBuild ID: " + buildID + "\nSignal: SIGSEGV (11)\n"))
        << log.constData();
    EXPECT_TRUE(log.contains("\n\nCall stack:\n")) << log.constData();
    const QFileInfo folder(state.path() + QStringLiteral("/DiagnosticReports"));
    // Masks out everything but the read rights of the group and of others; the result must be
    // empty, as a log is for its owner alone.
    EXPECT_EQ(folder.permissions() & (QFileDevice::ReadOther | QFileDevice::ReadGroup), QFileDevice::Permissions());
}

// A sent signal has a sender but no address, and a fault has an address but no sender. The log
// must give the one that applies.
TEST(LinuxNativeCrashLogsDeathTest, OnlyAFaultHasAnAddressASentSignalNamesItsSender)
{
    struct Case {
        const char* What;
        int Signal;
        const char* Line;
    };
    // The "fault" row writes through gNowhere, which holds 16, hence the address 0x10.
    for (const Case& c : {Case{"kill", SIGSEGV, "Sent by process "}, Case{"abort", SIGABRT, "Sent by process "},
                          Case{"fault", SIGSEGV, "Fault address: 0x10\n"}}) {
        QTemporaryDir state;
        // A QByteArray makes the comparisons below compare text; on the bare char pointers ==
        // would compare addresses.
        const QByteArray what(c.What);
        EXPECT_CRASH_LOG(
            state.path(),
            {
                if (what == "kill") {
                    ::kill(::getpid(), SIGSEGV);
                    ::pause();
                } else if (what == "abort") {
                    // abort() raises SIGABRT from within the process, so the crashed process is
                    // its own sender here too.
                    std::abort();
                } else {
                    *gNowhere = 1;
                }
            },
            c.Signal);
        const QByteArray log = OnlyLogIn(state.path() + QStringLiteral("/DiagnosticReports"));
        EXPECT_TRUE(log.contains(c.Line)) << c.What << "\n" << log.constData();
        // Checked in both directions: the address line must be there for the fault and absent for
        // the two sent signals.
        EXPECT_EQ(log.contains("Fault address"), what == "fault") << c.What << "\n" << log.constData();
        if (what != "fault") {
            // The crashed process sent the signal to itself.
            const QRegularExpressionMatch own =
                QRegularExpression(QStringLiteral("Process: Vantrel \\[(\\d+)\\]")).match(QString::fromUtf8(log));
            // The process id comes from the log's first line. With "Process: Vantrel [4321]" the
            // log must also say "Sent by process 4321".
            ASSERT_TRUE(own.hasMatch()) << log.constData();
            EXPECT_TRUE(log.contains("Sent by process " + own.captured(1).toUtf8() + "\n")) << c.What << "\n"
                                                                                            << log.constData();
        }
    }
}

TEST(LinuxNativeCrashLogsDeathTest, PathsInTheHomeFolderAreWrittenWithATilde)
{
    // The C library's folder stands for a home folder the program lies in:
    // its frames are in every call stack, however the test was started.
    Dl_info library{};
    // Looks up which loaded library holds raise(), which gives the path of the C library on this
    // system.
    ASSERT_NE(::dladdr(reinterpret_cast<void*>(&::raise), &library), 0);
    const QString libc = QString::fromLocal8Bit(library.dli_fname);
    const QString home = QFileInfo(libc).absolutePath();
    QTemporaryDir state;
    // HOME is changed in the child alone, so the parent's environment stays as it was. The second
    // object is made after that change and installs its handler over the one from the macro. One
    // log must still be the result.
    EXPECT_CRASH_LOG(
        state.path(),
        {
            qputenv("HOME", QFile::encodeName(home));
            Platform::Linux::LinuxNativeCrashLogs inHome(QStringLiteral("Vantrel"), state.path());
            inHome.InstallFatalSignalHandler();
            std::raise(SIGSEGV);
        },
        SIGSEGV);
    const QByteArray log = OnlyLogIn(state.path() + QStringLiteral("/DiagnosticReports"));
    // A frame line starts with the module's path followed by a bracket, so for a library file
    // libc.so.6 the text looked for is "~/libc.so.6(" at the start of a line.
    const QByteArray shortened = "\n~/" + QFileInfo(libc).fileName().toUtf8() + "(";
    EXPECT_TRUE(log.contains(shortened)) << shortened.constData() << "\n" << log.constData();
    // The short form alone would not prove enough: no line may still begin with the full folder.
    EXPECT_FALSE(log.contains("\n" + QFile::encodeName(home) + "/")) << log.constData();
}

// Deep enough to overflow any thread's stack.
volatile bool gDeeper = true;
// Each part keeps the compiler from flattening the recursion: the volatile array holds at least
// 512 bytes per call, the volatile flag hides that the recursion does not end, and using the frame
// after the call rules out a tail call. A stack of 8 MiB is used up after at most 16384 calls.
[[gnu::noinline]] int Recurse(int depth)
{
    volatile char frame[512];
    frame[0] = char(depth);
    const int below = gDeeper ? Recurse(depth + 1) : 0;
    return below + frame[0];
}

// A signal stack belongs to a single thread, so how and when a thread was started decides how it
// can get one.
enum class Worker { Std, Qt, StartedBeforeTheHandler };

// Installs the handler and overflows the stack of one worker. With its own stack full, the thread
// can run the handler only on a separate signal stack. The call is meant to end with the process;
// if it returned, the surrounding death test would fail.
void OverflowOnAWorker(const QString& folder, Worker kind)
{
    // A library's thread that runs before the handler is installed (the
    // display connection's reader, the bus's) counts too.
    std::atomic<bool> go{false};
    std::optional<std::thread> early;
    if (kind == Worker::StartedBeforeTheHandler) {
        // The thread exists before the handler but waits for the flag, so its overflow comes after
        // the installation.
        early.emplace([&go] {
            while (!go.load()) {
                std::this_thread::yield();
            }
            Recurse(0);
        });
    }
    Platform::Linux::LinuxNativeCrashLogs logs(QStringLiteral("Vantrel"), folder);
    logs.InstallFatalSignalHandler();
    if (kind == Worker::Qt) {
        QThread* worker = QThread::create([] { Recurse(0); });
        worker->start();
        worker->wait();
    } else if (kind == Worker::Std) {
        std::thread([] { Recurse(0); }).join();
    } else {
        go.store(true);
        // Waiting here keeps the flag and the thread object alive while the worker is still
        // recursing.
        early->join();
    }
}

// The "threadsafe" style starts the test program anew and runs this test up to the death
// statement, so the code before it executes in the parent and in each child.
TEST(LinuxNativeCrashLogsDeathTest, AStackOverflowOnAWorkerThreadLeavesALog)
{
    // The child runs this test again from its start, without the signal
    // stacks the address sanitizer gives its threads, so that only the
    // program's own count; it finds the parent's folder in the environment.
    const char* const folderVariable = "VANTREL_TEST_OVERFLOW_FOLDER";
    const bool child = qEnvironmentVariableIsSet(folderVariable);
    // Stays empty in a child, which must write into the parent's folder and not into one of its
    // own.
    std::optional<QTemporaryDir> state;
    const QByteArray sanitizer = qgetenv("ASAN_OPTIONS");
    if (!child) {
        state.emplace();
        qputenv(folderVariable, QFile::encodeName(state->path()));
        // Appended to the existing value so that options already given still reach the child. A
        // program built without the sanitizer ignores the variable.
        qputenv("ASAN_OPTIONS", sanitizer + ":use_sigaltstack=0");
    }
    const QString folder = qEnvironmentVariable(folderVariable);
    const std::string style = GTEST_FLAG_GET(death_test_style);
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // Each kind of thread gets its own subfolder, so that every one of them can be required to
    // hold exactly one log.
    EXPECT_EXIT(OverflowOnAWorker(folder + QStringLiteral("/std"), Worker::Std), ::testing::KilledBySignal(SIGSEGV),
                "");
    EXPECT_EXIT(OverflowOnAWorker(folder + QStringLiteral("/qt"), Worker::Qt), ::testing::KilledBySignal(SIGSEGV), "");
    EXPECT_EXIT(OverflowOnAWorker(folder + QStringLiteral("/early"), Worker::StartedBeforeTheHandler),
                ::testing::KilledBySignal(SIGSEGV), "");
    GTEST_FLAG_SET(death_test_style, style);
    // Left set, the variable would make a repeated run of this test in the same process take
    // itself for a child.
    qunsetenv(folderVariable);
    qputenv("ASAN_OPTIONS", sanitizer);
    for (const QString& kind : {QStringLiteral("/std"), QStringLiteral("/qt"), QStringLiteral("/early")}) {
        const QByteArray log = OnlyLogIn(folder + kind + QStringLiteral("/DiagnosticReports"));
        // The address depends on where the thread's stack lies, so only the start of the line is
        // compared.
        EXPECT_TRUE(log.contains("\nSignal: SIGSEGV (11)\nFault address: 0x")) << kind.toStdString() << log.constData();
        const qsizetype stack = log.indexOf("\nCall stack:\n");
        ASSERT_GE(stack, 0) << kind.toStdString();
        // The heading brings two of the line breaks itself, so at least 98 more must follow it. A
        // trace of the handler alone would be far shorter.
        EXPECT_GE(log.mid(stack).count('\n'), 100) << "the overflowing frames are listed" << kind.toStdString();
    }
}

// Facts are read without following links: the link to a regular file is reported as a link and not
// as regular.
TEST(LinuxNativeCrashLogs, FactsDescribeTheItemNotTheLinkTarget)
{
    QTemporaryDir folder;
    const QString file = folder.filePath(QStringLiteral("a.crash"));
    QFile out(file);
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    out.write("12345");
    // Closing writes the buffered bytes out; before that the length on disk might not be 5 yet.
    out.close();
    QFile::link(file, folder.filePath(QStringLiteral("b.crash")));

    Platform::Linux::LinuxNativeCrashLogs logs(QStringLiteral("Vantrel"), folder.path());
    Platform::NativeFileFacts facts;
    ASSERT_TRUE(logs.ReadFacts(file, facts));
    EXPECT_TRUE(facts.Regular);
    EXPECT_EQ(facts.Length, 5u);
    EXPECT_GT(facts.Modified, 0);
    EXPECT_GT(facts.FileNumber, 0);
    Platform::NativeFileFacts link;
    ASSERT_TRUE(logs.ReadFacts(folder.filePath(QStringLiteral("b.crash")), link));
    EXPECT_TRUE(link.SymbolicLink);
    EXPECT_FALSE(link.Regular);
    // A path with nothing at it gives false, not empty facts.
    EXPECT_FALSE(logs.ReadFacts(folder.filePath(QStringLiteral("missing")), facts));
}

// Here the log is written by a plain call, without a signal, and the process carries on.
TEST(LinuxNativeCrashLogs, AnExceptionOnAWorkerIsLoggedWithItsReason)
{
    QTemporaryDir state;
    Platform::Linux::LinuxNativeCrashLogs logs(QStringLiteral("Vantrel"), state.path());
    logs.WriteCrashLog(QStringLiteral("Exception Type: RuntimeException\nMessage: gone"));
    const QByteArray log = OnlyLogIn(state.path() + QStringLiteral("/DiagnosticReports"));
    // The given text must stand unchanged between the build id and the time, its own line break
    // included.
    EXPECT_TRUE(log.contains("\nBuild ID: " + Platform::Linux::LinuxNativeCrashLogs::OwnBuildID().toLatin1()
                             + "\nException Type: RuntimeException\nMessage: gone\nTime: "))
        << log.constData();
}

} // namespace
