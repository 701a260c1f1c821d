/*
 * Checks that FolderItemExtension shortens paths only inside the home folder and gives icons only
 * for items that exist. Files are made through the shared fixture, and the simulated icon service
 * records what it was asked.
 */
#include "files/FolderItemPaths.h"
#include "foundation/NilObjectException.h"
#include "support/FilesFixture.h"

using namespace FolderItemExtension;

namespace {

class Paths : public TestSupport::FilesFixture {};

TEST_F(Paths, HomeIsShortenedOnlyForItsOwnTree)
{
    const QString home = Path(QStringLiteral("home"));
    // Makes "homesick", a sibling whose name merely continues that of the home.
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
    // A nil item throws whether or not shortening is asked for.
    EXPECT_THROW(ItemPath(QFileInfo(), false), NilObjectException);

    Facts->SetHomeFolder(Path(QStringLiteral("nowhere")));
    // The home is cached, so the new one counts only after this; the file then lies outside it and
    // keeps its full path.
    GlobalMethods::ClearHomeFolderCache();
    EXPECT_EQ(ItemPath(QFileInfo(home + QStringLiteral("/notes.txt")), true), home + QStringLiteral("/notes.txt"));
}

TEST_F(Paths, IconsOnlyForExistingItems)
{
    EXPECT_TRUE(Icon(QFileInfo(Path(QStringLiteral("missing"))), 32).isNull());
    // Shows that a missing item never reaches the icon service.
    EXPECT_TRUE(Icons->IconRequests().isEmpty());
    const QImage icon = Icon(QFileInfo(Path(QStringLiteral("home"))), 32);
    EXPECT_EQ(icon.size(), QSize(32, 32));
    // An existing folder gives a null image too when the service has no icon for it.
    Icons->SetHasIcons(false);
    EXPECT_TRUE(Icon(QFileInfo(Path(QStringLiteral("home"))), 32).isNull());
    EXPECT_THROW(Icon(QFileInfo(), 32), NilObjectException);
}

} // namespace
