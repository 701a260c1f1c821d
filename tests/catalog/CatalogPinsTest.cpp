/*
 * Exercises the edits of the pinned list: adding, removing, renaming and reordering, with the
 * message and the state that each leaves behind. Every test starts from a loaded catalog, makes
 * its edits through the public calls, and then looks at the pins, LastError and the revision
 * count. The count tells a real change from a call that succeeded without changing anything. The
 * last two tests repeat edits with failing saves and with a read-only menu.
 */
#include "support/CatalogFixture.h"

namespace {

using namespace ApplicationCatalog;

const QString kNotAnApplication = QStringLiteral(
    "Choose a Linux application, rather than a document or background helper.");
const QString kReadOnly = QStringLiteral(
    "The saved menu is read-only. Reload valid preferences or update Vantrel before editing it.");

class CatalogPins : public TestSupport::CatalogFixture {
protected:
    void SetUp() override
    {
        TestSupport::CatalogFixture::SetUp();
        // Comes after the base fixture is set up, since loading reads from the domain that the
        // fixture provides.
        Load();
    }
    QStringList Ids() const
    {
        QStringList ids;
        for (const ApplicationEntryRef& pin : ApplicationCatalog::State().mPins) {
            ids.append(pin->StableID);
        }
        return ids;
    }
    // Makes synchronising fail from here on, so edits made earlier in a test are saved and later
    // ones are not.
    void FailSaves() { Domain().SetSynchronizeFails(true); }
};

TEST_F(CatalogPins, OnlyApplicationsArePinned)
{
    struct Case {
        const char* what;
        QString path;
        QString sentence;
    };
    // The helper is an application bundle too, but one marked as background only. The program
    // recognises itself by bundle identifier, ignoring case: the copy has another file name and an
    // identifier starting with "COM", and is still refused.
    const Case cases[] = {
        {"a document", MakeFile(QStringLiteral("letter.txt")), kNotAnApplication},
        {"a plain folder", MakeFolder(QStringLiteral("Folder")), kNotAnApplication},
        {"a background helper",
         MakeApp(QStringLiteral("Agent.app"), QStringLiteral("org.example.agent"), {}, BackgroundOnly),
         kNotAnApplication},
        {"nothing", Path(QStringLiteral("Missing.app")), kNotAnApplication},
        {"the program itself",
         MakeApp(QStringLiteral("Copy of Vantrel.app"), QStringLiteral("COM.brenvikapps.vantrel")),
         QStringLiteral("Vantrel is already available from its own tray icon.")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const qint64 revision = Revision();
        EXPECT_FALSE(AddPin(c.path));
        EXPECT_EQ(LastError(), c.sentence);
        EXPECT_TRUE(State().mPins.isEmpty());
        EXPECT_EQ(Revision(), revision);
    }
    // Even a proper application is not pinned if no bookmark can be made for it.
    Bookmarks->SetCreateError(Platform::BookmarkError{QStringLiteral("No."), QString(), 1});
    EXPECT_FALSE(AddPin(MakeApp(QStringLiteral("Far.app"), QStringLiteral("org.example.far"))));
    EXPECT_EQ(LastError(),
              QStringLiteral(
                  "The application reference could not be saved. Choose an installed local copy and try again."));
}

TEST_F(CatalogPins, PinningAgainFindsTheExistingPinAndLiftsExclusions)
{
    const QString editor = MakeApp(QStringLiteral("Editor.app"), QStringLiteral("org.example.editor"),
                                   QStringLiteral("Editor"));
    // An entry made by hand from path and identifier is enough to exclude the application, and
    // pinning that bundle later finds and lifts this exclusion.
    auto excluded = std::make_shared<ApplicationEntry>();
    excluded->BundlePath = editor;
    excluded->BundleIdentifier = QStringLiteral("org.example.editor");
    SetExcluded(excluded, true);
    ASSERT_EQ(State().mExclusions.size(), 1);

    const QString id = Pin(editor);
    EXPECT_TRUE(State().mExclusions.isEmpty());
    EXPECT_TRUE(id.startsWith(QStringLiteral("pin:")));
    EXPECT_EQ(State().mPins.first()->Title, QStringLiteral("Editor"));

    const QString link = Path(QStringLiteral("Link.app"));
    ASSERT_TRUE(QFile::link(editor, link));
    SetExcluded(excluded, true);
    // Read after the exclusion is set, so the single step counted below belongs to AddPin: no pin
    // is added through the link, but lifting the exclusion is a change of its own.
    const qint64 revision = Revision();
    EXPECT_TRUE(AddPin(link));
    // The link leads to the bundle already pinned, so the existing pin stays with its identifier
    // and no second one appears.
    EXPECT_EQ(Ids(), QStringList{id});
    EXPECT_TRUE(State().mExclusions.isEmpty());
    EXPECT_EQ(Revision(), revision + 1);

    // Another copy elsewhere is another application.
    Pin(MakeApp(QStringLiteral("Other/Editor.app"), QStringLiteral("org.example.editor"), QStringLiteral("Editor")));
    EXPECT_EQ(State().mPins.size(), 2);
    // A pin whose recorded identity no longer matches the bundle is not it.
    State().mPins.first()->BundleIdentifier = QStringLiteral("org.example.old");
    Pin(editor);
    // The path still matches and the identifier does not, which is enough to make a new pin.
    EXPECT_EQ(State().mPins.size(), 3);
}

TEST_F(CatalogPins, RemovingAndAddingSeparators)
{
    const QString separator = AddSeparator();
    EXPECT_TRUE(separator.startsWith(QStringLiteral("separator:")));
    const qint64 revision = Revision();
    // Removing an unknown pin is no error, and it must not touch the store either, which the
    // synchronisation count shows.
    const int synchronizations = Domain().SynchronizeCount();
    RemovePin(QStringLiteral("pin:unknown"));
    EXPECT_TRUE(LastError().isEmpty());
    EXPECT_EQ(Revision(), revision);
    EXPECT_EQ(Domain().SynchronizeCount(), synchronizations);
    // Pin identifiers are matched without regard to case.
    RemovePin(separator.toUpper());
    EXPECT_TRUE(State().mPins.isEmpty());
    EXPECT_EQ(Revision(), revision + 1);
}

TEST_F(CatalogPins, RenamingAPin)
{
    const QString id = Pin(
        MakeApp(QStringLiteral("Vlc.app"), QStringLiteral("org.videolan.vlc"), QStringLiteral("VLC")));
    const QString separator = AddSeparator();
    const auto label = [&] { return State().mPins.first()->CustomLabel; };
    struct Case {
        QString given;
        QString stored;
        QString sentence;
    };
    // The cases build on each other: a refused name leaves the label of the case before it, so
    // after 257 characters the stored label is still the one of 256. Blanks and tabs at the ends
    // are cut off, and a name of nothing but blanks clears the label.
    const Case cases[] = {
        {QStringLiteral("  vlc\t"), QStringLiteral("vlc"), QString()},
        // Letter case alone is a change that is stored.
        {QStringLiteral("VLC"), QStringLiteral("VLC"), QString()},
        {QString(256, QLatin1Char('x')), QString(256, QLatin1Char('x')), QString()},
        {QString(257, QLatin1Char('x')), QString(256, QLatin1Char('x')),
         QStringLiteral("Use a single-line menu label of up to 256 characters.")},
        {QStringLiteral("two\nlines"), QString(256, QLatin1Char('x')),
         QStringLiteral("Use a single-line menu label of up to 256 characters.")},
        {QStringLiteral("   "), QString(), QString()},
    };
    for (const Case& c : cases) {
        RenamePin(id, c.given);
        EXPECT_EQ(LastError(), c.sentence);
        EXPECT_EQ(label(), c.stored);
    }
    // The table ends with an empty label, so a lower-case one is set first to make the next change
    // one of case alone.
    RenamePin(id, QStringLiteral("vlc"));
    const qint64 revision = Revision();
    RenamePin(id, QStringLiteral("VLC"));
    EXPECT_EQ(Revision(), revision + 1);
    // Reads the label from the store rather than from memory, to show that the change of case was
    // really saved.
    EXPECT_EQ(Domain()
                  .Contents(QStringLiteral("com.brenvikapps.vantrel"))
                  .value(kConfigurationKey)
                  .Entries()
                  .value(QStringLiteral("pins"))
                  .Items()
                  .first()
                  .Entries()
                  .value(QStringLiteral("label"))
                  .Text(),
              QStringLiteral("VLC"));
    RenamePin(id, QStringLiteral("VLC"));
    EXPECT_EQ(Revision(), revision + 1);
    // A separator cannot be renamed and gets the same answer as an item that is gone.
    RenamePin(separator, QStringLiteral("Name"));
    EXPECT_EQ(LastError(), QStringLiteral("This item is no longer in the saved menu."));
}

TEST_F(CatalogPins, ReorderingAndRemovingSeveral)
{
    const QString a = AddSeparator();
    const QString b = AddSeparator();
    const QString c = AddSeparator();
    const qint64 revision = Revision();
    // The current order is accepted but is no change, so the revision stays.
    EXPECT_TRUE(ReorderPins({a, b, c}));
    EXPECT_EQ(Revision(), revision);
    const QString drag = QStringLiteral("The pinned items changed during the drag. Try again with the current list.");
    // A new order must name each current pin exactly once. These are one too short, one with the
    // right length but a repeated pin, one with an unknown pin and one with an empty identifier.
    for (const QStringList& order : {QStringList{a, b}, QStringList{a, a, c}, QStringList{a, b, QStringLiteral("x")},
                                     QStringList{a, b, QString()}}) {
        EXPECT_FALSE(ReorderPins(order));
        EXPECT_EQ(LastError(), drag);
    }
    EXPECT_TRUE(ReorderPins({c, a, b}));
    EXPECT_EQ(Ids(), (QStringList{c, a, b}));
    EXPECT_EQ(Revision(), revision + 1);

    // An empty selection succeeds with nothing to do.
    EXPECT_TRUE(RemovePins({}));
    EXPECT_FALSE(RemovePins({a, a}));
    EXPECT_EQ(LastError(), QStringLiteral("The selected pinned items could not be identified. Select them again."));
    EXPECT_FALSE(RemovePins({a, QStringLiteral("pin:gone")}));
    EXPECT_EQ(LastError(), QStringLiteral("The pinned items changed. Select the current items and try again."));
    // Removal is all or nothing: the selection with the unknown pin did not remove "a" either.
    EXPECT_EQ(State().mPins.size(), 3);
    EXPECT_TRUE(RemovePins({a, c}));
    EXPECT_EQ(Ids(), QStringList{b});

    // The copy keeps its StableID, so two pins now share one identifier. An order given by
    // identifiers can no longer tell them apart, which is reported differently from a list that
    // changed during a drag.
    State().mPins.append(State().mPins.first()->Copy());
    EXPECT_FALSE(ReorderPins({b, b}));
    EXPECT_EQ(LastError(),
              QStringLiteral("The pinned item identities are ambiguous. Reopen the list before moving them."));
}

TEST_F(CatalogPins, AFailedSaveKeepsSingleEditsAndDropsListEdits)
{
    const QString a = AddSeparator();
    const QString b = AddSeparator();
    FailSaves();
    const qint64 revision = Revision();
    EXPECT_FALSE(AddPin(MakeApp(QStringLiteral("Editor.app"), QStringLiteral("org.example.editor"))));
    EXPECT_EQ(LastError(),
              QStringLiteral("The saved menu could not be synchronized. Try again before importing or saving."));
    // The two separators and the new pin: AddPin returns false, but the pin stays in memory and
    // the revision moves.
    EXPECT_EQ(State().mPins.size(), 3);
    EXPECT_EQ(Revision(), revision + 1);
    const QStringList before = Ids();
    EXPECT_FALSE(ReorderPins({before[1], before[0], before[2]}));
    EXPECT_FALSE(RemovePins({a, b}));
    // A reorder or removal that cannot be saved is undone in memory, and the revision does not
    // move for it.
    EXPECT_EQ(Ids(), before);
    EXPECT_EQ(Revision(), revision + 1);
}

TEST_F(CatalogPins, AReadOnlyMenuRefusesEveryEdit)
{
    const QString a = AddSeparator();
    // Set directly, without bad data in the store, so that the flag alone causes the refusals.
    State().mReadOnlyPrefs = true;
    const qint64 revision = Revision();
    EXPECT_FALSE(AddPin(MakeApp(QStringLiteral("Editor.app"), QStringLiteral("org.example.editor"))));
    EXPECT_EQ(LastError(), kReadOnly);
    EXPECT_TRUE(AddSeparator().isEmpty());
    RemovePin(a);
    RenamePin(a, QStringLiteral("x"));
    // This is the current order, which would otherwise succeed without a change, so the read-only
    // check has to come first.
    EXPECT_FALSE(ReorderPins({a}));
    EXPECT_FALSE(RemovePins({a}));
    EXPECT_FALSE(AddFolder(MakeFolder(QStringLiteral("Docs"))));
    EXPECT_FALSE(AddFile(MakeFile(QStringLiteral("a.txt"))));
    EXPECT_EQ(LastError(), kReadOnly);
    EXPECT_EQ(Ids(), QStringList{a});
    EXPECT_EQ(Revision(), revision);
}

} // namespace
