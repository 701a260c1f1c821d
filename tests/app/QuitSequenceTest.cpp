/*
 * Runs the quit sequence against simulated platform services and real widgets, and checks what it
 * closes, saves and releases. A test opens windows, calls PerformAlmostQuit and reads the outcome
 * from the windows' counters, the simulated preference domain and the bookmark service. The
 * fixture installs its own bookmark service for the length of a test and then puts the previous
 * one back.
 */
#include "app/QuitSequence.h"
#include "app/App.h"
#include "core/CorePreferences.h"
#include "files/HomeFolder.h"
#include "platform/ProductIdentity.h"
#include "platform/sim/SimFileBookmarks.h"
#include "platform/sim/SimSingleInstance.h"
#include "support/EventLoop.h"
#include "support/PreferenceFixtures.h"
#include "support/SystemFactsFixture.h"
#include "windows/WindowBase.h"

#include <QApplication>
#include <QDir>
#include <QPointer>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <functional>

namespace {

// A base window that refuses to close a set number of times, or while its
// changes are unsaved.
class StubbornWindow : public WindowBase {
public:
    // Refusals left to give. A request that gets as far as this counter lowers it by one, even
    // below zero, where the window agrees to close.
    int Refusals = 0;
    bool RefuseWhileModified = false;
    int Asked = 0;
    // Runs inside the close request, before the answer is decided, so a test can look at the
    // program's state at that moment.
    std::function<void()> OnAsked;

protected:
    bool CancelClosing(bool) override
    {
        ++Asked;
        if (OnAsked) {
            OnAsked();
        }
        // This refusal ends once the modified mark is taken away, and it does not use up any of
        // Refusals.
        if (RefuseWhileModified && isWindowModified()) {
            return true;
        }
        return Refusals-- > 0;
    }
};

class QuitSequenceTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        CorePreferences::Load();
        auto bookmarks = std::make_unique<Platform::Sim::SimFileBookmarks>();
        // The plain pointer is taken before ownership moves to the slot, and may be used only
        // until TearDown installs the old service again.
        mBookmarks = bookmarks.get();
        mOldBookmarks = Platform::ServiceSlot<Platform::FileBookmarks>::Install(std::move(bookmarks));
        HomeFolder::ClearHomeFolderCache();
    }

    void TearDown() override
    {
        // The flag sits on the shared application object, so a test that stops at a failed
        // assertion would otherwise pass it on to the next one.
        App::Instance()->QuitWithoutSaving = false;
        // Guarded: a window deletes the top-level widgets it owns with it.
        QList<QPointer<QWidget>> windows;
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            windows.append(widget);
        }
        for (const QPointer<QWidget>& widget : std::as_const(windows)) {
            // Deleting null does nothing, so a widget that already went with its owner is skipped.
            delete widget.data();
        }
        HomeFolder::ClearHomeFolderCache();
        Platform::ServiceSlot<Platform::FileBookmarks>::Install(std::move(mOldBookmarks));
    }

    bool Saved()
    {
        // The presence of this key is taken as the sign that preferences were saved; its value
        // does not matter.
        return mPreferences.Domain().Contents(ProductIdentity::BundleIdentifier()).contains(QStringLiteral("LastSKU"));
    }

    template <class Window>
    QPointer<Window> Open(Window* window)
    {
        window->show();
        return QPointer<Window>(window);
    }

    TestSupport::SimPreferences mPreferences;
    Platform::Sim::SimSystemFacts& mFacts = TestSupport::FreshSystemFacts();
    Platform::Sim::SimFileBookmarks* mBookmarks = nullptr;
    std::unique_ptr<Platform::FileBookmarks> mOldBookmarks;
};

