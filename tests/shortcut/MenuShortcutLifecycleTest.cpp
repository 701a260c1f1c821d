/*
 * Follows a menu shortcut from start to shutdown on simulated hot keys and simulated preferences.
 * The tests seed a stored record, start the controller and then compare the key that is held, the
 * controller's own state and the stored record. The rule behind them is that a change which fails
 * leaves the old shortcut in force. The later tests add a status item and count the menus it
 * opened, with Settle called before each count.
 */
#include "ShortcutFixture.h"

#include <QDialog>

namespace {

using TestSupport::PlistValue;
using TestSupport::ShortcutRecord;
using TestSupport::WaitUntil;
using namespace MenuShortcutController;

const QString kKey = QStringLiteral("MenuShortcut");

class MenuShortcutLifecycleTest : public TestSupport::ShortcutFixture {
protected:
    void StartWithControlOptionK()
    {
        // The record has to be stored first, because starting registers the shortcut found there.
        Seed(kKey, ShortcutRecord(kK, kControlOption, QStringLiteral("K")));
        StartShortcut();
        ASSERT_TRUE(mHotKeys->IsHeld(kK, kControlOption));
    }
};

TEST_F(MenuShortcutLifecycleTest, InitializeRegistersAndShutdownReleasesForGood)
{
    StartWithControlOptionK();
    Shutdown();
    EXPECT_EQ(mHotKeys->HeldCount(), 0);
    // After shutdown neither clearing, choosing a new combination nor restoring may bring a
    // registration back.
    EXPECT_FALSE(ClearShortcut());
    EXPECT_FALSE(ConfigurePhysical(kJ, kControlOption, QStringLiteral("J")));
    RestoreRegistration();
    EXPECT_EQ(mHotKeys->HeldCount(), 0);
    EXPECT_TRUE(NativePopupIsBlocked());

    // The save at quit still stores the shortcut.
    mPrefs->Domain().SetValue(kKey, PlistValue(), Domain());
    Save();
    EXPECT_EQ(Raw(kKey), ShortcutRecord(kK, kControlOption, QStringLiteral("K")));
}

TEST_F(MenuShortcutLifecycleTest, ANewCombinationThatCannotBeStoredIsReleasedAndTheOldOneStays)
{
    StartWithControlOptionK();
    // Registering J still works; only storing it fails. The test therefore sees whether the new
    // key is given back and the old one kept.
    mPrefs->Domain().SetSynchronizeFails(true);
    EXPECT_FALSE(ConfigurePhysical(kJ, kControlOption, QStringLiteral("J")));
    EXPECT_FALSE(mHotKeys->IsHeld(kJ, kControlOption));
    EXPECT_TRUE(mHotKeys->IsHeld(kK, kControlOption));
    EXPECT_EQ(mKeyCode(), kK);
    EXPECT_EQ(mLastError(),
              QStringLiteral("The new shortcut could not be saved. Your previous shortcut has been kept."));
}

TEST_F(MenuShortcutLifecycleTest, ACombinationAnotherProgramHoldsIsRefusedAndTheOldOneStays)
{
    StartWithControlOptionK();
    // From here on another program holds J with these modifiers.
    mHotKeys->Take(kJ, kControlOption);
    EXPECT_FALSE(ConfigurePhysical(kJ, kControlOption, QStringLiteral("J")));
    EXPECT_TRUE(mHotKeys->IsHeld(kK, kControlOption));
    EXPECT_EQ(StatusText(), QStringLiteral("That shortcut could not be registered. It may already be in use. Choose "
                                           "another key combination."));
    EXPECT_EQ(Raw(kKey), ShortcutRecord(kK, kControlOption, QStringLiteral("K")));

    // The same key with other modifiers is a different combination, so it is free although the
    // first one is taken. Success also releases K and clears the error of the failed attempt.
    EXPECT_TRUE(ConfigurePhysical(kJ, 4096, QStringLiteral("J")));
    EXPECT_FALSE(mHotKeys->IsHeld(kK, kControlOption));
    EXPECT_TRUE(mHotKeys->IsHeld(kJ, 4096));
    EXPECT_EQ(mLastError(), QString());
}

TEST_F(MenuShortcutLifecycleTest, ClearStoresNoShortcutAndReplacesAnUnreadableRecord)
{
    Seed(kKey, PlistValue::FromString(QStringLiteral("garbage")));
    StartShortcut();
    ASSERT_TRUE(mPreserveStoredConfig());
    // No shortcut is in force, yet clearing is offered, because it is a way to replace the
    // unreadable record.
    EXPECT_TRUE(CanClearShortcut());
    EXPECT_TRUE(ClearShortcut());
    // Having no shortcut is stored as a record of its own, with key code -1, no modifiers and no
    // text, and not as a missing key.
    EXPECT_EQ(Raw(kKey), ShortcutRecord(-1, 0, QString()));
    EXPECT_FALSE(mPreserveStoredConfig());
    EXPECT_FALSE(CanClearShortcut());

    ASSERT_TRUE(ConfigurePhysical(kK, kControlOption, QStringLiteral("K")));
    EXPECT_TRUE(ClearShortcut());
    EXPECT_EQ(mHotKeys->HeldCount(), 0);
    EXPECT_EQ(Raw(kKey), ShortcutRecord(-1, 0, QString()));
}

TEST_F(MenuShortcutLifecycleTest, AReloadFollowsTheStoredRecordWithoutWritingIt)
{
    StartWithControlOptionK();
    // If this number is unchanged after the reload, the key was not released and grabbed again.
    const int grabs = mHotKeys->GrabCount();

    // Only the text changed: the live registration stays.
    Seed(kKey, ShortcutRecord(kK, kControlOption, QStringLiteral("k")));
    ReconcileAfterPreferencesReload();
    EXPECT_EQ(mDisplay(), QStringLiteral("k"));
    EXPECT_EQ(mHotKeys->GrabCount(), grabs);
    EXPECT_TRUE(MenuShortcutControllerTesting::HasRegistration());

    // Unreadable: the current shortcut stays live, the record untouched.
    const PlistValue unreadable = ShortcutRecord(kK, 1, QStringLiteral("K"));
    Seed(kKey, unreadable);
    Load();
    EXPECT_EQ(mKeyCode(), kK);
    EXPECT_TRUE(mHotKeys->IsHeld(kK, kControlOption));
    EXPECT_EQ(StatusText(), QStringLiteral("The imported shortcut could not be read. Your existing shortcut is "
                                           "unchanged; its imported data has been kept."));
    EXPECT_EQ(Raw(kKey), unreadable);

    // Another program holds the imported combination.
    mHotKeys->Take(kJ, kControlOption);
    Seed(kKey, ShortcutRecord(kJ, kControlOption, QStringLiteral("J")));
    ReconcileAfterPreferencesReload();
    // K stays in force although the stored record now names J.
    EXPECT_EQ(mKeyCode(), kK);
    EXPECT_EQ(StatusText(),
              QStringLiteral("The imported shortcut could not be registered. Your existing shortcut is unchanged."));

    // No shortcut: the registration goes.
    Seed(kKey, ShortcutRecord(-1, 0, QString()));
    ReconcileAfterPreferencesReload();
    EXPECT_EQ(mKeyCode(), -1);
    EXPECT_EQ(mHotKeys->HeldCount(), 0);
    EXPECT_EQ(mLastError(), QString());
}

// ---- Opening the menu ------------------------------------------------------------------

class MenuShortcutMenuTest : public MenuShortcutLifecycleTest {
protected:
    void SetUp() override
    {
        MenuShortcutLifecycleTest::SetUp();
        // The item is made before the shortcut starts, so a menu that the shortcut opens is
        // recorded on it.
        mItem = CreateStatusMenu();
        StartWithControlOptionK();
        // No modifier is held: the guard of a recording is off.
        ASSERT_FALSE(mAwaitingRelease());
    }

