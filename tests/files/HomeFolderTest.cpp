/*
 * Checks how the home folder is found and opened, both outside a sandbox and inside one, where a
 * stored bookmark or the user's choice in a panel gives access. Simulated services stand in for
 * the system, and each test reads the outcome from HomeFolder, the stored preference and the
 * services' counters. HomeFolder keeps its state between calls, so the cache is cleared before and
 * after each test. The second argument of EnsureHomeFolderScope says whether the user may be
 * asked.
 */
#include "files/HomeFolder.h"
#include "core/CorePreferences.h"
#include "core/UserMessage.h"
#include "platform/sim/SimFileBookmarks.h"
#include "platform/sim/SimFileDialogs.h"
#include "support/PreferenceFixtures.h"
#include "support/RecordedMessages.h"
#include "support/SystemFactsFixture.h"

#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

const PreferenceKeys::DataKey& kKey = PreferenceKeys::GlobalHomeBookmark;

class HomeFolderTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        auto bookmarks = std::make_unique<Platform::Sim::SimFileBookmarks>();
        // The plain pointer is taken before the move, because the slot owns the service
        // afterwards. The one it replaces is kept for TearDown.
        mBookmarks = bookmarks.get();
        mOldBookmarks = Platform::ServiceSlot<Platform::FileBookmarks>::Install(std::move(bookmarks));
        auto dialogs = std::make_unique<Platform::Sim::SimFileDialogs>();
        mDialogs = dialogs.get();
        mOldDialogs = Platform::ServiceSlot<Platform::FileDialogs>::Install(std::move(dialogs));
        mFacts.SetHomeFolder(mRoot.path());
        mFacts.SetStartupVolume(mRoot.filePath(QStringLiteral("volume")));
        CorePreferences::Load();
        // Without this, a home kept from an earlier test would answer in place of the one set
        // above.
        HomeFolder::ClearHomeFolderCache();
        TestSupport::RecordMessages([this](const QString& text) { mMessages.append(text); });
    }

    void TearDown() override
    {
        // The recorder captures this fixture, so it has to go before the fixture is destroyed.
        UserMessage::Install(nullptr);
        // Comes before the services are put back: clearing also ends open access, and that must
        // reach the simulation that opened it.
        HomeFolder::ClearHomeFolderCache();
        Platform::ServiceSlot<Platform::FileBookmarks>::Install(std::move(mOldBookmarks));
        Platform::ServiceSlot<Platform::FileDialogs>::Install(std::move(mOldDialogs));
        TestSupport::FreshSystemFacts();
    }

    QString MakeFolder(const QString& relative)
    {
        // Parent folders are made too, so "real/Documents" also leaves "real" with something to
        // show. The result is the inner folder, not the parent.
        EXPECT_TRUE(QDir(mRoot.path()).mkpath(relative));
        return QDir::cleanPath(mRoot.filePath(relative));
    }

    QByteArray BookmarkOf(const QString& path)
    {
        // Goes straight to the simulated service, so a test can store a bookmark that HomeFolder
        // did not make.
        Platform::BookmarkError error;
        return mBookmarks->Create(path, error);
    }

    // A Flatpak sandbox without access to the home: the home shows only the
    // sandbox's own ".var", so nothing usable is found without a bookmark.
    void SandboxWithoutHome()
    {
        mFacts.SetSandboxed(true);
        mFacts.SetHomeFolder(MakeFolder(QStringLiteral("box")));
        mFacts.SetSandboxHome(MakeFolder(QStringLiteral("box/.var/app/org.example.Tray")));
    }

    QTemporaryDir mRoot;
    // Each test gets fresh facts when its fixture is constructed, before SetUp fills in the home.
    Platform::Sim::SimSystemFacts& mFacts = TestSupport::FreshSystemFacts();
    TestSupport::SimPreferences mPreferences;
    // Does not own the service; it is valid only until TearDown puts the old one back.
    Platform::Sim::SimFileBookmarks* mBookmarks = nullptr;
    Platform::Sim::SimFileDialogs* mDialogs = nullptr;
    std::unique_ptr<Platform::FileBookmarks> mOldBookmarks;
    std::unique_ptr<Platform::FileDialogs> mOldDialogs;
    QStringList mMessages;
};

