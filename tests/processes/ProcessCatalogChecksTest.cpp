/*
 * Checks the rules that decide whether a row still stands for the same process and what may be
 * done with it. A row is read from a simulated process table, the table or the list of running
 * applications is then changed, and the catalogue is asked again. The questions grow stricter:
 * Validate matches the row to a current process, ValidateProcess also demands a readable launch
 * identity and gives a reason, and CheckControllableProcess adds ownership and privilege. The last
 * test covers the words that name the commands.
 */
#include "ProcessFixture.h"

#include <QSet>

namespace {

class ProcessCatalogChecksTest : public TestSupport::ProcessFixture {
protected:
    // The catalogue's own row of a process, as a window would hold it.
    std::shared_ptr<ProcessEntry> Row(qint32 pid)
    {
        return ProcessCatalog::FromRecord(ProcessTableReader().Read(pid, true, false));
    }

    // Builds a row with an application attached: the application is announced as running, the
    // catalogue takes in that list, and only then is a hand-made entry joined to the process row.
    // Each call sets the list of running applications anew, so after several calls it holds just
    // the last one.
    std::shared_ptr<ProcessEntry> ApplicationRow(qint32 pid, const QString& id)
    {
        RunningApplicationSourceTesting::SetRunningApplications({Application(pid, id, QStringLiteral("App"))});
        ProcessCatalog::CaptureGUI();
        auto row = Row(pid);
        auto application = std::make_shared<ApplicationEntry>();
        application->ProcessID = pid;
        application->IsRunning = true;
        application->BundleIdentifier = id;
        application->BundlePath = QStringLiteral("/usr/share/applications/%1.desktop").arg(id);
        // Made from the same start time that the fixture gives the process: for process 63 that is
        // 1700000063.
        application->LaunchToken = ProcessCatalog::NativeToken(1700000000.0 + pid);
        // EXPECT and not ASSERT, because a fatal check returns without a value and cannot stand in
        // a function that returns one.
        EXPECT_TRUE(ProcessCatalog::AttachGUI(row.get(), application, false));
        return row;
    }

    const QString kEnded = QStringLiteral(
        "The selected process ended, changed, or can no longer be inspected. Select its current row and try again.");
};

} // namespace

TEST_F(ProcessCatalogChecksTest, AReusedProcessIdWithANewStartTimeIsRefused)
{
    Put(300, "editor");
    const auto row = Row(300);
    QString reason;
    // On success the fresh row is returned and the reason stays empty; on refusal the result is
    // null and the reason holds the text for the user.
    EXPECT_NE(ProcessCatalog::ValidateProcess(row, reason), nullptr);
    EXPECT_TRUE(reason.isEmpty());

    // Same id, name and path, but the start moves from 1700000300 to 1800000000, which makes it
    // another process.
    mTable->Put(Sim::Make(300, kUser, 1800000000, "editor", "/usr/bin/editor"));
    EXPECT_EQ(ProcessCatalog::Validate(row), nullptr);
    EXPECT_EQ(ProcessCatalog::ValidateProcess(row, reason), nullptr);
    EXPECT_EQ(reason, kEnded);

    // Another executable under the same identity is refused as well.
    mTable->Put(Sim::Make(300, kUser, 1700000300, "editor", "/usr/bin/other"));
    // Here id and start time match the row again and only the path differs, from /usr/bin/editor
    // to /usr/bin/other.
    EXPECT_EQ(ProcessCatalog::ValidateProcess(row, reason), nullptr);
    EXPECT_EQ(reason, kEnded);
}