TEST_F(QuitSequenceTest, AfterAFailedStartUpWindowsCloseButNothingIsSaved)
{
    auto& instance = static_cast<Platform::Sim::SimSingleInstance&>(Platform::OneInstance());
    // Read beforehand so that the check below concerns the difference, whatever number the count
    // starts from.
    const int releases = instance.CloseCount();
    App::Instance()->QuitWithoutSaving = true;
    QPointer<StubbornWindow> base = Open(new StubbornWindow);
    auto* plain = new QWidget(nullptr, Qt::Window);
    plain->show();

    QuitSequence::PerformAlmostQuit();
    EXPECT_EQ(base->Asked, 1);
    EXPECT_TRUE(base->ClosedForSure());
    EXPECT_FALSE(plain->isVisible());
    EXPECT_FALSE(Saved());
    EXPECT_EQ(instance.CloseCount(), releases + 1) << "the claim is released, saved or not";

    // A second run with just this flag changed shows that it was the flag that held the saving
    // back.
    App::Instance()->QuitWithoutSaving = false;
    QuitSequence::PerformAlmostQuit();
    EXPECT_TRUE(Saved());
}

TEST_F(QuitSequenceTest, ABaseWindowThatCancelsIsMarkedUnchangedAndAskedOnceMore)
{
    QPointer<StubbornWindow> unsaved = Open(new StubbornWindow);
    // Qt puts its modified mark at the [*] placeholder, and warns if a window is marked modified
    // without one in its title.
    unsaved->setWindowTitle(QStringLiteral("Draft[*]"));
    unsaved->setWindowModified(true);
    unsaved->RefuseWhileModified = true;
    QPointer<StubbornWindow> twice = Open(new StubbornWindow);
    twice->Refusals = 5;
    QPointer<StubbornWindow> willing = Open(new StubbornWindow);

    QuitSequence::PerformAlmostQuit();
    EXPECT_EQ(unsaved->Asked, 2);
    EXPECT_TRUE(unsaved->ClosedForSure());
    EXPECT_FALSE(unsaved->isWindowModified());
    // No third attempt: it stays open, and the rest goes on.
    EXPECT_EQ(twice->Asked, 2);
    // Two of the five refusals are used up and three remain, so the window is still open.
    EXPECT_FALSE(twice->ClosedForSure());
    EXPECT_TRUE(twice->isVisible());
    EXPECT_EQ(willing->Asked, 1);
    EXPECT_TRUE(Saved());
}

TEST_F(QuitSequenceTest, HomeAccessEndsBeforeTheFirstWindowCloses)
{
    QTemporaryDir home;
    // In this simulated sandbox the reported home is the box folder, while the bookmark stored
    // below points to the separate real folder.
    mFacts.SetSandboxed(true);
    mFacts.SetHomeFolder(home.path() + QStringLiteral("/box"));
    mFacts.SetStartupVolume(home.path());
    ASSERT_TRUE(QDir(home.path()).mkpath(QStringLiteral("real/Library")));
    Platform::BookmarkError error;
    CorePreferences::SetPrefsBinaryValue(PreferenceKeys::GlobalHomeBookmark,
                                         mBookmarks->Create(home.filePath(QStringLiteral("real")), error));
    // Access must be open before quitting, or the later checks that it has ended would prove
    // nothing.
    ASSERT_TRUE(HomeFolder::EnsureHomeFolderScope(nullptr, false));
    ASSERT_TRUE(HomeFolder::xHomeWasAccessed());

    QPointer<StubbornWindow> window = Open(new StubbornWindow);
    // Starts as true so that the test fails if the window is never asked.
    bool accessedWhenClosing = true;
    window->OnAsked = [&] { accessedWhenClosing = HomeFolder::xHomeWasAccessed(); };
    QuitSequence::PerformAlmostQuit();
    EXPECT_FALSE(accessedWhenClosing);
    EXPECT_FALSE(HomeFolder::xHomeWasAccessed());
    EXPECT_EQ(mBookmarks->OpenAccessCount(), 0);
    EXPECT_EQ(mBookmarks->StopCount(), 1);

    // Inactive: nothing more is stopped.
    QuitSequence::PerformAlmostQuit();
    EXPECT_EQ(mBookmarks->StopCount(), 1);
}

} // namespace