TEST_F(HomeFolderTest, OutsideASandboxTheHomeIsUsedAsItIsWithoutBookmarkOrPanel)
{
    // These bytes are no bookmark. They must come through unread and unchanged, as a home outside
    // a sandbox needs no bookmark.
    CorePreferences::SetPrefsBinaryValue(kKey, QByteArray("left alone"));
    int bookmarkReads = 0;
    // Counts reads of the home bookmark, adding 1 when the key matches, and passes the stored
    // value on unchanged.
    mPreferences.Domain().SetReadFilter([&](const QString&, const QString& key, const Platform::PlistValue& stored) {
        bookmarkReads += key == kKey.Name;
        return stored;
    });

    EXPECT_TRUE(HomeFolder::EnsureHomeFolderScope(nullptr, true));
    EXPECT_EQ(HomeFolder::xHomeStatic().filePath(), mRoot.path());
    EXPECT_EQ(bookmarkReads, 0);
    EXPECT_TRUE(mDialogs->OpenRequests().isEmpty());
    EXPECT_EQ(mBookmarks->ResolveCount() + mBookmarks->StartCount(), 0);
    // This reports access opened through a bookmark, not whether the home can be used, so it stays
    // false here.
    EXPECT_FALSE(HomeFolder::xHomeWasAccessed());
    // The filter refers to a local counter, so it is removed before the test ends, and before the
    // read below, which would be counted.
    mPreferences.Domain().SetReadFilter({});
    EXPECT_EQ(CorePreferences::GetPrefsBinaryValue(kKey), "left alone");
}

TEST_F(HomeFolderTest, OutsideASandboxAMissingHomeIsFalseAndNeverAsks)
{
    mFacts.SetHomeFolder(mRoot.filePath(QStringLiteral("gone")));
    // Asking is allowed by the second argument, yet a missing home outside a sandbox gives neither
    // a panel nor a message.
    EXPECT_FALSE(HomeFolder::EnsureHomeFolderScope(nullptr, true));
    EXPECT_TRUE(mDialogs->OpenRequests().isEmpty());
    EXPECT_TRUE(mMessages.isEmpty());
}

TEST_F(HomeFolderTest, TheRealHomeIsKeptAfterTheFirstCall)
{
    EXPECT_EQ(HomeFolder::UserHomeActual().filePath(), mRoot.path());
    // A changed system fact is not noticed until the cache is cleared.
    mFacts.SetHomeFolder(mRoot.filePath(QStringLiteral("elsewhere")));
    EXPECT_EQ(HomeFolder::UserHomeActual().filePath(), mRoot.path());
    HomeFolder::ClearHomeFolderCache();
    EXPECT_EQ(HomeFolder::UserHomeActual().filePath(), mRoot.filePath(QStringLiteral("elsewhere")));
}

TEST_F(HomeFolderTest, InASandboxTheRealHomeHoldsTheSandboxHome)
{
    mFacts.SetSandboxed(true);
    mFacts.SetHomeFolder(MakeFolder(QStringLiteral("process")));
    // The real home is the part before "/.var/app/", here "home/a". The process home is set to
    // another folder, so the two cannot be confused.
    mFacts.SetSandboxHome(MakeFolder(QStringLiteral("home/a/.var/app/org.example.Tray")));
    const QString home = QDir::cleanPath(mRoot.filePath(QStringLiteral("home/a")));
    EXPECT_EQ(HomeFolder::UserHomeActual().filePath(), home);

    // Kept: the disk is not looked at again.
    ASSERT_TRUE(QDir(home).removeRecursively());
    EXPECT_EQ(HomeFolder::UserHomeActual().filePath(), home);
}

TEST_F(HomeFolderTest, InASandboxWithoutItsOwnHomeTheProcessHomeStandsIn)
{
    mFacts.SetSandboxed(true);
    const QString process = MakeFolder(QStringLiteral("process"));
    mFacts.SetHomeFolder(process);
    // None of these reveals a real home: the first is empty, the second has "data" in place of
    // ".var", and the third has "apps" where "app" is needed.
    for (const QString& own : {QString(), mRoot.filePath(QStringLiteral("process/data/app/x.y")),
                               mRoot.filePath(QStringLiteral("process/.var/apps/x.y"))}) {
        // Needed in each round, or the first answer would be returned for the other two as well.
        HomeFolder::ClearHomeFolderCache();
        mFacts.SetSandboxHome(own);
        EXPECT_EQ(HomeFolder::UserHomeActual().filePath(), process) << own.toStdString();
    }
}