TEST_F(ProcessCatalogChecksTest, OnlyRowsWithAFullLaunchIdentityAreActedOn)
{
    Put(1, "init");
    Put(2, "kthreadd");
    QString reason;
    EXPECT_EQ(ProcessCatalog::ValidateProcess(nullptr, reason), nullptr);
    EXPECT_EQ(reason, QStringLiteral("This process selection is unavailable."));
    EXPECT_EQ(ProcessCatalog::ValidateProcess(Row(1), reason), nullptr);
    EXPECT_EQ(reason, QStringLiteral("The selected process does not have a readable, actionable launch identity."));
    // Process 2 is accepted where process 1 is refused, so the limit lies between them.
    EXPECT_NE(ProcessCatalog::ValidateProcess(Row(2), reason), nullptr);
    // Row reads a new entry each time, so clearing the token here spoils this copy alone.
    auto noToken = Row(2);
    noToken->StartToken.clear();
    EXPECT_EQ(ProcessCatalog::ValidateProcess(noToken, reason), nullptr);
}

TEST_F(ProcessCatalogChecksTest, AnApplicationVouchesForAnUnreadableRowButNoActionTrustsIt)
{
    Put(40, "app");
    // The process is still listed, but its details can no longer be read.
    mTable->Change(40, [](Sim::Process& process) { process.Outcome = Platform::ProcessReading::Outcome::Unavailable; });
    const auto row = ApplicationRow(40, QStringLiteral("org.example.App"));
    EXPECT_EQ(row->Kind, QStringLiteral("application"));
    // The running application is enough for the row to count as current. The fresh row still says
    // that it is unreadable, and the stricter check below refuses it for that.
    const auto fresh = ProcessCatalog::Validate(row);
    ASSERT_NE(fresh, nullptr);
    EXPECT_FALSE(fresh->IsReadable);
    EXPECT_TRUE(fresh->IsGUI);
    QString reason;
    EXPECT_EQ(ProcessCatalog::ValidateProcess(row, reason), nullptr);

    // A plain unreadable row has nothing to vouch for it.
    Put(41, "closed");
    mTable->Change(41, [](Sim::Process& process) { process.Outcome = Platform::ProcessReading::Outcome::Unavailable; });
    EXPECT_EQ(ProcessCatalog::Validate(Row(41)), nullptr);

    // A relaunched application is another instance.
    auto relaunched = Application(40, QStringLiteral("org.example.App"), QStringLiteral("App"));
    // Same process id and application id; the launch date alone, moved by 5, makes the old row
    // invalid.
    relaunched.LaunchDate = *relaunched.LaunchDate + 5;
    RunningApplicationSourceTesting::SetRunningApplications({relaunched});
    EXPECT_EQ(ProcessCatalog::Validate(row), nullptr);
}

TEST_F(ProcessCatalogChecksTest, TheUserTextNamesTheOwner)
{
    Put(50, "mine");
    Put(51, "nameless", 777);
    EXPECT_EQ(ProcessCatalog::UserText(Row(50).get()), QStringLiteral("ada"));
    // User 777 has no name in the fixture, so the number is shown. An unreadable or null row gets
    // neither a name nor a number.
    EXPECT_EQ(ProcessCatalog::UserText(Row(51).get()), QStringLiteral("Unknown user (777)"));
    auto unreadable = Row(50);
    unreadable->IsReadable = false;
    EXPECT_EQ(ProcessCatalog::UserText(unreadable.get()), QStringLiteral("Unavailable"));
    EXPECT_EQ(ProcessCatalog::UserText(nullptr), QStringLiteral("Unavailable"));
}

