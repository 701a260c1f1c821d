/*
 * Drives the activity sampler through whole runs against a simulated tool and process table, and
 * checks the state, sentences and report it publishes. StartRun returns a handle on the launched
 * tool; a test queues bytes in PendingOutput or PendingError, ends the tool with End, and calls
 * Tick so the engine reads the bytes and notices the exit. Cancel, by contrast, asks the tool to
 * terminate at once. The engine's state sits behind free functions and carries over from run to
 * run, so the tests that loop over whole runs call Reset before each case.
 */
#include "SamplingFixture.h"

#include <signal.h>

namespace {

namespace AD = ApplicationDiagnostics;

class SampleEngineTest : public TestSupport::SamplingFixture {};

TEST_F(SampleEngineTest, ACompleteRunPublishesTheReportWithLineFeeds)
{
    auto run = StartRun();
    ASSERT_EQ(mTools->Launches().size(), 1);
    EXPECT_EQ(mTools->Launches()[0].Path, mTools->ToolPath());
    // The first argument is the pid that the report later shows in brackets. Writing to
    // /dev/stdout lets the report arrive through the tool's output stream, which PendingOutput
    // imitates, with no file on disk.
    EXPECT_EQ(mTools->Launches()[0].Arguments, QStringList({"3100", "3", "10", "-file", "/dev/stdout"}));
    EXPECT_TRUE(AD::IsBusy());
    EXPECT_EQ(AD::ProgressState(), AD::kRunning);
    EXPECT_EQ(AD::StatusText(), QStringLiteral("Sampling busyapp…"));

    run->PendingOutput = CompleteReport();
    // The whole report is already queued, yet the run stays busy after this tick: only the tool's
    // exit completes a run, not a report that looks finished.
    Tick();
    EXPECT_TRUE(AD::IsBusy());
    // End takes a status and then a reason. Reason 1 goes with an ordinary exit, whose status is
    // the exit code; reason 2 goes with a signal, whose number becomes the status.
    run->End(0, 1);
    Tick();
    EXPECT_FALSE(AD::IsBusy());
    EXPECT_EQ(AD::ProgressState(), AD::kComplete);
    EXPECT_EQ(AD::StatusText(), QStringLiteral("Activity sample complete."));
    EXPECT_TRUE(AD::LastError().isEmpty());
    EXPECT_EQ(AD::ReportText(), QStringLiteral("Process: busyapp [3100]\nCall graph:\n    3 main\n"));
    // A finished run must leave no tick scheduled, or the engine would go on polling a tool that
    // has ended.
    EXPECT_FALSE(ApplicationDiagnosticsTesting::TickScheduled());
}

// Both caps are inclusive: 4,194,304 output bytes and 65,536 error bytes pass, and one byte more
// stops the run. Each stream has its own cap and its own sentence.
TEST_F(SampleEngineTest, OutputCapsHoldAtTheirBoundaries)
{
    struct Case {
        const char* what;
        qint64 outputBytes;
        qint64 errorBytes;
        QString failure; // empty: the whole output was collected
    };
    const QString outputCap = QStringLiteral("The activity sample exceeded the report-size limit and was stopped.");
    const QString errorCap = QStringLiteral("The sampling tool produced too much diagnostic output and was stopped.");
    const Case cases[] = {
        {"output at the cap", 4194304, 0, {}},
        {"output one past the cap", 4194305, 0, outputCap},
        {"errors at the cap", 0, 65536, {}},
        {"errors one past the cap", 0, 65537, errorCap},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ApplicationDiagnosticsTesting::Reset();
        auto run = StartRun();
        QByteArray output = CompleteReport();
        // The padding makes up the difference between the report and the case's size, so
        // outputBytes is the total with the report included. Cases about errors pad nothing and
        // send the short report alone.
        output.append(QByteArray(c.outputBytes > 0 ? c.outputBytes - output.size() : 0, 'x'));
        run->PendingOutput = c.outputBytes > 0 ? output : CompleteReport();
        run->PendingError = QByteArray(c.errorBytes, 'e');
        // Output is read 64 KiB a tick, errors 8 KiB.
        for (int i = 0; i < 600 && AD::IsBusy() && !AD::IsStopping() && !run->PendingOutput.isEmpty(); ++i) {
            // At 64 KiB a tick, 4,194,304 bytes take 64 ticks and the one-past case takes 65. The
            // bound of 600 leaves ample room and still ends the loop if the engine stops reading.
            Tick();
        }
        for (int i = 0; i < 600 && AD::IsBusy() && !AD::IsStopping() && !run->PendingError.isEmpty(); ++i) {
            // At 8 KiB a tick, 65,537 bytes need nine ticks: eight full reads and one for the last
            // byte.
            Tick();
        }
        if (c.failure.isEmpty()) {
            EXPECT_FALSE(AD::IsStopping());
            run->End(0, 1);
            Tick();
            EXPECT_EQ(AD::ProgressState(), AD::kComplete);
            // Only the padded cases have a known size to compare. Their text is plain ASCII, so
            // bytes and characters count alike, and 4,194,304 bytes become 4,194,301 characters.
            if (c.outputBytes) {
                EXPECT_EQ(AD::ReportText().size(), 4194304 - 3); // three CR LF became LF
            }
        } else {
            // The tick that crosses the cap also closes the readers and asks the tool to
            // terminate. The simulated tool obeys by default, so a single further tick sees the
            // exit and publishes the failure.
            EXPECT_EQ(ApplicationDiagnosticsTesting::StopReason(), QStringLiteral("limit"));
            EXPECT_TRUE(run->ReadersClosed);
            EXPECT_GE(run->Terminates, 1);
            Tick();
            EXPECT_FALSE(AD::IsBusy());
            EXPECT_EQ(AD::ProgressState(), AD::kFailed);
            EXPECT_EQ(AD::LastError(), c.failure);
            // Nothing of the oversized output may be published, although it begins with a complete
            // report.
            EXPECT_TRUE(AD::ReportText().isEmpty());
        }
    }
}

TEST_F(SampleEngineTest, TheFirstStopReasonDecidesTheResult)
{
    const QString timeout = QStringLiteral(
        "The activity sample took too long and was stopped. Try System Monitor for this application.");
    // A timeout stop keeps its reason when Cancel follows, and a complete
    // report does not rescue it.
    auto run = StartRun();
    // The tool has to survive SIGTERM here; otherwise it would be gone before Cancel could arrive
    // as a second stop request.
    run->EndsOnTerminate = false;
    run->PendingOutput = CompleteReport();
    // The argument moves the clock on by that many seconds, and fifteen are enough to reach the
    // time limit.
    Tick(15.0);
    EXPECT_EQ(ApplicationDiagnosticsTesting::StopReason(), QStringLiteral("timeout"));
    EXPECT_TRUE(AD::IsStopping());
    EXPECT_EQ(AD::StatusText(), QStringLiteral("Stopping activity sample…"));
    const int terms = run->Terminates;
    AD::Cancel(AD::CurrentJobID());
    EXPECT_EQ(run->Terminates, terms + 1); // asked again all the same
    run->End(0, 1);
    Tick();
    EXPECT_EQ(AD::ProgressState(), AD::kFailed);
    EXPECT_EQ(AD::LastError(), timeout);
    EXPECT_TRUE(AD::ReportText().isEmpty());

    // A cancelled run stays cancelled whatever the tool's status or report.
    run = StartRun();
    run->PendingOutput = CompleteReport();
    AD::Cancel(AD::CurrentJobID());
    EXPECT_FALSE(run->Running); // SIGTERM ended it
    Tick();
    EXPECT_EQ(AD::ProgressState(), AD::kCancelled);
    EXPECT_EQ(AD::LastError(), QStringLiteral("Activity sampling was canceled."));
    EXPECT_FALSE(AD::IsStopping());

    // Shutdown cancels with its own sentence and refuses later starts.
    run = StartRun();
    AD::Shutdown();
    Tick();
    EXPECT_EQ(AD::ProgressState(), AD::kCancelled);
    EXPECT_EQ(AD::LastError(), QStringLiteral("Activity sampling was canceled because Vantrel is closing."));
    // The refusal is permanent for this engine state, not tied to the cancelled run: that run has
    // already ended, and a valid target is still turned away.
    EXPECT_FALSE(AD::StartProcess(Row(kTarget)));
    EXPECT_EQ(AD::LastStartError(), QStringLiteral("Vantrel is closing."));
}

// Follows the clock after a cancel: SIGTERM at once, no kill at 1.5 s, a kill at 2.0 s if the
// identity still matches, no warning at 4.5 s, and the warning by 5.25 s. The warning comes in
// both cases, because the handle is held whether or not the kill was sent.
TEST_F(SampleEngineTest, AStubbornToolIsKilledOnlyWhileItIsStillTheSameProcess)
{
    const QString warning = QStringLiteral(
        "The sampling tool has not exited yet. Vantrel will keep its process handle until it finishes.");
    for (const bool reused : {false, true}) {
        SCOPED_TRACE(reused ? "pid reused" : "same tool");
        ApplicationDiagnosticsTesting::Reset();
        auto run = StartRun();
        run->EndsOnTerminate = false;
        // Surviving the kill as well keeps the run open long enough for the warning to appear.
        run->EndsOnKill = false;
        AD::Cancel(AD::CurrentJobID());
        EXPECT_EQ(run->Terminates, 1);
        if (reused) {
            // The pid stays the same while the identity differs. A kill sent by pid would now hit
            // an unrelated process, so the engine has to compare identities just before sending
            // it.
            PutTool(kTool, 1700009999); // another process under the tool's id
        }
        Tick(1.5);
        EXPECT_EQ(run->Kills, 0);
        Tick(0.5); // 2.0 s after the stop
        EXPECT_EQ(run->Kills, reused ? 0 : 1);
        // Taken after the kill, so the one step counted below can only come from the warning.
        const quint64 revision = AD::Revision();
        Tick(2.5); // 4.5 s
        EXPECT_NE(AD::StatusText(), warning);
        Tick(0.75); // 5.25 s: the warning, once
        EXPECT_EQ(AD::LastError(), warning);
        EXPECT_EQ(AD::StatusText(), warning);
        EXPECT_EQ(AD::Revision(), revision + 1);
        // Ten more seconds of waiting must not publish the warning again; a changing revision
        // would tell observers that there is something new to show.
        Tick(10.0);
        EXPECT_EQ(AD::Revision(), revision + 1);
        EXPECT_TRUE(AD::IsBusy()); // held until the process ends
        // Both cases end as killed by a signal, yet the result is cancelled, not failed: the stop
        // reason decides, not the tool's status or the warning shown meanwhile.
        run->End(SIGKILL, 2);
        Tick();
        EXPECT_FALSE(AD::IsBusy());
        EXPECT_EQ(AD::ProgressState(), AD::kCancelled);
    }
}

TEST_F(SampleEngineTest, AToolWithoutAVerifiedIdentityIsStoppedAndNeverKilled)
{
    // The stop is already under way when StartRun returns. Without a recorded identity the engine
    // could never tell the tool from a later process with the same pid, so it has no basis for a
    // kill.
    auto run = StartRun(false); // the tool's process is not in the table
    EXPECT_TRUE(AD::IsStopping());
    EXPECT_EQ(ApplicationDiagnosticsTesting::StopReason(), QStringLiteral("error"));
    run->EndsOnTerminate = false;
    // Three seconds is past the 2.0 s point at which a verified tool would have been killed.
    Tick(3.0);
    EXPECT_EQ(run->Kills, 0);
    run->End(SIGTERM, 2);
    Tick();
    EXPECT_EQ(AD::LastError(), QStringLiteral("The sampling tool's process identity could not be verified."));
}

TEST_F(SampleEngineTest, OnlyOrdinaryProcessesOfTheUserMayBeSampled)
{
    struct Case {
        const char* what;
        // Runs just before the case's row is fetched, so that the row describes the process as
        // arranged.
        std::function<void()> arrange;
        qint32 pid;
        QString sentence; // empty: eligible
    };
    const auto flags = [this](qint32 pid, quint32 bits) {
        // The bits are added to the flags already set, so the process differs from an ordinary one
        // only in the property under test.
        mTable->Change(pid, [bits](Sim::Process& p) { p.Identity.Flags |= bits; });
    };
    const auto savedUser = [this](qint32 pid) {
        // Only the saved id becomes 0. The other ids still belong to the user, so a check that
        // left out the saved id would let this process through.
        mTable->Change(pid, [](Sim::Process& p) { p.Identity.SavedUserID = 0; });
    };
    const QString others = QStringLiteral("Sample Activity is limited to processes owned by your current user.");
    const QString system = QStringLiteral("System and privilege-changing processes cannot be sampled from Vantrel.");
    const Case cases[] = {
        {"an ordinary process", [] {}, kTarget, {}},
        {"the program itself", [this] { Put(Sim::kOwnPID, "vantrel"); }, Sim::kOwnPID,
         QStringLiteral("Vantrel cannot sample its own process from this window.")},
        {"another user's", [this] { Put(3200, "theirs", kOtherUser); }, 3200, others},
        {"a changed saved id",
         [&] {
             Put(3300, "setuid");
             savedUser(3300);
         },
         3300, others},
        {"a kernel thread",
         [&] {
             Put(3400, "kworker");
             flags(3400, Platform::kProcessFlagSystem);
         },
         3400, system},
        {"privilege-changing",
         [&] {
             Put(3500, "sudo");
             flags(3500, Platform::kProcessFlagPrivilegeChanging);
         },
         3500, system},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.arrange();
        auto row = Row(c.pid);
        quint64 seconds = 0;
        quint64 microseconds = 0;
        QString message;
        // Both entry points have to agree for each case: this one also explains a refusal, while
        // CanSampleProcess gives only the verdict. On success the message stays empty.
        EXPECT_EQ(AD::ReadProcessTargetIdentity(row, seconds, microseconds, message), c.sentence.isEmpty());
        EXPECT_EQ(message, c.sentence);
        EXPECT_EQ(AD::CanSampleProcess(row.get()), c.sentence.isEmpty());
    }
    quint64 seconds = 0;
    quint64 microseconds = 0;
    QString message;
    // A null row is a supported input and gets a sentence of its own.
    EXPECT_FALSE(AD::ReadProcessTargetIdentity(nullptr, seconds, microseconds, message));
    EXPECT_EQ(message, QStringLiteral("Choose a current process to sample."));

    // A program run as root, or with mixed ids, samples nothing.
    auto row = Row(kTarget);
    // Changing one id to 0 gives the program mixed ids while the target stays as it was. The same
    // row is eligible again once the id is restored, so the refusal depends on the program's
    // current ids and is not remembered.
    mTable->SetOwn(Sim::kOwnPID, kUser, 0);
    EXPECT_FALSE(AD::IsAvailable());
    EXPECT_FALSE(AD::CanSampleProcess(row.get()));
    mTable->SetOwn(Sim::kOwnPID, kUser, kUser);
    EXPECT_TRUE(AD::CanSampleProcess(row.get()));
}

TEST_F(SampleEngineTest, TheToolMustBeAPlainFileThatRunsAsTheUser)
{
    struct Case {
        const char* what;
        Platform::SampleToolFile file;
        bool sandboxed;
        bool available;
    };
    // The last number is a Unix mode in octal: 0100755 is a regular file and 040755 a directory.
    // Adding 04000 sets the set-user-ID bit, giving 0104755, and adding 02000 the set-group-ID
    // bit, giving 0102755. Either bit rules the tool out, since it could then run with ids other
    // than the user's.
    const Case cases[] = {
        {"installed", {true, false, true, 0100755}, false, true},
        {"missing", {false, false, false, 0}, false, false},
        {"a folder", {true, true, true, 040755}, false, false},
        {"set-user-ID", {true, false, true, 0104755}, false, false},
        {"set-group-ID", {true, false, true, 0102755}, false, false},
        {"sandboxed", {true, false, true, 0100755}, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        mTools->SetToolFile(c.file);
        mFacts->SetSandboxed(c.sandboxed);
        EXPECT_EQ(AD::IsAvailable(), c.available);
        EXPECT_EQ(AD::CanSampleProcess(Row(kTarget).get()), c.available);
    }
    // The tool and the sandbox fact are put back to their good values afterwards, so the refusal
    // below can only come from the shutdown.
    AD::Shutdown();
    mTools->SetToolFile({true, false, true, 0100755});
    mFacts->SetSandboxed(false);
    EXPECT_FALSE(AD::CanSampleProcess(Row(kTarget).get()));
}

TEST_F(SampleEngineTest, TicksAndCancelsOfOtherJobsChangeNothing)
{
    auto run = StartRun();
    const quint64 job = AD::CurrentJobID();
    ASSERT_TRUE(ApplicationDiagnosticsTesting::TickScheduled());
    // A tick meant for another job must not use up the one scheduled for the current job, or the
    // running sample would no longer be polled.
    AD::Tick(job + 1);
    EXPECT_TRUE(ApplicationDiagnosticsTesting::TickScheduled());
    for (const quint64 other : {quint64(0), job - 1, job + 1}) {
        AD::Cancel(other);
        EXPECT_FALSE(AD::IsStopping());
    }
    EXPECT_EQ(run->Terminates, 0);
    // A cancel while idle does nothing either.
    run->End(0, 1);
    run->PendingOutput = CompleteReport();
    Tick();
    ASSERT_FALSE(AD::IsBusy());
    const quint64 revision = AD::Revision();
    // This is the right id, but its job is over. The unchanged revision shows that nothing was
    // published.
    AD::Cancel(job);
    EXPECT_EQ(AD::Revision(), revision);
}

TEST_F(SampleEngineTest, StartsAreRefusedOrFailWithOneSentence)
{
    // Busy: only LastStartError changes.
    StartRun();
    const quint64 job = AD::CurrentJobID();
    const quint64 revision = AD::Revision();
    EXPECT_FALSE(AD::StartProcess(Row(kTarget)));
    EXPECT_EQ(AD::LastStartError(),
              QStringLiteral("Another activity sample is still running. Cancel it or wait for it to finish."));
    EXPECT_EQ(AD::CurrentJobID(), job);
    EXPECT_EQ(AD::Revision(), revision);

    // No target: prepared, then failed; the job id wraps past the largest value to 1.
    ApplicationDiagnosticsTesting::Reset();
    // One more than the largest 64-bit value would be 0, so the engine goes on to 1 instead. In
    // this way a started job never gets the id 0.
    ApplicationDiagnosticsTesting::SetCurrentJobID(~quint64(0));
    EXPECT_FALSE(AD::StartTarget(nullptr, nullptr));
    EXPECT_EQ(AD::CurrentJobID(), 1u);
    EXPECT_EQ(AD::ProgressState(), AD::kFailed);
    const QString choose = QStringLiteral("Choose a running application or process to sample.");
    EXPECT_EQ(AD::LastError(), choose);
    EXPECT_EQ(AD::LastStartError(), choose);
    // Unlike the busy refusal, this failure replaces the shown status as well, because no running
    // sample is there to be disturbed.
    EXPECT_EQ(AD::StatusText(), choose);

    // A tool that cannot be launched leaves no busy run behind.
    mTools->SetLaunchFailure(QStringLiteral("No such file or directory"));
    // The launcher's reason is appended to a fixed sentence. The run has to end here, since no
    // process exists whose exit could end it later.
    EXPECT_FALSE(AD::StartProcess(Row(kTarget)));
    EXPECT_FALSE(AD::IsBusy());
    EXPECT_EQ(AD::ProgressState(), AD::kFailed);
    EXPECT_EQ(AD::LastError(), QStringLiteral("The sampling tool could not start. No such file or directory"));

    // A target that restarted since its row was read is refused before any launch.
    mTools->SetLaunchFailure({});
    ApplicationDiagnosticsTesting::Reset();
    // Counted beforehand, so the final comparison shows that this start launched nothing, whatever
    // earlier starts added.
    const int launches = mTools->Launches().size();
    // The row must be read before the table entry is replaced: it then holds the old identity,
    // while the table has a new process with the same pid and name.
    auto row = Row(kTarget);
    mTable->Put(Sim::Make(kTarget, kUser, 1800000000, "busyapp", "/usr/bin/busyapp"));
    EXPECT_FALSE(AD::StartProcess(row));
    EXPECT_FALSE(AD::IsBusy());
    EXPECT_EQ(AD::ProgressState(), AD::kFailed);
    EXPECT_FALSE(AD::LastError().isEmpty());
    EXPECT_EQ(mTools->Launches().size(), launches);
}

TEST_F(SampleEngineTest, FailedExitsAndChangedTargetsAreReportedInOneSentence)
{
    struct Case {
        const char* what;
        QByteArray output;
        QByteArray errors;
        int status;
        int reason;
        bool targetRestarted;
        QString sentence;
    };
    // With a failing status, the trimmed error output is the sentence, then the trimmed standard
    // output, then a general text with the status. With status 0, an incomplete report is quoted
    // after a fixed sentence. The pid [31000] begins with 3100 but is not [3100], so that report
    // does not count as the target's.
    const Case cases[] = {
        {"error output", "", "  ptrace: Operation not permitted\n", 1, 1, false,
         QStringLiteral("ptrace: Operation not permitted")},
        {"standard output stands in", "  half a report  ", "", 1, 1, false, QStringLiteral("half a report")},
        {"killed by a signal", "", "", 9, 2, false,
         QStringLiteral("The sampling tool exited with status 9. Linux may deny sampling this application. Try "
                        "System Monitor.")},
        {"incomplete report", "Process: busyapp [31000]\nCall graph:\n", "", 0, 1, false,
         QStringLiteral("The sampling tool did not return a complete activity report. Process: busyapp "
                        "[31000]\nCall graph:")},
        {"nothing at all", "", "", 0, 1, false,
         QStringLiteral("The sampling tool did not return a complete activity report. ")},
        {"target restarted", CompleteReport(), "", 0, 1, true,
         QStringLiteral("The selected process ended, changed, or can no longer be inspected. Select its current "
                        "row and try again.")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ApplicationDiagnosticsTesting::Reset();
        // Puts the original target back, so that a restart arranged by one case cannot affect
        // another.
        Put(kTarget, "busyapp");
        auto run = StartRun();
        run->PendingOutput = c.output;
        run->PendingError = c.errors;
        // The target changes between launch and exit, so its identity has to be checked again at
        // the end. Even a complete report with status 0 is dropped, because the pid no longer
        // stands for the selected process.
        if (c.targetRestarted) {
            mTable->Put(Sim::Make(kTarget, kUser, 1800000000, "busyapp", "/usr/bin/busyapp"));
        }
        run->End(c.status, c.reason);
        Tick();
        EXPECT_FALSE(AD::IsBusy());
        EXPECT_EQ(AD::ProgressState(), AD::kFailed);
        EXPECT_EQ(AD::LastError(), c.sentence);
        EXPECT_EQ(AD::StatusText(), c.sentence);
    }
    // A long error output is cut at 4,096 characters.
    ApplicationDiagnosticsTesting::Reset();
    auto run = StartRun();
    // 5,000 bytes fit in one 8 KiB read and stay far below the error cap, so only the sentence is
    // shortened: 4,096 letters plus the ellipsis.
    run->PendingError = QByteArray(5000, 'e');
    run->End(1, 1);
    for (int i = 0; i < 3 && AD::IsBusy(); ++i) {
        Tick();
    }
    EXPECT_EQ(AD::LastError(), QString(4096, QLatin1Char('e')) + QStringLiteral("…"));
}

TEST_F(SampleEngineTest, TheToolsTextIsReadAsUtf8Only)
{
    // The kernel keeps 15 bytes of a thread's name, so "abcdefghijklmnä"
    // loses the second byte of its last letter. Read whole, a report of an
    // even length was taken for UTF-16 and one of an odd length for Mac
    // Roman.
    const QByteArray head =
        "Process:         abcdefghijklmn\xc3\xa4 [3100]\nPath:            /tmp/abcdefghijklmn\xc3\xa4\n"
        "Call graph:\n    3 Thread_3100   abcdefghijklmn\xc3\n";
    // The two intact letters decode normally. The lone lead byte before the line feed becomes one
    // U+FFFD, and the line feed after it must survive, or two lines would run together.
    const QString text = QStringLiteral(
        "Process:         abcdefghijklmnä [3100]\nPath:            /tmp/abcdefghijklmnä\n"
        "Call graph:\n    3 Thread_3100   abcdefghijklmn\uFFFD\n");
    // One extra byte flips the parity of the length, so both an even and an odd report are read.
    for (const QByteArray& tail : {QByteArray(), QByteArray("x")}) {
        SCOPED_TRACE(tail.isEmpty() ? "even length" : "odd length");
        ApplicationDiagnosticsTesting::Reset();
        auto run = StartRun();
        run->PendingOutput = head + tail;
        run->End(0, 1);
        Tick();
        EXPECT_EQ(AD::ProgressState(), AD::kComplete);
        EXPECT_EQ(AD::ReportText(), text + QString::fromLatin1(tail));
    }
    // The tool's sentence is read the same way.
    ApplicationDiagnosticsTesting::Reset();
    auto run = StartRun();
    // The broken letter stands right before a bracket here: only the lone byte is replaced, and
    // the bracket is kept.
    run->PendingError = "Process 3100 (abcdefghijklmn\xc3) ended while it was being sampled.\n";
    run->End(1, 1);
    Tick();
    EXPECT_EQ(AD::LastError(), QStringLiteral("Process 3100 (abcdefghijklmn\uFFFD) ended while it was being sampled."));
}

} // namespace