TEST_F(HomeFolderTest, InASandboxAStoredBookmarkGivesAccess)
{
    SandboxWithoutHome();
    // The Documents folder makes "real" usable; a home that is empty or shows only ".var" is
    // refused.
    const QString home = MakeFolder(QStringLiteral("real/Documents"));
    const QString realHome = QDir::cleanPath(mRoot.filePath(QStringLiteral("real")));
    const QByteArray bookmark = BookmarkOf(realHome);
    CorePreferences::SetPrefsBinaryValue(kKey, bookmark);

    // No panel is allowed, so the stored bookmark is the only way to reach the home.
    EXPECT_TRUE(HomeFolder::EnsureHomeFolderScope(nullptr, false));
    EXPECT_EQ(HomeFolder::xHomeStatic().filePath(), realHome);
    EXPECT_EQ(HomeFolder::xHomeURL(), realHome);
    EXPECT_TRUE(HomeFolder::xHomeWasAccessed());
    EXPECT_EQ(mBookmarks->OpenAccessCount(), 1);
    // A bookmark that is still current is left as stored, not written again.
    EXPECT_EQ(CorePreferences::GetPrefsBinaryValue(kKey), bookmark);

    HomeFolder::EndHomeFolderAccess();
    EXPECT_FALSE(HomeFolder::xHomeWasAccessed());
    // Ending access closes the bookmark but keeps the known location.
    EXPECT_EQ(HomeFolder::xHomeURL(), realHome);
    EXPECT_EQ(mBookmarks->OpenAccessCount(), 0);
}

TEST_F(HomeFolderTest, AStaleBookmarkIsReplacedByAFreshOne)
{
    SandboxWithoutHome();
    MakeFolder(QStringLiteral("real/Documents"));
    const QByteArray bookmark = BookmarkOf(mRoot.filePath(QStringLiteral("real")));
    CorePreferences::SetPrefsBinaryValue(kKey, bookmark);
    // The bookmark still resolves but is reported as out of date, so access succeeds and a new
    // bookmark takes its place.
    mBookmarks->SetAlwaysStale(true);

    EXPECT_TRUE(HomeFolder::EnsureHomeFolderScope(nullptr, false));
    const QByteArray stored = CorePreferences::GetPrefsBinaryValue(kKey);
    EXPECT_FALSE(stored.isEmpty());
    EXPECT_NE(stored, bookmark);
}

TEST_F(HomeFolderTest, ABookmarkThatLeadsNowhereUsableIsRemoved)
{
    SandboxWithoutHome();
    const QString gone = MakeFolder(QStringLiteral("gone"));
    // The bookmark has to be made while the folder exists; only then is the folder deleted.
    CorePreferences::SetPrefsBinaryValue(kKey, BookmarkOf(gone));
    ASSERT_TRUE(QDir(gone).removeRecursively());
    EXPECT_FALSE(HomeFolder::EnsureHomeFolderScope(nullptr, false));
    EXPECT_TRUE(CorePreferences::GetPrefsBinaryValue(kKey).isEmpty());

    // Resolves, but to a folder that shows nothing: removed too, access ended.
    const QString bare = MakeFolder(QStringLiteral("bare"));
    CorePreferences::SetPrefsBinaryValue(kKey, BookmarkOf(bare));
    EXPECT_FALSE(HomeFolder::EnsureHomeFolderScope(nullptr, false));
    // Removing the bookmark means the next start does not try the same useless folder again.
    EXPECT_TRUE(CorePreferences::GetPrefsBinaryValue(kKey).isEmpty());
    EXPECT_TRUE(mDialogs->OpenRequests().isEmpty());
}