TEST_F(ProcessCatalogChecksTest, ActionAvailabilityFollowsTheRowsKindOwnerAndIdentity)
{
    Put(0, "idle");
    Put(1, "init");
    Put(60, "mine");
    Put(61, "theirs", kOtherUser);
    Put(Sim::kOwnPID, "vantrel");
    Put(62, "closed");
    mTable->Change(62, [](Sim::Process& process) { process.Outcome = Platform::ProcessReading::Outcome::Unavailable; });
    Put(63, "app");
    Put(64, "self-app");
    const auto zero = Row(0);
    const auto init = Row(1);
    const auto mine = Row(60);
    const auto theirs = Row(61);
    const auto own = Row(Sim::kOwnPID);
    const auto closed = Row(62);
    const auto app = ApplicationRow(63, QStringLiteral("org.example.App"));
    // The desktop shell as the desktop names it; a file manager's D-Bus name
    // is no application's identity.
    mControl->SetDesktopShell(QStringLiteral("org.test.Files.desktop"));
    // The id differs from the desktop shell's only in case, and the cases below expect it to be
    // treated as the shell: it may be opened and shown, but not quit or relaunched.
    const auto fileManager = ApplicationRow(63, QStringLiteral("ORG.TEST.FILES.desktop"));
    const auto busName = ApplicationRow(63, QStringLiteral("org.freedesktop.FileManager1"));
    // Carries Vantrel's own application id under a process id that is not its own, so the refusals
    // below must come from the application id.
    const auto self = ApplicationRow(64, QStringLiteral("com.brenvikapps.vantrel"));
    // The copy needs an application of its own. If it shared the one of app, clearing the flag
    // would also stop app, and the cases that expect app to be open to commands would fail.
    auto stopped = app->Copy();
    stopped->Application->IsRunning = false;

    // Holds plain pointers, so the rows above have to stay alive until the loop is done. The
    // answers are asked after all rows have been built, when the list of running applications has
    // moved on to process 64; the earlier rows are still judged by what they carry.
    struct Case {
        const char* action;
        const ProcessEntry* row;
        bool available;
    };
    // clang-format off
    const Case cases[] = {
        {"information", zero.get(), true},   {"copypid", zero.get(), false},   {"COPYPID", mine.get(), true},
        {"copypid", closed.get(), false},    {"reveal", closed.get(), false},  {"reveal", mine.get(), true},
        {"quit", init.get(), false},         {"forcequit", init.get(), false}, {"quit", mine.get(), true},
        {"quit", theirs.get(), false},       {"quit", own.get(), false},       {"quit", closed.get(), false},
        {"open", mine.get(), false},         {"open", app.get(), true},        {"Hide", app.get(), true},
        {"relaunch", app.get(), true},       {"quit", app.get(), true},        {"forcequit", app.get(), true},
        {"open", fileManager.get(), true},   {"show", fileManager.get(), true}, {"relaunch", fileManager.get(), false},
        {"quit", fileManager.get(), false},  {"forcequit", fileManager.get(), false}, {"quit", busName.get(), true},
        {"open", self.get(), false},         {"quit", self.get(), false},      {"relaunch", self.get(), false},
        {"open", stopped.get(), false},      {"quit", stopped.get(), false},   {"reveal", stopped.get(), true},
        {"sample", mine.get(), true},        {"sample", theirs.get(), false},  {"dance", mine.get(), false},
        {"information", nullptr, false},
    };
    // clang-format on
    for (const Case& c : cases) {
        // Words are matched in any case ("COPYPID", "Hide"), an unknown word such as "dance" is
        // refused, and a null row is refused even for information.
        EXPECT_EQ(ProcessCatalog::CanRequestAction(QString::fromLatin1(c.action), c.row), c.available)
            << c.action << " " << (c.row ? c.row->Name.toStdString() : "nil");
    }
}

