/*
 * Follows saved file references from a file to XML and back to a file. A reference carries a
 * bookmark and several path forms of the same file; the bookmark decides when there is one, and
 * the paths are tried only without it. The found file is cached, and access opened through the
 * bookmark is held until the reference is released or destroyed. The simulated bookmark service
 * counts creations, resolutions and open accesses, which lets the tests tell a cached answer from
 * a new lookup.
 */
#include "files/FileReference.h"
#include "files/XMLData.h"
#include "platform/linux/InodeFileBookmarks.h"
#include "support/FilesFixture.h"

#include <QUrl>

namespace {

class SmartFolderItem : public TestSupport::FilesFixture {};

TEST_F(SmartFolderItem, XMLRoundTrip)
{
    // The space, ampersand and percent sign need care both in XML and in percent-encoding, so a
    // missed or doubled encoding step would change the name.
    const QString file = WriteFile(QStringLiteral("home/My Report & 100%.txt"), "report");
    const FileReference::Ptr original = FileReference::Create(QFileInfo(file));
    ASSERT_TRUE(original);
    EXPECT_FALSE(original->LocateBookmarkData.isEmpty());
    const QString xml = original->GetXML();

    const XMLData view = XMLData::CreateFromString(xml);
    ASSERT_TRUE(view.Exists());
    EXPECT_EQ(view.GetElementName(), QStringLiteral("root"));
    QStringList names;
    const XMLNode root = view.GetNode(QString());
    for (int i = 0; i < root.ChildCount(); ++i) {
        names.append(root.Child(i).Name());
    }
    // The elements are written in this fixed order, although reading does not depend on it.
    EXPECT_EQ(names, (QStringList{QStringLiteral("rel_data"), QStringLiteral("url_path"), QStringLiteral("shell_path"),
                                  QStringLiteral("path"), QStringLiteral("backup_file_name"),
                                  QStringLiteral("mac_bookmark_data")}));

    const FileReference::Ptr copy = FileReference::Create(xml);
    ASSERT_TRUE(copy);
    EXPECT_EQ(copy->GetFile().filePath(), file);
    EXPECT_TRUE(copy->GetFileExists());
    EXPECT_EQ(copy->LocateBookmarkData, original->LocateBookmarkData);
    EXPECT_EQ(copy->LocatePath, file);
    EXPECT_EQ(copy->LocateShellPath, original->LocateShellPath);
    EXPECT_EQ(copy->LocateURLPath, original->LocateURLPath);
    EXPECT_EQ(copy->LocateRelativeData, original->LocateRelativeData);
    EXPECT_EQ(copy->BackupFileName, QStringLiteral("My Report & 100%.txt"));
    EXPECT_EQ(copy->GetFileDisplayName(), QStringLiteral("My Report & 100%.txt"));
    EXPECT_EQ(copy->GetFileKind(), QStringLiteral("Document"));
    // Writing the copy again gives the same text, so loading an unmoved file neither renews the
    // bookmark nor alters a path.
    EXPECT_EQ(copy->GetXML(), xml);
}

TEST_F(SmartFolderItem, AMovedFileIsFoundAndItsBookmarkRenewed)
{
    const QString file = WriteFile(QStringLiteral("home/before.txt"), "x");
    const FileReference::Ptr original = FileReference::Create(QFileInfo(file));
    const QString xml = original->GetXML();
    // The XML was taken before the move, so its paths name the old place and only the bookmark
    // leads to the new one.
    ASSERT_TRUE(Bookmarks->MoveItem(file, Path(QStringLiteral("home/after.txt"))));

    const FileReference::Ptr reference = FileReference::Create(xml);
    ASSERT_TRUE(reference);
    EXPECT_EQ(reference->GetFile().filePath(), Path(QStringLiteral("home/after.txt")));
    // Finding the file elsewhere updates the stored path and name too, not just the cached file.
    EXPECT_EQ(reference->LocatePath, Path(QStringLiteral("home/after.txt")));
    EXPECT_EQ(reference->BackupFileName, QStringLiteral("after.txt"));
    EXPECT_NE(reference->LocateBookmarkData, original->LocateBookmarkData);
    EXPECT_EQ(Bookmarks->CreateCount(), 2); // the first, and its renewal
}

TEST_F(SmartFolderItem, ADeletedFileResolvesToNothing)
{
    const QString file = WriteFile(QStringLiteral("home/gone.txt"), "x");
    const QString xml = FileReference::Create(QFileInfo(file))->GetXML();
    QFile::remove(file);

    const FileReference::Ptr reference = FileReference::Create(xml);
    ASSERT_TRUE(reference);
    EXPECT_TRUE(reference->GetFile().filePath().isEmpty());
    EXPECT_FALSE(reference->GetFileExists());
    // The name comes from the stored backup name, since there is no file left to ask.
    EXPECT_EQ(reference->GetFileDisplayName(), QStringLiteral("gone.txt"));
    EXPECT_EQ(reference->GetFileKind(), QStringLiteral("unknown"));
    const QImage fallback(4, 4, QImage::Format_ARGB32);
    // The fallback comes back at its own size of 4 by 4, although 32 was asked for.
    EXPECT_EQ(reference->GetFileIcon(32, fallback).size(), QSize(4, 4));
    EXPECT_TRUE(
        LogLines().contains(QStringLiteral("A saved file reference could not be followed: The file doesn't exist.; "
                                           "The item was deleted.; 4")));
    // The stored descriptions are kept for a later try.
    EXPECT_EQ(XMLData::CreateFromString(reference->GetXML()).GetURLDecodedString(QStringLiteral("path"), {}, false),
              file);
}

TEST_F(SmartFolderItem, AFailedBookmarkIsNotBypassedByThePaths)
{
    const QString file = WriteFile(QStringLiteral("home/kept.txt"), "x");
    const QString xml = FileReference::Create(QFileInfo(file))->GetXML();
    // The file is still at its stored path, so falling back to the paths would find it. The
    // expected false shows that a failed bookmark ends the search.
    Bookmarks->SetResolvesToNothing(true);
    const FileReference::Ptr reference = FileReference::Create(xml);
    EXPECT_FALSE(reference->GetFileExists());
    EXPECT_TRUE(
        LogLines().contains(QStringLiteral("A saved file reference could not be followed: it holds no location.")));
}

TEST_F(SmartFolderItem, WithoutABookmarkThePathsAreWalked)
{
    // Set before the reference is made, so that it gets paths but no bookmark.
    Bookmarks->SetCreateError(Platform::BookmarkError{QStringLiteral("No sandbox."), QStringLiteral("Refused."), 1});
    const QString file = WriteFile(QStringLiteral("home/plain.txt"), "x");
    const FileReference::Ptr reference = FileReference::Create(QFileInfo(file));
    ASSERT_TRUE(reference);
    EXPECT_TRUE(reference->LocateBookmarkData.isEmpty());
    EXPECT_EQ(LogLines().first(), QStringLiteral("A file reference could not be made: No sandbox.; Refused."));
    // The failure is logged, but the reference stays usable through its paths.
    EXPECT_TRUE(reference->GetFileExists());

    // Deleted: the cache is left and the missing path does not replace it.
    QFile::remove(file);
    // The cached file is checked against the disk again; having been found once is not enough.
    EXPECT_FALSE(reference->GetFileExists());
    EXPECT_EQ(reference->GetFileDisplayName(), QStringLiteral("plain.txt"));
    // Put back at the same place: found again through the stored path.
    WriteFile(QStringLiteral("home/plain.txt"), "again");
    EXPECT_TRUE(reference->GetFileExists());
}

TEST_F(SmartFolderItem, PlainTextsAndOddXML)
{
    // Empty text and a nil item give a null pointer, not an empty reference, so callers have to
    // test the result.
    EXPECT_FALSE(FileReference::Create(QString()));
    EXPECT_FALSE(FileReference::Create(QFileInfo()));

    const QString file = WriteFile(QStringLiteral("home/plain form.txt"), "x");
    // Text that is a plain path is accepted in place of XML. The path forms are filled in from the
    // existing file, but no bookmark is made.
    const FileReference::Ptr plain = FileReference::Create(file);
    ASSERT_TRUE(plain);
    EXPECT_TRUE(plain->LocateBookmarkData.isEmpty());
    EXPECT_EQ(plain->LocatePath, file);
    // The shell form puts a backslash before the space; the literal doubles it only because of C++
    // escaping.
    EXPECT_EQ(plain->LocateShellPath, Path(QStringLiteral("home/plain\\ form.txt")));
    EXPECT_TRUE(plain->LocateURLPath.startsWith(QStringLiteral("file:///")));
    EXPECT_EQ(plain->GetFile().filePath(), file);

    // A plain path to nothing still gives a reference, but none of its path forms is filled in.
    const FileReference::Ptr nowhere = FileReference::Create(Path(QStringLiteral("nothing/here.txt")));
    ASSERT_TRUE(nowhere);
    EXPECT_TRUE(nowhere->LocatePath.isEmpty());
    EXPECT_TRUE(nowhere->LocateURLPath.isEmpty());
    EXPECT_TRUE(nowhere->LocateShellPath.isEmpty());
    EXPECT_TRUE(nowhere->LocateRelativeData.isEmpty());

    // XML without a known element is accepted as well and leads to an empty reference.
    const FileReference::Ptr empty = FileReference::Create(QStringLiteral("<other><unrelated/></other>"));
    ASSERT_TRUE(empty);
    EXPECT_TRUE(empty->GetFile().filePath().isEmpty());
    EXPECT_EQ(empty->GetFileDisplayName(), QStringLiteral("unknown"));
    const XMLData written = XMLData::CreateFromString(empty->GetXML());
    // All six elements are written even when they are empty, so path exists here but holds no
    // text.
    EXPECT_EQ(written.GetNode(QString()).ChildCount(), 6);
    EXPECT_FALSE(written.HasValue(QStringLiteral("path/text()")));

    // Order and the root's name do not matter.
    const QString reordered = QStringLiteral("<anything><path>") + QString::fromLatin1(QUrl::toPercentEncoding(file))
                              + QStringLiteral("</path><backup_file_name>x</backup_file_name></anything>");
    EXPECT_EQ(FileReference::Create(reordered)->GetFile().filePath(), file);
}

TEST_F(SmartFolderItem, AccessIsHeldWhileTheReferenceLives)
{
    const QString file = WriteFile(QStringLiteral("home/held.txt"), "x");
    const QString xml = FileReference::Create(QFileInfo(file))->GetXML();
    EXPECT_EQ(Bookmarks->OpenAccessCount(), 0); // released with the reference

    FileReference::Ptr reference = FileReference::Create(xml);
    EXPECT_EQ(Bookmarks->OpenAccessCount(), 1);
    // Creating the reference has already resolved the bookmark, so the count is taken here and
    // must not grow during the next two calls.
    const int resolved = Bookmarks->ResolveCount();
    EXPECT_TRUE(reference->GetFileExists());
    EXPECT_TRUE(reference->GetFileExists());
    EXPECT_EQ(Bookmarks->ResolveCount(), resolved); // answered from the cache
    EXPECT_EQ(Bookmarks->OpenAccessCount(), 1);

    {
        // The duplicate copies the bookmark but opens no access of its own. The count of 1 after
        // the block shows that destroying it does not close the original's access either.
        const FileReference::Ptr duplicate = reference->DuplicateMe();
        EXPECT_EQ(duplicate->LocateBookmarkData, reference->LocateBookmarkData);
        EXPECT_EQ(Bookmarks->OpenAccessCount(), 1);
    }
    EXPECT_EQ(Bookmarks->OpenAccessCount(), 1);

    // Releasing also drops the cached answer, which is why the later GetFileExists has to resolve
    // and open access again.
    reference->ReleaseAccess();
    EXPECT_EQ(Bookmarks->OpenAccessCount(), 0);
    // The second release must not reach the service, since an extra stop would not match any
    // start.
    const int stops = Bookmarks->StopCount();
    reference->ReleaseAccess();
    EXPECT_EQ(Bookmarks->StopCount(), stops); // nothing open, nothing stopped
    EXPECT_TRUE(reference->GetFileExists());  // resolves again and reopens
    EXPECT_EQ(Bookmarks->OpenAccessCount(), 1);
    reference.reset();
    EXPECT_EQ(Bookmarks->OpenAccessCount(), 0);
}

TEST_F(SmartFolderItem, RefusedAccessIsRetried)
{
    const QString file = WriteFile(QStringLiteral("home/refused.txt"), "x");
    const QString xml = FileReference::Create(QFileInfo(file))->GetXML();
    // Refused only after the XML was made, so the refusal meets the loading of the reference, not
    // its creation.
    Bookmarks->SetRefuseAccess(true);
    const FileReference::Ptr reference = FileReference::Create(xml);
    EXPECT_TRUE(LogLines().contains(QStringLiteral("Access to a saved file reference could not be started.")));
    const int resolved = Bookmarks->ResolveCount();
    Bookmarks->SetRefuseAccess(false);
    EXPECT_TRUE(reference->GetFileExists());
    // A refused start is not cached as a result: the next question resolves exactly once more and
    // then opens access.
    EXPECT_EQ(Bookmarks->ResolveCount(), resolved + 1);
    EXPECT_EQ(Bookmarks->OpenAccessCount(), 1);
}

// The Linux bookmark record finds a file renamed in its folder and notices a
// file replaced at its place.
TEST_F(SmartFolderItem, LinuxBookmarksFollowARename)
{
    // The returned old service is not kept, so the simulation is destroyed at this point. The
    // fixture's pointer to it is cleared next, as it would dangle.
    Platform::ServiceSlot<Platform::FileBookmarks>::Install(std::make_unique<Platform::Linux::InodeFileBookmarks>());
    Bookmarks = nullptr;
    const QString file = WriteFile(QStringLiteral("home/draft.txt"), "x");
    const QString xml = FileReference::Create(QFileInfo(file))->GetXML();
    ASSERT_TRUE(QFile::rename(file, Path(QStringLiteral("home/final.txt"))));

    const FileReference::Ptr reference = FileReference::Create(xml);
    EXPECT_EQ(reference->GetFile().filePath(), Path(QStringLiteral("home/final.txt")));
    // Following the rename renewed the record, which now holds the new name. The reference made at
    // the end starts from this renewed XML.
    const QByteArray renewed = reference->LocateBookmarkData;
    EXPECT_TRUE(renewed.contains("final.txt"));

    QFile::remove(Path(QStringLiteral("home/final.txt")));
    // With the file deleted and nothing put in its place, the record leads nowhere.
    EXPECT_FALSE(FileReference::Create(reference->GetXML())->GetFileExists());
}

} // namespace
