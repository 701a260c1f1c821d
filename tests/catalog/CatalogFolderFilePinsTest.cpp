/*
 * Checks pins of folders and files, from choosing an item to acting on its menu row. AddFolder and
 * AddFile store a pin with a bookmark; the snapshot functions turn a pin into a row; the action
 * functions take such a row later, when the stored pin may have changed or gone.
 * ResolvePinnedFolder updates the entry it is given, and AcceptFolderResolution carries such a
 * result back into the catalog if the stored pin still matches. Several tests therefore work on
 * copies, to keep an older state beside the stored one.
 */
#include "support/CatalogFixture.h"

#include <QPixmap>

namespace {

using namespace ApplicationCatalog;

// These messages are expected in more than one place and are compared word for word.
const QString kChooseFolder = QStringLiteral("Choose a folder rather than an application, document or package.");
const QString kFileUnavailable = QStringLiteral("This file is unavailable. Reconnect its drive or choose it again.");
const QString kFileChanged = QStringLiteral(
    "This saved file reference changed. Open Vantrel again and select its current item.");

class CatalogItemPins : public TestSupport::CatalogFixture {
protected:
    void SetUp() override
    {
        TestSupport::CatalogFixture::SetUp();
        Load();
    }
    // Returns the stored entry itself, not a copy, so writing through it changes the catalog's own
    // pin. It needs at least one pin.
    ApplicationEntryRef Last() { return State().mPins.last(); }
};

TEST_F(CatalogItemPins, AddingFolders)
{
    const QString docs = MakeFolder(QStringLiteral("Docs"));
    ASSERT_TRUE(AddFolder(docs));
    const ApplicationEntryRef pin = Last();
    EXPECT_TRUE(pin->StableID.startsWith(QStringLiteral("folder:")));
    EXPECT_TRUE(pin->IsFolder && pin->IsPinned);
    EXPECT_EQ(pin->Title, QStringLiteral("Docs"));
    EXPECT_FALSE(pin->Bookmark.isEmpty());

    const qint64 revision = Revision();
    // The trailing slash is normalized away, so this is the same folder: no second pin appears,
    // but the request succeeds and still raises the revision by one.
    EXPECT_TRUE(AddFolder(docs + QStringLiteral("/")));
    EXPECT_EQ(State().mPins.size(), 1);
    EXPECT_EQ(Revision(), revision + 1);

    // An application, a document and a path with nothing there are refused with the same message.
    for (const QString& refused : {MakeApp(QStringLiteral("Editor.app"), QStringLiteral("org.example.editor")),
                                   MakeFile(QStringLiteral("notes.txt")), Path(QStringLiteral("Nothing"))}) {
        EXPECT_FALSE(AddFolder(refused));
        EXPECT_EQ(LastError(), kChooseFolder);
    }
    // A package is a folder on disk, but it is treated as a single item and not accepted as a
    // folder pin.
    const QString package = MakeFolder(QStringLiteral("Album.photos"));
    Bundles->SetPackage(package);
    EXPECT_FALSE(AddFolder(package));
}

TEST_F(CatalogItemPins, ResolvingAFolderPin)
{
    const QString docs = MakeFolder(QStringLiteral("Docs"));
    ASSERT_TRUE(AddFolder(docs));
    // Resolving writes to the entry it is given, so a copy is used and the stored pin keeps its
    // first path and bookmark for the later steps.
    const ApplicationEntryRef pin = Last()->Copy();
    const QString bookmark = pin->Bookmark;

    // Neither stale nor moved: untouched to the byte.
    EXPECT_EQ(ResolvePinnedFolder(pin), docs);
    EXPECT_EQ(pin->Bookmark, bookmark);
    // Moved: found at its new place with a new reference.
    const QString moved = Path(QStringLiteral("Papers"));
    ASSERT_TRUE(Bookmarks->MoveItem(docs, moved));
    EXPECT_EQ(ResolvePinnedFolder(pin), moved);
    EXPECT_EQ(pin->BundlePath, moved);
    EXPECT_EQ(pin->Title, QStringLiteral("Papers"));
    EXPECT_NE(pin->Bookmark, bookmark);

    // A bookmark that no longer resolves: unavailable, though a folder is
    // back at the stored path.
    const ApplicationEntryRef stored = Last()->Copy();
    // The new folder has the stored path but is not the one the bookmark was made for, and that
    // one is removed next. Falling back to the path would silently open a different folder.
    MakeFolder(QStringLiteral("Docs"));
    ASSERT_TRUE(QDir(moved).removeRecursively());
    EXPECT_TRUE(ResolvePinnedFolder(stored).isEmpty());
    // Without a bookmark the absolute path serves, and a reference is made.
    stored->Bookmark.clear();
    EXPECT_EQ(ResolvePinnedFolder(stored), docs);
    EXPECT_FALSE(stored->Bookmark.isEmpty());
    stored->Bookmark.clear();
    // With no bookmark to go by, a relative path is refused, as it would depend on the working
    // directory.
    stored->BundlePath = QStringLiteral("Docs");
    EXPECT_TRUE(ResolvePinnedFolder(stored).isEmpty());
    // A link to a folder is not the folder.
    const QString link = Path(QStringLiteral("DocsLink"));
    ASSERT_TRUE(QFile::link(docs, link));
    stored->BundlePath = link;
    EXPECT_TRUE(ResolvePinnedFolder(stored).isEmpty());
}

TEST_F(CatalogItemPins, WorkFromAnOlderMenuIsCheckedAgainstTheStoredPin)
{
    ASSERT_TRUE(AddFolder(MakeFolder(QStringLiteral("Docs"))));
    // Plays the part of a row from a menu opened earlier, which does not follow later changes of
    // the pin.
    const ApplicationEntryRef menuEntry = Last()->Copy();
    EXPECT_TRUE(IsFolderPinCurrent(menuEntry->StableID));
    // Identities are compared exactly, including case.
    EXPECT_FALSE(IsFolderPinCurrent(menuEntry->StableID.toUpper()));
    EXPECT_TRUE(IsFolderPinCurrentIdentity(menuEntry));

    // A resolution from a worker is taken once, and only when it changes something.
    const ApplicationEntryRef resolved = menuEntry->Copy();
    const qint64 revision = Revision();
    // The resolution equals the stored pin, so it is accepted without raising the revision.
    EXPECT_TRUE(AcceptFolderResolution(menuEntry, resolved));
    EXPECT_EQ(Revision(), revision);
    resolved->Title = QStringLiteral("Renamed");
    // Only the title differs now, which is enough for one step and for the stored pin to take the
    // new title.
    EXPECT_TRUE(AcceptFolderResolution(menuEntry, resolved));
    EXPECT_EQ(Revision(), revision + 1);
    EXPECT_EQ(Last()->Title, QStringLiteral("Renamed"));

    // The three refused entries each differ from the accepted one in a single point: an identifier
    // that a folder does not have, a path that is not absolute, and an identity in other letter
    // case.
    const ApplicationEntryRef withIdentity = resolved->Copy();
    withIdentity->BundleIdentifier = QStringLiteral("x");
    const ApplicationEntryRef relative = resolved->Copy();
    relative->BundlePath = QStringLiteral("Docs");
    const ApplicationEntryRef otherCase = resolved->Copy();
    otherCase->StableID = otherCase->StableID.toUpper();
    for (const ApplicationEntryRef& refused : {withIdentity, relative, otherCase}) {
        EXPECT_FALSE(AcceptFolderResolution(menuEntry, refused));
    }
    // Changes the stored pin behind the row's back. The same resolution that was accepted before
    // is now refused, because the row no longer describes the pin.
    Last()->Bookmark = QStringLiteral("changed");
    EXPECT_FALSE(AcceptFolderResolution(menuEntry, resolved));
    EXPECT_FALSE(IsFolderPinCurrentIdentity(menuEntry));

    // After shutdown no pin counts as current, so late work finds nothing to apply to.
    Shutdown();
    EXPECT_FALSE(IsFolderPinCurrent(menuEntry->StableID));
}

TEST_F(CatalogItemPins, FolderActions)
{
    const QString docs = MakeFolder(QStringLiteral("Docs"));
    ASSERT_TRUE(AddFolder(docs));
    const ApplicationEntryRef row = FolderSnapshotRow(Last());
    // Action names are matched without regard to case.
    PerformFolderAction(QStringLiteral("OPEN"), row);
    EXPECT_TRUE(LastError().isEmpty());
    EXPECT_EQ(Opener->Opened(), QList<QUrl>{QUrl::fromLocalFile(docs)});
    PerformFolderAction(QStringLiteral("reveal"), row);
    EXPECT_EQ(Reveal->Revealed(), QStringList{docs});
    Reveal->SetRefusal(QStringLiteral("no"));
    PerformFolderAction(QStringLiteral("reveal"), row);
    EXPECT_EQ(LastError(), QStringLiteral("The folder could not be shown in the file manager."));
    PerformFolderAction(QStringLiteral("hide"), row);
    EXPECT_EQ(LastError(), QStringLiteral("This application action is unavailable for a folder."));
    PerformFolderAction(QStringLiteral("unpin"), row);
    EXPECT_TRUE(State().mPins.isEmpty());
    // The pin is already gone, and removing it again is no error; the message left by the refused
    // hide action has been cleared as well.
    PerformFolderAction(QStringLiteral("unpin"), row);
    EXPECT_TRUE(LastError().isEmpty());
    ASSERT_TRUE(QDir(docs).removeRecursively());
    // The row outlives its pin. The failure reported here is that of the missing folder.
    PerformFolderAction(QStringLiteral("open"), row);
    EXPECT_EQ(LastError(), QStringLiteral("This folder is unavailable. Reconnect its drive or choose it again."));
}

TEST_F(CatalogItemPins, AddFileSendsEachKindToItsPlace)
{
    // Each item is chosen through the same call and the new pin shows where it went: an
    // application by its identity prefix, a plain folder as a folder, and a package as a file
    // although it is a folder on disk.
    const QString app = MakeApp(QStringLiteral("Editor.APP"), QStringLiteral("org.example.editor"));
    EXPECT_TRUE(AddFile(app));
    EXPECT_TRUE(Last()->StableID.startsWith(QStringLiteral("pin:")));
    EXPECT_TRUE(AddFile(MakeFolder(QStringLiteral("Docs"))));
    EXPECT_TRUE(Last()->IsFolder);
    const QString package = MakeFolder(QStringLiteral("Album.photos"));
    Bundles->SetPackage(package);
    EXPECT_TRUE(AddFile(package));
    EXPECT_TRUE(Last()->IsFile);
    const QString notes = MakeFile(QStringLiteral("Sub/notes.txt"));
    Workspace->SetIcon(notes, QIcon(QPixmap(2, 2)));
    // Through a linked parent folder: stored in its real form.
    ASSERT_TRUE(QFile::link(Path(QStringLiteral("Sub")), Path(QStringLiteral("SubLink"))));
    EXPECT_TRUE(AddFile(Path(QStringLiteral("SubLink/notes.txt"))));
    EXPECT_EQ(Last()->BundlePath, notes);
    EXPECT_EQ(Last()->Title, QStringLiteral("notes.txt"));
    EXPECT_FALSE(Last()->Icon.isNull());
    const qsizetype count = State().mPins.size();
    // Adding the file by its real path finds the pin made through the linked parent, so the count
    // stays the same.
    EXPECT_TRUE(AddFile(notes));
    EXPECT_EQ(State().mPins.size(), count);

    const QString link = Path(QStringLiteral("notes-link.txt"));
    ASSERT_TRUE(QFile::link(notes, link));
    // A link in the parent path is resolved, but a link chosen as the item itself is refused.
    EXPECT_FALSE(AddFile(link));
    EXPECT_EQ(LastError(),
              QStringLiteral("Choose the original file, application or folder rather than a symbolic link to it."));
    // A chosen item that is gone says so, rather than failing in silence.
    EXPECT_FALSE(AddFile(Path(QStringLiteral("vanished.txt"))));
    EXPECT_EQ(LastError(), kFileUnavailable);
    EXPECT_EQ(State().mPins.size(), count);
}

TEST_F(CatalogItemPins, FileActionsCheckTheStoredPinFirst)
{
    const QString notes = MakeFile(QStringLiteral("notes.txt"));
    ASSERT_TRUE(AddFile(notes));
    const ApplicationEntryRef row = FileSnapshotRow(Last());
    PerformFileAction(QStringLiteral("Reveal"), row);
    EXPECT_EQ(Reveal->Revealed(), QStringList{notes});
    PerformFileAction(QStringLiteral("open"), row);
    EXPECT_EQ(Opener->Opened(), QList<QUrl>{QUrl::fromLocalFile(notes)});
    Opener->SetSucceeds(false);
    PerformFileAction(QStringLiteral("open"), row);
    EXPECT_EQ(LastError(), QStringLiteral("The file could not be opened with its default application."));
    PerformFileAction(QStringLiteral("hide"), row);
    EXPECT_EQ(LastError(), QStringLiteral("This application action is unavailable for a file."));

    // Removed and added again: a new identity, so the old row is refused.
    PerformFileAction(QStringLiteral("unpin"), row);
    ASSERT_TRUE(AddFile(notes));
    // Even hide, which has its own message for files, reports the changed reference here: the row
    // is checked against the stored pin before the action is looked at. Unlike with folders, a
    // second unpin is refused too.
    for (const char* action : {"unpin", "hide", "open"}) {
        PerformFileAction(QString::fromLatin1(action), row);
        EXPECT_EQ(LastError(), kFileChanged);
    }
    // A fresh row passes the identity check, so the error that follows comes from the deleted
    // file.
    const ApplicationEntryRef current = FileSnapshotRow(Last());
    QFile::remove(notes);
    PerformFileAction(QStringLiteral("open"), current);
    EXPECT_EQ(LastError(), kFileUnavailable);
}

TEST_F(CatalogItemPins, RowsOfFoldersAndFilesNeedNoFileSystem)
{
    auto pin = std::make_shared<ApplicationEntry>();
    pin->StableID = QStringLiteral("file:1");
    pin->IsFile = true;
    pin->IsPinned = true;
    // Nothing exists at this path, and the entry is not in the catalog either, so the rows can
    // draw on its fields alone.
    pin->BundlePath = QStringLiteral("/nowhere/gone.txt");
    pin->IsMissing = true;
    pin->IsRunning = true;
    pin->ProcessID = 5;
    ApplicationEntryRef row = FileSnapshotRow(pin);
    // With neither title nor label the row shows the path. The missing mark is carried over, while
    // the running state and process number are dropped.
    EXPECT_EQ(row->Title, QStringLiteral("/nowhere/gone.txt"));
    EXPECT_TRUE(row->IsMissing);
    EXPECT_FALSE(row->IsRunning);
    EXPECT_EQ(row->ProcessID, 0);
    pin->Title = QStringLiteral("gone.txt");
    pin->CustomLabel = QStringLiteral("Gone");
    // A custom label takes precedence over the title.
    EXPECT_EQ(FolderSnapshotRow(pin)->Title, QStringLiteral("Gone"));
}

} // namespace
