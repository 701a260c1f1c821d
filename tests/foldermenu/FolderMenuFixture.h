/*
 * Gives the folder menu tests a common base: a real temporary folder pinned in the application
 * catalogue, a clock moved by hand, and recorders for shown messages and opened files. SetUp
 * resets the controller, hooks in the clock and the message list and installs the services before
 * it creates the pin, because the pin's bookmark comes from whichever bookmark service is
 * installed at that moment. TearDown detaches the status item, resets the controller and the
 * catalogue, and puts simulated services back.
 */
#pragma once

#include "catalog/ApplicationCatalog.h"
#include "catalog/ApplicationCatalogState.h"
#include "catalog/ApplicationCatalogTesting.h"
#include "core/CorePreferences.h"
#include "foldermenu/FolderMenuController.h"
#include "foldermenu/FolderMenuControllerTesting.h"
#include "platform/FolderAccess.h"
#include "platform/linux/InodeFileBookmarks.h"
#include "platform/linux/PosixFolderAccess.h"
#include "platform/sim/SimFileBookmarks.h"
#include "platform/sim/SimFileOpener.h"
#include "platform/sim/SimFolderAccess.h"
#include "statusmenu/StatusMenuItem.h"
#include "statusmenu/StatusMenuItemTesting.h"
#include "statusmenu/TrayStatusItem.h"
#include "support/EventLoop.h"
#include "support/PreferenceFixtures.h"
#include "support/SimServices.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <atomic>

namespace TestSupport {

// A clock the test moves; safe to read from the workers.
class ManualClock {
public:
    double Now() const { return mNow.load(); }
    void Set(double seconds) { mNow.store(seconds); }
    // The load and the store are two separate steps, so only one thread may move the clock;
    // workers may read at the same time and see either the old or the new value.
    void Advance(double seconds) { mNow.store(mNow.load() + seconds); }

private:
    std::atomic<double> mNow{1'700'000'000.0};
};

// A pinned folder in a temporary folder on the real file system, the folder
// menus reset with a controllable clock, and the messages they would show.
class FolderMenuFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        FolderMenuControllerTesting::Reset();
        CorePreferences::SetPrefsDefaultValue(PreferenceKeys::ShowAppIcons, true);
        CorePreferences::SetPrefsDefaultValue(PreferenceKeys::FolderMenuFoldersFirst, true);
        // Both hooks capture this fixture, so they may be called only while it lives.
        FolderMenuControllerTesting::SetClock([this] { return mClock.Now(); });
        FolderMenuControllerTesting::SetMessageHook([this](const QString& text) { mMessages.append(text); });
        mOpener = &FreshSim<Platform::FileOpener, Platform::Sim::SimFileOpener>();
        UseRealFiles();
        // The pins are the catalogue's, with references to the real folders.
        Platform::ServiceSlot<Platform::FileBookmarks>::Install(
            std::make_unique<Platform::Linux::InodeFileBookmarks>());
        ApplicationCatalogTesting::Reset();
        ApplicationCatalog::Load();
        // A failed assertion leaves SetUp early, but TearDown still runs; resetting the empty
        // mStatusItem then does nothing.
        ASSERT_TRUE(mHome.isValid());
        mRoot = mHome.path() + QStringLiteral("/Pinned");
        ASSERT_TRUE(QDir().mkpath(mRoot));
        mPin = Pin(QStringLiteral("folder:1"), mRoot);
        // The status menu's queue carries chosen and answered items.
        mStatusItem = std::make_unique<TrayStatusItem>();
        StatusMenuItemTesting::SetStatusItem(mStatusItem.get());
    }

    void TearDown() override
    {
        // Unregistered before it is destroyed, so that no pointer to a dead status item stays
        // behind.
        StatusMenuItemTesting::SetStatusItem(nullptr);
        mStatusItem.reset();
        FolderMenuControllerTesting::Reset();
        ApplicationCatalogTesting::Reset();
        FreshSim<Platform::FolderAccess, Platform::Sim::SimFolderAccess>();
        FreshSim<Platform::FileBookmarks, Platform::Sim::SimFileBookmarks>();
    }

    void UseRealFiles()
    {
        Platform::ServiceSlot<Platform::FolderAccess>::Install(std::make_unique<Platform::Linux::PosixFolderAccess>());
    }

    Platform::Sim::SimFolderAccess& UseSimFiles()
    {
        return FreshSim<Platform::FolderAccess, Platform::Sim::SimFolderAccess>();
    }

    // Puts a folder pin into the catalogue and hands back the menu's copy of it.
    std::shared_ptr<ApplicationEntry> Pin(const QString& id, const QString& path)
    {
        auto pin = std::make_shared<ApplicationEntry>();
        pin->StableID = id;
        pin->BundlePath = path;
        pin->Title = QDir(path).dirName();
        pin->IsFolder = true;
        pin->IsPinned = true;
        Platform::BookmarkError error;
        pin->Bookmark = QString::fromLatin1(Platform::Bookmarks().Create(path, error).toBase64());
        // The catalogue holds the original entry while the caller gets a copy, so a test can let
        // the two drift apart.
        ApplicationCatalog::State().mPins.append(pin);
        return FolderMenuController::CopyFolderIdentity(pin);
    }

    // Empties only the catalogue: mPin stays, as a menu built earlier would still hold it.
    static void UnpinAll() { ApplicationCatalog::State().mPins.clear(); }

    static void WriteFile(const QString& path, const QByteArray& data = "x")
    {
        // A failed open ends only this helper, not the calling test. An existing file is
        // truncated, and the data is flushed when the QFile goes out of scope.
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(data);
    }

    QTemporaryDir mHome;
    QString mRoot;
    std::shared_ptr<ApplicationEntry> mPin;
    std::unique_ptr<TrayStatusItem> mStatusItem;
    ManualClock mClock;
    QStringList mMessages;
    Platform::Sim::SimFileOpener* mOpener = nullptr;
    SimPreferences mPreferences;
};

} // namespace TestSupport