TEST_F(ProcessCatalogChecksTest, OnlyAnUnchangedUnprivilegedProcessOfTheUserMayBeSignalled)
{
    const QString kOwned = QStringLiteral("Process actions are limited to unchanged processes owned by your user.");
    const QString kPrivileged = QStringLiteral(
        "System and privilege-changing processes cannot be controlled from Vantrel.");
    // An empty reason stands for a process that may be controlled, and the loop derives the
    // expected result from that.
    struct Case {
        const char* what;
        std::function<void(Sim::Process&)> change;
        QString reason;
    };
    // The saved id case changes that one field to 0 and leaves the rest with the user: a process
    // that could switch back to another user does not count as the user's own.
    const Case cases[] = {
        {"plain", [](Sim::Process&) {}, QString()},
        {"saved id", [](Sim::Process& p) { p.Identity.SavedUserID = 0; }, kOwned},
        {"system", [](Sim::Process& p) { p.Identity.Flags = Platform::kProcessFlagSystem; }, kPrivileged},
        {"set-id", [](Sim::Process& p) { p.Identity.Flags = Platform::kProcessFlagPrivilegeChanging; }, kPrivileged},
    };
    for (const Case& c : cases) {
        // Putting the process again at the start of each round undoes the change of the round
        // before, so the cases do not add up.
        Put(70, "worker");
        mTable->Change(70, c.change);
        QString reason;
        const auto fresh = ProcessCatalog::CheckControllableProcess(Row(70), reason);
        EXPECT_EQ(reason, c.reason) << c.what;
        EXPECT_EQ(fresh != nullptr, c.reason.isEmpty()) << c.what;
    }

    Put(71, "worker");
    RunningApplicationSourceTesting::SetRunningApplications(
        {Application(71, QStringLiteral("org.x"), QStringLiteral("X"))});
    QString reason;
    // The row itself is a plain process row; the refusal comes from the application list as it
    // stands at the time of the check.
    EXPECT_EQ(ProcessCatalog::CheckControllableProcess(Row(71), reason), nullptr);
    EXPECT_EQ(reason, QStringLiteral("This process is now an application. Refresh the list and use its application "
                                     "actions; no process signal was sent."));
    auto background = Application(71, QStringLiteral("org.x"), QStringLiteral("X"));
    // A program that is barred from becoming active does not count as an application here, so the
    // same process may be signalled again.
    background.Policy = RunningApplicationSource::ActivationPolicy::Prohibited;
    RunningApplicationSourceTesting::SetRunningApplications({background});
    EXPECT_NE(ProcessCatalog::CheckControllableProcess(Row(71), reason), nullptr);

    // Now Vantrel itself runs as user 0, and so does process 72. The owner matches, yet the check
    // refuses, because a session of that user is not an ordinary one. It comes last, since it
    // would change the outcome of the checks above.
    mTable->SetOwn(Sim::kOwnPID, 0, 0);
    Put(72, "rootly", 0);
    EXPECT_EQ(ProcessCatalog::CheckControllableProcess(Row(72), reason), nullptr);
    EXPECT_EQ(reason, QStringLiteral("Process actions require an ordinary signed-in user session."));
}

// The words are what menus, toolbars and the application actions use: each
// names its own command, in any case, and no other word names one.
TEST(ProcessCommandWords, EachWordNamesItsCommandAndNoOtherWordDoes)
{
    // Written out by hand: a new command has to be added both here and to the set of words below
    // to be covered.
    const ProcessCommand all[] = {ProcessCommand::Information, ProcessCommand::CopyPID,  ProcessCommand::Sample,
                                  ProcessCommand::Reveal,      ProcessCommand::Open,     ProcessCommand::Hide,
                                  ProcessCommand::Show,        ProcessCommand::Relaunch, ProcessCommand::Quit,
                                  ProcessCommand::ForceQuit};
    QSet<QString> words;
    for (const ProcessCommand command : all) {
        const QString word = ProcessCommands::Word(command);
        EXPECT_EQ(word, word.toLower());
        EXPECT_EQ(ProcessCommands::FromWord(word), command) << word.toStdString();
        EXPECT_EQ(ProcessCommands::FromWord(word.toUpper()), command) << word.toStdString();
        words.insert(word);
    }
    // Ten commands must give ten different words; two that shared one would leave the set smaller
    // than the list.
    EXPECT_EQ(words.size(), static_cast<int>(std::size(all)));
    EXPECT_EQ(words, (QSet<QString>{"information", "copypid", "sample", "reveal", "open", "hide", "show", "relaunch",
                                    "quit", "forcequit"}));
    // Near misses: the empty word, a space inside or after a word, and a shortened word. Nothing
    // is trimmed or completed, so "quit " is not "quit".
    for (const char* other : {"", "force quit", "quit ", "info", "visibility"}) {
        EXPECT_FALSE(ProcessCommands::FromWord(QString::fromLatin1(other))) << other;
    }
}
