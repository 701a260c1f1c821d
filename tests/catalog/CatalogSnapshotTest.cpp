/*
 * Drives Snapshot, which merges pins, running applications and, when its argument is true,
 * excluded applications into one list. Pins come first in their stored order, other running
 * applications follow by title, and exclusions not shown yet come last. The tests set up bundles,
 * processes and records and often take several snapshots in a row, because one snapshot reuses
 * what an earlier one learned until something changes. Some edit the records in State() directly,
 * past the editing functions.
 */
#include "support/CatalogFixture.h"
#include "support/EventLoop.h"

#include <QCoreApplication>
#include <QDir>
#include <QPixmap>

namespace {

using namespace ApplicationCatalog;
using Platform::ActivationPolicy;

class CatalogSnapshot : public TestSupport::CatalogFixture {
protected:
    void SetUp() override
    {
        // The fixture has to be ready before Load runs, and each test then starts with a loaded
        // catalog.
        TestSupport::CatalogFixture::SetUp();
        Load();
    }
    // Creates the bundle and returns its path. The identifier follows from the name in lower case:
    // "Editor" gives Editor.app with org.example.editor, which the tests repeat when they start a
    // process.
    QString App(const QString& name)
    {
        return MakeApp(name + QStringLiteral(".app"), QStringLiteral("org.example.") + name.toLower(), name);
    }
    // Excludes by path and identifier alone, so the entry has no title. A failed assertion here
    // leaves only this helper; the calling test runs on, though it is marked as failed.
    void Exclude(const QString& path, const QString& identifier)
    {
        auto entry = std::make_shared<ApplicationEntry>();
        entry->BundlePath = path;
        entry->BundleIdentifier = identifier;
        SetExcluded(entry, true);
        ASSERT_TRUE(LastError().isEmpty()) << LastError().toStdString();
    }
    // Keeps the order of the rows, so one comparison checks content, count and order together.
    static QStringList Titles(const ApplicationEntryList& rows)
    {
        QStringList titles;
        for (const ApplicationEntryRef& row : rows) {
            titles.append(row->Title);
        }
        return titles;
    }
};

TEST_F(CatalogSnapshot, OnlyTheProgramRunning)
{
    const QString self = App(QStringLiteral("Vantrel"));
    // Using the current process id makes this process the program itself, which gets no row even
    // when exclusions are asked for.
    Run(Platform::TheWorkspace().CurrentApplication()->ProcessIdentifier(), self, QStringLiteral("org.example.vantrel"),
        QStringLiteral("Vantrel"));
    EXPECT_TRUE(Snapshot(true).isEmpty());
    EXPECT_TRUE(LastError().isEmpty());
}

TEST_F(CatalogSnapshot, WhichRunningApplicationsAreListedAndCounted)
{
    const QString editor = App(QStringLiteral("Editor"));
    const QString helper = App(QStringLiteral("Helper"));
    // This process has the program's own id but the editor's bundle. It is left out by its id,
    // while process 40 with the same bundle is listed.
    Run(Platform::TheWorkspace().CurrentApplication()->ProcessIdentifier(), editor,
        QStringLiteral("org.example.editor"), QStringLiteral("Editor"));
    Run(40, editor, QStringLiteral("org.example.editor"), QStringLiteral("Editor"));
    Run(41, editor, QStringLiteral("org.example.editor"), QStringLiteral("Editor"))
        ->SetPolicy(ActivationPolicy::Prohibited);
    Run(42, editor, QStringLiteral("org.example.editor"), QStringLiteral("Editor"))->SetTerminated(true);
    Run(43, QString(), QString(), QStringLiteral("No entry"));
    Run(44, helper, QStringLiteral("org.example.helper"), QStringLiteral("Helper"))
        ->SetPolicy(ActivationPolicy::Accessory);
    Run(45, App(QStringLiteral("banana")), QStringLiteral("org.example.banana"), QStringLiteral("banana"));
    Run(46, App(QStringLiteral("Apple")), QStringLiteral("org.example.apple"), QStringLiteral("Apple"));
    // The title differs from "Apple" only in case while the bundle is another one. The two compare
    // as equal in sorting, so 46 stays before 47, and "banana" sorts before "Editor" despite its
    // small letter.
    Run(47, App(QStringLiteral("Twin")), QStringLiteral("org.example.twin"), QStringLiteral("apple"));

    // One instance of the editor counts: no suffix. The accessory helper is
    // only shown through a pin; equal titles keep the desktop's order.
    EXPECT_EQ(Titles(Snapshot(false)), (QStringList{QStringLiteral("Apple"), QStringLiteral("apple"),
                                                    QStringLiteral("banana"), QStringLiteral("Editor")}));
    Pin(helper);
    const ApplicationEntryList rows = Snapshot(false);
    // The four rows from before plus the helper, which now appears through its pin.
    ASSERT_EQ(rows.size(), 5);
    EXPECT_TRUE(rows[0]->IsPinned && rows[0]->IsRunning);
    EXPECT_EQ(rows[0]->ProcessID, 44);
}

TEST_F(CatalogSnapshot, InstancesAreAssignedToPinsOnce)
{
    const QString editor = App(QStringLiteral("Editor"));
    const QString pin = Pin(editor);
    RenamePin(pin, QStringLiteral("My Editor"));
    auto first = Run(50, editor, QStringLiteral("org.example.editor"), QStringLiteral("Editor"));
    auto second = Run(51, editor, QStringLiteral("org.example.editor"), QStringLiteral("Editor"));

    // Neither active: the first listed.
    ApplicationEntryList rows = Snapshot(false);
    ASSERT_EQ(rows.size(), 2);
    // Only one row carries the pin's id; the second instance gets a row of its own after it.
    EXPECT_EQ(rows[0]->StableID, pin);
    EXPECT_EQ(rows[0]->ProcessID, 50);
    // One active: the pin takes it, the other follows with the pin's label;
    // both say which process they are.
    second->SetActive(true);
    rows = Snapshot(false);
    ASSERT_EQ(rows.size(), 2);
    EXPECT_EQ(rows[0]->ProcessID, 51);
    // Two instances are running, so the process id is added to the label to tell them apart.
    EXPECT_EQ(rows[0]->Title, QStringLiteral("My Editor (PID 51)"));
    EXPECT_FALSE(rows[1]->IsPinned);
    EXPECT_EQ(rows[1]->StableID, QStringLiteral("running:") + editor + QStringLiteral(":50:") + rows[1]->LaunchToken);
    EXPECT_EQ(rows[1]->Title, QStringLiteral("My Editor (PID 50)"));

    // A second pin of the same application takes the other instance.
    ASSERT_TRUE(State().mPins.size() == 1);
    // The copy goes straight into the list with an id of its own, so two pins now name the same
    // application.
    State().mPins.append(State().mPins.first()->Copy());
    State().mPins.last()->StableID = QStringLiteral("pin:second");
    rows = Snapshot(false);
    ASSERT_EQ(rows.size(), 2);
    // Pins choose in their stored order: the first takes the active 51, which leaves 50 for the
    // second. No unpinned row remains.
    EXPECT_EQ(rows[0]->ProcessID, 51);
    EXPECT_EQ(rows[1]->ProcessID, 50);
    EXPECT_TRUE(rows[1]->IsPinned);
    // With one instance left the second pin shows as not running.
    Workspace->RemoveApplication(second);
    rows = Snapshot(false);
    // The remaining process 50 moves to the first pin, since instances are handed out anew in each
    // snapshot.
    EXPECT_TRUE(rows[0]->IsRunning);
    EXPECT_FALSE(rows[1]->IsRunning);
    // A single instance needs no process id in its title.
    EXPECT_EQ(rows[0]->Title, QStringLiteral("My Editor"));
}

TEST_F(CatalogSnapshot, AnUnresolvedPinDoesNotClaimItsRunningInstance)
{
    const QString editor = App(QStringLiteral("Editor"));
    Pin(editor);
    // The bundle on disk still has the old identifier, so the record no longer matches what lies
    // at its path and cannot be resolved.
    State().mPins.first()->BundleIdentifier = QStringLiteral("org.example.renamed");
    State().mPins.first()->CustomLabel.clear();
    State().mPins.first()->Title.clear();
    Run(60, editor, QStringLiteral("org.example.editor"), QStringLiteral("Editor"));
    const ApplicationEntryList rows = Snapshot(false);
    // Pin and process share a path, but that is not enough to join them: the pin shows as missing
    // and the process gets its own row.
    ASSERT_EQ(rows.size(), 2);
    EXPECT_TRUE(rows[0]->IsMissing);
    EXPECT_FALSE(rows[0]->IsRunning);
    EXPECT_EQ(rows[0]->Title, editor); // no label, no title: the path
    EXPECT_FALSE(rows[1]->IsPinned);
    EXPECT_EQ(rows[1]->ProcessID, 60);
}

TEST_F(CatalogSnapshot, ExcludedApplicationsAreMarkedAndListedOnce)
{
    const QString mail = App(QStringLiteral("Mail"));
    const QString chat = App(QStringLiteral("Chat"));
    const QString pinned = App(QStringLiteral("Pinned"));
    const QString idle = App(QStringLiteral("Idle"));
    Pin(pinned);
    AddSeparator();
    Run(70, mail, QStringLiteral("org.example.mail"), QStringLiteral("Mail"));
    Run(71, chat, QStringLiteral("org.example.chat"), QStringLiteral("Chat"));
    // The bundle has this identifier in lower case. The difference in case must not keep Mail from
    // being hidden and marked.
    Exclude(mail, QStringLiteral("ORG.EXAMPLE.MAIL"));
    Exclude(pinned, QStringLiteral("org.example.pinned"));
    Exclude(idle, QStringLiteral("org.example.idle"));
    State().mExclusions.append(State().mExclusions.last()->Copy()); // a second record of Idle
    // No bundle was made at this path, so the row is missing and shows the path as its title.
    Exclude(Path(QStringLiteral("Gone.app")), QStringLiteral("org.example.gone"));

    // An excluded pin is hidden just like an excluded running application, while the separator
    // stays.
    EXPECT_EQ(Titles(Snapshot(false)), (QStringList{QStringLiteral("Separator"), QStringLiteral("Chat")}));
    const ApplicationEntryList all = Snapshot(true);
    // Pinned and Mail keep their places among pins and running applications and are only marked.
    // Idle and Gone have no other row, so they are appended, Idle once in spite of its two
    // records.
    ASSERT_EQ(Titles(all),
              (QStringList{QStringLiteral("Pinned"), QStringLiteral("Separator"), QStringLiteral("Chat"),
                           QStringLiteral("Mail"), QStringLiteral("Idle"), Path(QStringLiteral("Gone.app"))}));
    EXPECT_TRUE(all[0]->IsPinned && all[0]->IsExcluded);
    EXPECT_FALSE(all[1]->IsExcluded);
    EXPECT_TRUE(all[3]->IsRunning && all[3]->IsExcluded);
    EXPECT_TRUE(all[4]->IsExcluded && !all[4]->IsPinned && !all[4]->IsMissing);
    EXPECT_TRUE(all[5]->IsMissing);
}

TEST_F(CatalogSnapshot, FoldersFilesAndSeparatorsKeepTheirPlaces)
{
    const QString editor = App(QStringLiteral("Editor"));
    ASSERT_TRUE(AddFolder(MakeFolder(QStringLiteral("Docs"))));
    Pin(editor);
    ASSERT_TRUE(AddFile(MakeFile(QStringLiteral("notes.txt"))));
    AddSeparator();
    // The first pin is the Docs folder. Its row must work out the running state afresh instead of
    // copying this flag.
    State().mPins.first()->IsRunning = true; // a stored value the row must not carry
    RenamePin(State().mPins[2]->StableID, QStringLiteral("Notes"));
    Run(80, editor, QStringLiteral("org.example.editor"), QStringLiteral("Editor"));
    const ApplicationEntryList rows = Snapshot(true);
    // The running editor is shown in its pinned place and adds no second row.
    EXPECT_EQ(Titles(rows), (QStringList{QStringLiteral("Docs"), QStringLiteral("Editor"), QStringLiteral("Notes"),
                                         QStringLiteral("Separator")}));
    EXPECT_FALSE(rows[0]->IsRunning);
    EXPECT_TRUE(rows[1]->IsRunning);
    // Two calls in a row give the same rows.
    const ApplicationEntryList again = Snapshot(true);
    // Comparing ids and titles by position also catches rows that change places between the two
    // calls.
    for (qsizetype i = 0; i < rows.size(); ++i) {
        EXPECT_EQ(again[i]->StableID, rows[i]->StableID);
        EXPECT_EQ(again[i]->Title, rows[i]->Title);
    }
}

TEST_F(CatalogSnapshot, WhenRunningApplicationsCannotBeReadTheLastGoodRowsServe)
{
    const QString editor = App(QStringLiteral("Editor"));
    const QString chat = App(QStringLiteral("Chat"));
    Pin(editor);
    Exclude(App(QStringLiteral("Idle")), QStringLiteral("org.example.idle"));
    auto running = Run(90, editor, QStringLiteral("org.example.editor"), QStringLiteral("Editor"));
    auto other = Run(91, chat, QStringLiteral("org.example.chat"), QStringLiteral("Chat"));

    // Before any good snapshot: pins not running, exclusions missing.
    Workspace->SetReadError(QStringLiteral("The display went away."));
    // This has to be the first snapshot of the test, so that there are no earlier rows to fall
    // back on.
    ApplicationEntryList rows = Snapshot(true);
    EXPECT_EQ(LastError(), QStringLiteral("Running applications could not be read. The display went away."));
    // The pin and the exclusion come from the saved records. Chat is running, but without a
    // readable list nothing tells of it.
    ASSERT_EQ(rows.size(), 2);
    EXPECT_FALSE(rows[0]->IsRunning);
    // Idle does exist on disk; it is shown as missing because no good snapshot has resolved it
    // yet.
    EXPECT_TRUE(rows[1]->IsMissing && rows[1]->IsExcluded);

    // The last good rows tell of pins that were not running too: one whose
    // file had gone, one that was there, with its icon.
    const QString gone = App(QStringLiteral("Gone"));
    const QString notes = App(QStringLiteral("Notes"));
    QPixmap picture(8, 8);
    picture.fill(Qt::darkCyan);
    // Gives Notes an icon that can be recognised later by its cache key.
    Workspace->SetIcon(notes, QIcon(picture));
    Pin(gone);
    Pin(notes);
    // Removed only after pinning, so the pin is left with a path that leads nowhere.
    ASSERT_TRUE(QDir(gone).removeRecursively());
    Workspace->SetReadError(QString());
    const ApplicationEntryList good = Snapshot(true);
    // Three pins, the running Chat and the excluded Idle. The two assertions that follow make sure
    // that the good rows really hold a missing pin and one with an icon.
    ASSERT_EQ(good.size(), 5);
    ASSERT_TRUE(good[1]->IsMissing);
    ASSERT_FALSE(good[2]->IsMissing || good[2]->Icon.isNull());
    Workspace->SetReadError(QStringLiteral("Gone again."));
    // Renamed after the good snapshot and while the list cannot be read. The new name can only
    // come from asking the application kept from before.
    other->SetLocalizedName(QStringLiteral("Chat Renamed"));
    rows = Snapshot(false);
    // Idle drops out because this call does not ask for exclusions.
    ASSERT_EQ(rows.size(), 4);
    EXPECT_TRUE(rows[0]->IsRunning);
    EXPECT_EQ(rows[0]->ProcessID, 90);
    EXPECT_TRUE(rows[1]->IsMissing);
    EXPECT_FALSE(rows[2]->IsMissing || rows[2]->IsRunning);
    // Equal cache keys mean that the icon of the last good row was handed on, not replaced by
    // another one.
    EXPECT_EQ(rows[2]->Icon.cacheKey(), good[2]->Icon.cacheKey());
    EXPECT_EQ(rows[3]->Title, QStringLiteral("Chat Renamed")); // read afresh
    EXPECT_EQ(rows[3]->StableID, QStringLiteral("running:") + chat + QStringLiteral(":91:") + rows[3]->LaunchToken);
    Q_UNUSED(running);
}

TEST_F(CatalogSnapshot, ResolutionIsKeptUntilTheFileChanges)
{
    const QString editor = App(QStringLiteral("Editor"));
    Pin(editor);
    Snapshot(false);
    // The counts are taken after a first snapshot has done the work, so the second one must add
    // nothing to either.
    const int inspections = Bundles->InspectCount();
    const int icons = Workspace->IconLookups();
    Snapshot(false);
    EXPECT_EQ(Bundles->InspectCount(), inspections);
    EXPECT_EQ(Workspace->IconLookups(), icons);

    ASSERT_TRUE(QDir(editor).removeRecursively());
    // The kept answer may outlive the removal for a moment, so a new snapshot is taken on each try
    // until the change has been noticed.
    ASSERT_TRUE(TestSupport::WaitUntil([&] { return Snapshot(false).value(0)->IsMissing; }));
}

// What a snapshot learned of a record holds only while the record names the
// same thing: a pin or an exclusion changed in place is resolved anew.
TEST_F(CatalogSnapshot, ARecordChangedInPlaceIsResolvedAnew)
{
    const QString mail = App(QStringLiteral("Mail"));
    const QString chat = App(QStringLiteral("Chat"));
    const QString idle = App(QStringLiteral("Idle"));
    Pin(mail);
    Run(71, chat, QStringLiteral("org.example.chat"), QStringLiteral("Chat"));
    Exclude(idle, QStringLiteral("org.example.idle"));
    ASSERT_EQ(Titles(Snapshot(true)),
              (QStringList{QStringLiteral("Mail"), QStringLiteral("Chat"), QStringLiteral("Idle")}));

    // This is the shared record itself, not a copy, so the assignments below change the pin inside
    // State().
    const ApplicationEntryRef pin = State().mPins.value(0);
    pin->BundlePath = idle;
    pin->BundleIdentifier = QStringLiteral("org.example.idle");
    pin->Title = QStringLiteral("Idle");
    const ApplicationEntryRef exclusion = State().mExclusions.value(0);
    // The records trade roles: the pin moves from Mail to Idle, and the exclusion moves from Idle
    // to Chat.
    exclusion->BundlePath = chat;
    exclusion->BundleIdentifier = QStringLiteral("org.example.chat");
    exclusion->Title = QStringLiteral("Chat");

    const ApplicationEntryList rows = Snapshot(true);
    // Mail has lost its only record. Idle is shown through the pin and is no longer excluded, and
    // Chat is marked in its running row instead of being listed twice.
    ASSERT_EQ(Titles(rows), (QStringList{QStringLiteral("Idle"), QStringLiteral("Chat")}));
    EXPECT_EQ(rows[0]->BundlePath, idle);
    EXPECT_FALSE(rows[0]->IsExcluded);
    EXPECT_TRUE(rows[1]->IsRunning && rows[1]->IsExcluded);
}

TEST_F(CatalogSnapshot, APinWhoseFolderComesBackIsFoundAgain)
{
    // The bundle lies two folders deep, so removing Tools takes away its parents as well and not
    // just the bundle.
    const QString editor = MakeApp(QStringLiteral("Tools/Office/Editor.app"), QStringLiteral("org.example.editor"),
                                   QStringLiteral("Editor"));
    Pin(editor);
    ASSERT_FALSE(Snapshot(false).value(0)->IsMissing);

    ASSERT_TRUE(QDir(Path(QStringLiteral("Tools"))).removeRecursively());
    ASSERT_TRUE(TestSupport::WaitUntil([&] { return Snapshot(false).value(0)->IsMissing; }));
    // Asked again while it is gone: the answer stays missing, and nothing of
    // its own way is left to watch.
    ASSERT_TRUE(Snapshot(false).value(0)->IsMissing);

    // This creates the folders and an empty directory at the bundle's path, which is enough for
    // the pin to be found again.
    ASSERT_TRUE(QDir().mkpath(editor));
    ASSERT_TRUE(TestSupport::WaitUntil([&] { return !Snapshot(false).value(0)->IsMissing; }));
}

TEST_F(CatalogSnapshot, RunningRowsFollowTheirApplicationBetweenSnapshots)
{
    const QString chat = App(QStringLiteral("Chat"));
    const auto running = Run(70, chat, QStringLiteral("org.example.chat"), QStringLiteral("Chat"));
    ASSERT_EQ(Titles(Snapshot(false)), QStringList{QStringLiteral("Chat")});

    running->SetActive(true);
    running->SetHidden(true);
    QPixmap picture(16, 16);
    picture.fill(Qt::red);
    running->SetIcon(QIcon(picture));
    // No waiting here: the state of a process has to be right in the very next snapshot, even
    // though its row was built before.
    ApplicationEntryRef row = Snapshot(false).value(0);
    EXPECT_TRUE(row->IsActive);
    EXPECT_TRUE(row->IsHidden);
    EXPECT_EQ(row->Icon.cacheKey(), running->Icon().cacheKey());
    // A row handed out is the caller's: changing it leaves the next one alone.
    row->Title = QStringLiteral("Changed by the caller");

    // The line feed must come out as a space, so that a title stays on one line.
    running->SetLocalizedName(QStringLiteral("Chat\nRenamed"));
    // The same application object now reports another id, so the kept row needs a new StableID as
    // well as a new ProcessID.
    running->SetProcessIdentifier(71);
    running->SetActive(false);
    row = Snapshot(false).value(0);
    EXPECT_EQ(row->Title, QStringLiteral("Chat Renamed"));
    EXPECT_EQ(row->ProcessID, 71);
    EXPECT_FALSE(row->IsActive);
    EXPECT_EQ(row->StableID, QStringLiteral("running:") + chat + QStringLiteral(":71:") + row->LaunchToken);
}

// The snapshot's kept rows let an application that left go: nothing of it
// stays for a later one to be mistaken for.
TEST_F(CatalogSnapshot, AnApplicationThatLeftIsNotKept)
{
    const QString chat = App(QStringLiteral("Chat"));
    // Watches the application without keeping it alive.
    std::weak_ptr<Platform::RunningApplication> left;
    {
        // This reference ends with the block. If it lived longer, the last check could not succeed
        // whatever the catalog let go.
        const auto running = Run(70, chat, QStringLiteral("org.example.chat"), QStringLiteral("Chat"));
        left = running;
        ASSERT_EQ(Titles(Snapshot(false)), QStringList{QStringLiteral("Chat")});
        Workspace->RemoveApplication(running);
    }
    // This snapshot has to come before the check below, as it is the one that finds the
    // application gone and drops the kept row. A row refers to its application, so a row still
    // held would keep it alive.
    EXPECT_TRUE(Titles(Snapshot(false)).isEmpty());
    EXPECT_TRUE(left.expired());
}

} // namespace
