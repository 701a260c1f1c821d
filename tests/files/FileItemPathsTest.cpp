/*
 * Turns file items into display paths, absolute paths, icons, file manager requests and bundle
 * facts, and checks each against the simulated services of the shared fixture. A test sets up
 * files or a service, makes the call, then compares the result with what the service, the log or
 * the beep counter recorded. An empty record is how a test proves that a call stopped early. The
 * home folder is cached, so changing it takes effect only after the cache is cleared.
 */
#include "files/FileItemPaths.h"
#include "foundation/NilObjectException.h"
#include "platform/sim/SimDesktopActions.h"
#include "support/FilesFixture.h"

using namespace FileItems;

namespace {

class Paths : public TestSupport::FilesFixture {};

TEST_F(Paths, HomeIsShortenedOnlyForItsOwnTree)
{
    const QString home = Path(QStringLiteral("home"));
    // Joined without a slash, this makes the folder "homesick", which shares its first four
    // letters with "home".
    QDir().mkpath(home + QStringLiteral("sick"));
    QDir().mkpath(Path(QStringLiteral("HOME")));
    EXPECT_EQ(ItemPath(QFileInfo(home), true), QStringLiteral("~/"));
    EXPECT_EQ(ItemPath(QFileInfo(home + QStringLiteral("/notes.txt")), true), QStringLiteral("~/notes.txt"));
    EXPECT_EQ(ItemPath(QFileInfo(home + QStringLiteral("/a/b")), true), QStringLiteral("~/a/b"));
    // A sibling that merely begins with the home path, and a folder that
    // differs only in case, are other folders.
    EXPECT_EQ(ItemPath(QFileInfo(home + QStringLiteral("sick/x")), true), home + QStringLiteral("sick/x"));
    EXPECT_EQ(ItemPath(QFileInfo(Path(QStringLiteral("HOME/x"))), true), Path(QStringLiteral("HOME/x")));
    EXPECT_EQ(ItemPath(QFileInfo(home + QStringLiteral("/notes.txt")), false), home + QStringLiteral("/notes.txt"));
    // An item without a path counts as nil and throws, even when no shortening is asked for.
    EXPECT_THROW(ItemPath(QFileInfo(), false), NilObjectException);

    // With the home moved elsewhere, the same file is no longer inside it and comes back in full.
    // Without clearing the cache the old home could still answer.
    Facts->SetHomeFolder(Path(QStringLiteral("nowhere")));
    HomeFolder::ClearHomeFolderCache();
    EXPECT_EQ(ItemPath(QFileInfo(home + QStringLiteral("/notes.txt")), true), home + QStringLiteral("/notes.txt"));
}

TEST_F(Paths, TildeExpandsToTheHomeFolder)
{
    const QString home = Path(QStringLiteral("home"));
    EXPECT_EQ(UNIXPathToAbsolute(QStringLiteral("~")), home);
    EXPECT_EQ(UNIXPathToAbsolute(QStringLiteral("~/Documents")), home + QStringLiteral("/Documents"));
    // Only a tilde at the very start counts; one later in the path is an ordinary character.
    EXPECT_EQ(UNIXPathToAbsolute(QStringLiteral("/tmp/~x")), QStringLiteral("/tmp/~x"));
    EXPECT_EQ(UNIXPathToAbsolute(QString()), QString());
    // "~bob" would be another user's folder, not the home folder with "bob" added.
    EXPECT_EQ(UNIXPathToAbsolute(QStringLiteral("~bob/x")), QStringLiteral("~bob/x"));

    EXPECT_EQ(UNIXPathToFolderItem(QStringLiteral("~/a.txt")).filePath(), home + QStringLiteral("/a.txt"));
    // A relative path gives an item with no path, instead of one based on the working directory.
    EXPECT_TRUE(UNIXPathToFolderItem(QStringLiteral("relative/path")).filePath().isEmpty());
}

TEST_F(Paths, IconsOnlyForExistingItems)
{
    EXPECT_TRUE(Icon(QFileInfo(Path(QStringLiteral("missing"))), 32).isNull());
    // The null image alone would not show this: a missing item is turned away before the icon
    // service is asked.
    EXPECT_TRUE(Icons->IconRequests().isEmpty());
    const QImage icon = Icon(QFileInfo(Path(QStringLiteral("home"))), 32);
    EXPECT_EQ(icon.size(), QSize(32, 32));
    Icons->SetHasIcons(false);
    EXPECT_TRUE(Icon(QFileInfo(Path(QStringLiteral("home"))), 32).isNull());
    EXPECT_THROW(Icon(QFileInfo(), 32), NilObjectException);
}

TEST_F(Paths, RevealShowsExistingItemsOnly)
{
    auto& desktop = TestSupport::FreshSim<Platform::DesktopActions, Platform::Sim::SimDesktopActions>();
    RevealInFileManager(QFileInfo());
    RevealInFileManager(QFileInfo(Path(QStringLiteral("deleted.txt"))));
    EXPECT_TRUE(Reveal->Revealed().isEmpty());
    EXPECT_TRUE(LogLines().isEmpty());
    // One beep for the nil item and one for the deleted file, with nothing logged for either.
    EXPECT_EQ(desktop.Beeps(), 2);

    const QString file = WriteFile(QStringLiteral("home/shown.txt"), "x");
    RevealInFileManager(QFileInfo(file));
    EXPECT_EQ(Reveal->Revealed(), QStringList{file});

    Reveal->SetRefusal(QStringLiteral("The file manager could not show it."));
    RevealInFileManager(QFileInfo(file));
    EXPECT_EQ(LogLines(), QStringList{QStringLiteral("The file manager could not show it.")});
    // The count goes from 2 to 3 for the refusal alone, so the successful reveal before it was
    // silent.
    EXPECT_EQ(desktop.Beeps(), 3);
}

TEST_F(Paths, BundleAnswersForAnyItem)
{
    Platform::BundleInfo info;
    info.IsBundle = true;
    info.IsAgent = true;
    Bundles->SetBundleInfo(Path(QStringLiteral("Vantrel.app")), info);
    EXPECT_TRUE(Bundle(QFileInfo(Path(QStringLiteral("Vantrel.app")))).IsAgent);
    // Unlike ItemPath and Icon, a nil item does not throw here; it gets an answer that says it is
    // no bundle.
    EXPECT_FALSE(Bundle(QFileInfo()).IsBundle);
}

} // namespace