TEST_F(HomeFolderTest, AskingAcceptsOnlyTheRealHome)
{
    SandboxWithoutHome();
    // The real home shows only the sandbox's ".var", so it is not usable as it is.
    const QString realHome = QDir::cleanPath(mRoot.filePath(QStringLiteral("box")));

    // Cancelled: false, nothing stored.
    EXPECT_FALSE(HomeFolder::EnsureHomeFolderScope(nullptr, true));
    // No answer was queued, so the panel counts as cancelled.
    ASSERT_EQ(mDialogs->OpenRequests().size(), 1);
    const Platform::OpenPanelRequest request = mDialogs->OpenRequests().first();
    EXPECT_EQ(request.Title, "Allow Access to Your Home Folder");
    EXPECT_EQ(request.Message, "Select your home folder to allow scanning and cleaning.");
    EXPECT_EQ(request.ButtonCaption, "Grant Access");
    EXPECT_TRUE(request.ChooseFolders);
    EXPECT_FALSE(request.ChooseFiles);
    EXPECT_TRUE(CorePreferences::GetPrefsBinaryValue(kKey).isEmpty());

    // Another folder: told so, nothing stored.
    mDialogs->QueueOpenAnswer({MakeFolder(QStringLiteral("other/Documents"))});
    // The chosen folder has usable content but is not the known home, so it is refused for its
    // place, not for what it holds.
    EXPECT_FALSE(HomeFolder::EnsureHomeFolderScope(nullptr, true));
    EXPECT_EQ(mMessages, QStringList({"Please select your home folder."}));
    EXPECT_TRUE(CorePreferences::GetPrefsBinaryValue(kKey).isEmpty());

    // The real home is stored and opened, but still shows only ".var".
    mDialogs->QueueOpenAnswer({realHome + QLatin1Char('/')});
    // The answer ends in a slash and must still match the home. Access is opened, but the result
    // is false because the folder shows nothing usable.
    EXPECT_FALSE(HomeFolder::EnsureHomeFolderScope(nullptr, true));
    EXPECT_FALSE(CorePreferences::GetPrefsBinaryValue(kKey).isEmpty());
    // Still only the earlier message: this last failure is not reported to the user.
    EXPECT_EQ(mMessages.size(), 1);
}

TEST_F(HomeFolderTest, AskingWithoutAKnownHomeAcceptsTheChosenFolder)
{
    SandboxWithoutHome();
    // With both homes empty there is nothing to compare the choice with, so any usable folder can
    // be accepted.
    mFacts.SetHomeFolder(QString());
    mFacts.SetSandboxHome(QString());
    MakeFolder(QStringLiteral("chosen/Documents"));
    const QString chosen = QDir::cleanPath(mRoot.filePath(QStringLiteral("chosen")));

    // A bookmark that cannot be made: told so, nothing stored.
    mBookmarks->SetCreateError(Platform::BookmarkError{QStringLiteral("denied"), QStringLiteral("no"), 1});
    mDialogs->QueueOpenAnswer({chosen});
    EXPECT_FALSE(HomeFolder::EnsureHomeFolderScope(nullptr, true));
    EXPECT_EQ(mMessages, QStringList({"Failed to keep access to your home folder."}));
    EXPECT_TRUE(CorePreferences::GetPrefsBinaryValue(kKey).isEmpty());

    // Lifts the error and queues the same folder again, as the first answer was used up by the
    // failed attempt.
    mBookmarks->SetCreateError(std::nullopt);
    mDialogs->QueueOpenAnswer({chosen});
    EXPECT_TRUE(HomeFolder::EnsureHomeFolderScope(nullptr, true));
    EXPECT_FALSE(CorePreferences::GetPrefsBinaryValue(kKey).isEmpty());
    EXPECT_EQ(HomeFolder::xHomeStatic().filePath(), chosen);
    EXPECT_TRUE(HomeFolder::xHomeWasAccessed());
    EXPECT_EQ(mBookmarks->OpenAccessCount(), 1);

    // The next launch finds it through the stored bookmark.
    HomeFolder::ClearHomeFolderCache();
    // Clearing the cache also closes the open access, so the next call starts as a new launch
    // would.
    EXPECT_EQ(mBookmarks->OpenAccessCount(), 0);
    // Asking is not allowed now, so only the bookmark stored by the previous call can lead to the
    // chosen folder.
    EXPECT_TRUE(HomeFolder::EnsureHomeFolderScope(nullptr, false));
    EXPECT_EQ(HomeFolder::xHomeStatic().filePath(), chosen);
}

} // namespace
