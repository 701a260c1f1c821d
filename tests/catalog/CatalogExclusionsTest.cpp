/*
 * Checks which running applications count as excluded and how that list is changed, singly through
 * SetExcluded and in batches through SetExcludedApplications. A request carries a path and an
 * identifier; an accepted one becomes a separate record with its own bookmark, by which the
 * exclusion follows a moved application. The tests watch the record list, the last error, the
 * revision and the number of synchronizations. The two ways differ when a save fails: the single
 * change stays in memory, the batch is taken back.
 */
#include "support/CatalogFixture.h"

namespace {

using namespace ApplicationCatalog;

// Makes the least an exclusion request needs, a path and an identifier, without touching the file
// system.
ApplicationEntryRef Application(const QString& path, const QString& identifier)
{
    auto entry = std::make_shared<ApplicationEntry>();
    entry->BundlePath = path;
    entry->BundleIdentifier = identifier;
    return entry;
}

TEST(CatalogIdentity, SameApplicationNeedsTheIdentifierAndTheExactPath)
{
    const auto editor = Application(QStringLiteral("/Apps/Editor.app"), QStringLiteral("org.example.Editor"));
    const auto folder = Application(QStringLiteral("/Apps/Editor.app"), QStringLiteral("org.example.Editor"));
    folder->IsFolder = true;
    struct Case {
        ApplicationEntryRef a, b;
        bool same;
    };
    // The identifier is compared without regard to case, the path exactly. Two entries with
    // neither do not match, nor does an application match a folder that has the same path and
    // identifier.
    const Case cases[] = {
        {editor, Application(QStringLiteral("/Apps/Editor.app"), QStringLiteral("ORG.EXAMPLE.EDITOR")), true},
        {editor, Application(QStringLiteral("/apps/editor.app"), QStringLiteral("org.example.Editor")), false},
        {editor, Application(QStringLiteral("/Apps/Editor.app"), QStringLiteral("org.example.Other")), false},
        {Application(QString(), QString()), Application(QString(), QString()), false},
        {editor, folder, false},
        {editor, nullptr, false},
    };
    // Both orders are tried, since the answer must not depend on which entry comes first, even
    // when one is null.
    for (const Case& c : cases) {
        EXPECT_EQ(SameApplication(c.a, c.b), c.same);
        EXPECT_EQ(SameApplication(c.b, c.a), c.same);
    }
}

class CatalogExclusions : public TestSupport::CatalogFixture {
protected:
    void SetUp() override
    {
        // The base fixture has to be set up before the catalog is loaded from it.
        TestSupport::CatalogFixture::SetUp();
        Load();
    }
};

TEST_F(CatalogExclusions, ExcludingAndRestoringOneApplication)
{
    const QString editor = MakeApp(QStringLiteral("Editor.app"), QStringLiteral("org.example.editor"),
                                   QStringLiteral("Editor"));
    const auto entry = Application(editor, QStringLiteral("org.example.editor"));
    // Running state and a custom label are set so that the checks below can show that the record
    // drops them.
    entry->IsRunning = true;
    entry->ProcessID = 12;
    entry->CustomLabel = QStringLiteral("Mine");
    SetExcluded(entry, true);
    ASSERT_EQ(State().mExclusions.size(), 1);
    const ApplicationEntryRef record = State().mExclusions.first();
    // The record gets an identity of its own, marked by its prefix, and the title comes from the
    // bundle, as the entry passed in had none.
    EXPECT_TRUE(record->StableID.startsWith(QStringLiteral("excluded:")));
    EXPECT_TRUE(record->IsExcluded && !record->IsRunning && record->ProcessID == 0 && record->CustomLabel.isEmpty());
    EXPECT_FALSE(record->Bookmark.isEmpty());
    EXPECT_EQ(record->Title, QStringLiteral("Editor"));

    // Once is enough: nothing saved, nothing counted.
    const qint64 revision = Revision();
    const int synchronizations = Domain().SynchronizeCount();
    SetExcluded(entry, true);
    EXPECT_TRUE(LastError().isEmpty());
    EXPECT_EQ(Revision(), revision);
    EXPECT_EQ(Domain().SynchronizeCount(), synchronizations);

    // A moved application stays excluded and its record follows it.
    const QString moved = Path(QStringLiteral("Editor Moved.app"));
    ASSERT_TRUE(Bookmarks->MoveItem(editor, moved));
    Describe(moved, QStringLiteral("org.example.editor"), QStringLiteral("Editor"));
    // Asking is enough to update the record: its bookmark leads to the new place, which matches
    // the path asked about. The record held since before the move shows the new path, so it was
    // changed in place.
    EXPECT_TRUE(IsExcludedApplication(Application(moved, QStringLiteral("org.example.editor"))));
    EXPECT_EQ(record->BundlePath, moved);

    // Restoring by the record's own row works though the application is gone.
    ASSERT_TRUE(QDir(moved).removeRecursively());
    // A copy of the record is what a row would hand back, so matching cannot rely on the same
    // object.
    SetExcluded(record->Copy(), false);
    EXPECT_TRUE(State().mExclusions.isEmpty());
    SetExcluded(entry, false); // nothing to restore: still saved and counted
    // The two restores make the two steps; neither the repeated exclusion nor the lookup that
    // followed the move raised the revision.
    EXPECT_EQ(Revision(), revision + 2);
}

TEST_F(CatalogExclusions, RefusalsOfOneApplication)
{
    // A separator gets its own message, while a relative path and an empty identifier share
    // another, because either leaves the application unidentified.
    auto separator = std::make_shared<ApplicationEntry>();
    separator->IsSeparator = true;
    SetExcluded(separator, true);
    EXPECT_EQ(LastError(), QStringLiteral("Only applications can be excluded from the running applications menu."));
    SetExcluded(Application(QStringLiteral("relative.app"), QStringLiteral("x")), true);
    EXPECT_EQ(LastError(), QStringLiteral("The application reference is unavailable. Reopen the menu and try again."));
    SetExcluded(Application(QStringLiteral("/Apps/X.app"), QString()), true);
    EXPECT_EQ(LastError(), QStringLiteral("The application reference is unavailable. Reopen the menu and try again."));
    // Another copy of the application elsewhere is not excluded with it.
    const QString one = MakeApp(QStringLiteral("One/Tool.app"), QStringLiteral("org.example.tool"));
    // Both copies have the same identifier, so only the path tells them apart.
    const QString two = MakeApp(QStringLiteral("Two/Tool.app"), QStringLiteral("org.example.tool"));
    SetExcluded(Application(one, QStringLiteral("org.example.tool")), true);
    EXPECT_FALSE(IsExcludedApplication(Application(two, QStringLiteral("org.example.tool"))));
}

TEST_F(CatalogExclusions, SeveralAtOnceInOneSavedChange)
{
    const auto tool = Application(MakeApp(QStringLiteral("Tool.app"), QStringLiteral("org.example.tool")),
                                  QStringLiteral("org.example.tool"));
    const auto game = Application(MakeApp(QStringLiteral("Game.app"), QStringLiteral("org.example.game")),
                                  QStringLiteral("org.example.game"));
    // An empty list is a success with nothing to do.
    EXPECT_TRUE(SetExcludedApplications({}, true));
    // The tool is listed twice but recorded once, so three entries make two records.
    EXPECT_TRUE(SetExcludedApplications({tool, tool, game}, true));
    EXPECT_EQ(State().mExclusions.size(), 2);

    auto separator = std::make_shared<ApplicationEntry>();
    separator->IsSeparator = true;
    const auto other = Application(MakeApp(QStringLiteral("Other.app"), QStringLiteral("org.example.other")),
                                   QStringLiteral("org.example.other"));
    // One bad entry refuses the whole batch: the other application is valid, yet the list still
    // has two records afterwards.
    EXPECT_FALSE(SetExcludedApplications({other, separator}, true));
    EXPECT_EQ(LastError(), QStringLiteral("Only available application references can be excluded or restored."));
    EXPECT_FALSE(SetExcludedApplications({other, nullptr}, true));
    EXPECT_EQ(LastError(),
              QStringLiteral("An application reference is unavailable. Select the current applications again."));
    EXPECT_EQ(State().mExclusions.size(), 2);

    const qint64 revision = Revision();
    // Unlike the single restore, a batch that changes nothing leaves the revision alone.
    EXPECT_TRUE(SetExcludedApplications({other}, false)); // nothing to restore
    EXPECT_EQ(Revision(), revision);
    Domain().SetSynchronizeFails(true);
    // When the save fails the batch is undone, so both records are still there.
    EXPECT_FALSE(SetExcludedApplications({tool}, false));
    EXPECT_EQ(State().mExclusions.size(), 2);
    Domain().SetSynchronizeFails(false);
    EXPECT_TRUE(SetExcludedApplications({tool, game}, false));
    EXPECT_TRUE(State().mExclusions.isEmpty());
    // Restoring two applications is one step, and neither the empty restore nor the failed one
    // left a step behind.
    EXPECT_EQ(Revision(), revision + 1);
}

TEST_F(CatalogExclusions, ExcludingAPinnedApplicationKeepsThePin)
{
    const QString editor = MakeApp(QStringLiteral("Editor.app"), QStringLiteral("org.example.editor"));
    Pin(editor);
    SetExcluded(Application(editor, QStringLiteral("org.example.editor")), true);
    // Pins and exclusions are separate lists, so the same application can stand in both.
    EXPECT_EQ(State().mPins.size(), 1);
    EXPECT_EQ(State().mExclusions.size(), 1);
    // The exclusion is accepted although the save fails; the error is reported and the second
    // record remains.
    Domain().SetSynchronizeFails(true);
    SetExcluded(Application(MakeApp(QStringLiteral("Game.app"), QStringLiteral("org.example.game")),
                            QStringLiteral("org.example.game")),
                true);
    EXPECT_FALSE(LastError().isEmpty());
    EXPECT_EQ(State().mExclusions.size(), 2); // kept in memory for the next save
}

} // namespace