    int Openings() const { return int(mItem->PoppedUpMenus().size()); }

    Platform::Sim::SimStatusBarItem* mItem = nullptr;
};

TEST_F(MenuShortcutMenuTest, LettingTheShortcutGoOpensTheMenuOnce)
{
    // Both releases come before the menu has had a chance to open, and together they open it once.
    ASSERT_TRUE(mHotKeys->Release(kK, kControlOption));
    ASSERT_TRUE(mHotKeys->Release(kK, kControlOption));
    Settle();
    EXPECT_EQ(Openings(), 1);
}

TEST_F(MenuShortcutMenuTest, NothingOpensBeforeStartUpHasCompletedOrFromAReplacedRegistration)
{
    // A shortcut used before start-up is complete is dropped and not saved up: the count is still
    // 0 after start-up has been marked as handled.
    Startup::SetApplicationStartupHandled(false);
    mHotKeys->Release(kK, kControlOption);
    Settle();
    EXPECT_EQ(Openings(), 0);

    Startup::SetApplicationStartupHandled(true);
    ASSERT_TRUE(ConfigurePhysical(kJ, kControlOption, QStringLiteral("J")));
    // The replaced combination is no longer held, so there is nobody to tell about its release.
    EXPECT_FALSE(mHotKeys->Release(kK, kControlOption));
    Settle();
    EXPECT_EQ(Openings(), 0);
    mHotKeys->Release(kJ, kControlOption);
    Settle();
    EXPECT_EQ(Openings(), 1);
}

TEST_F(MenuShortcutMenuTest, AModalDialogKeepsTheMenuClosedForShortcutAndClickAlike)
{
    QDialog dialog;
    dialog.setWindowModality(Qt::ApplicationModal);
    dialog.show();
    // The shortcut and the click must not come before Qt counts the dialog as modal.
    ASSERT_TRUE(WaitUntil([] { return QApplication::activeModalWidget() != nullptr; }));
    mHotKeys->Release(kK, kControlOption);
    mItem->Click();
    Settle();
    EXPECT_EQ(Openings(), 0);

    dialog.close();
    Settle();
    // What was asked for while the dialog was open is forgotten, not carried out later; only the
    // new click below opens the menu.
    EXPECT_EQ(Openings(), 0);
    mItem->Click();
    Settle();
    EXPECT_EQ(Openings(), 1);
}

} // namespace
