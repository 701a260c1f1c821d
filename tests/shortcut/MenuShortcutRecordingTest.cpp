/*
 * Drives the recording of a new menu shortcut with simulated key presses, hot keys, session
 * notices and clock, and checks what is stored, held, shown and logged. A test starts from a
 * registered Control-Option-K and an active window; BeginRecording gives that registration up, and
 * a captured key, a cancellation, a timeout or a lost focus ends the recording. The press itself
 * is answered at once, but the capture is finished by delayed steps, so its results are read only
 * after Settle or WaitUntil.
 */
#include "ShortcutFixture.h"

#include "programwindows/preferences/PreferencesWindow.h"

namespace {

using TestSupport::ShortcutRecord;
using TestSupport::WaitUntil;
using namespace MenuShortcutController;

const QString kKey = QStringLiteral("MenuShortcut");
// Modifier bits as they are stored and compared; a combination is their sum, so Control with
// Option is 4096 + 2048 = 6144, the fixture's kControlOption.
constexpr int kCommand = 256;
constexpr int kShift = 512;
constexpr int kOption = 2048;
constexpr int kControl = 4096;

class MenuShortcutRecordingTest : public TestSupport::ShortcutFixture {
protected:
    void SetUp() override
    {
        ShortcutFixture::SetUp();
        // Has to come before StartShortcut, which loads what is stored, and after the base's
        // SetUp, which installs the simulated services.
        Seed(kKey, ShortcutRecord(kK, kControlOption, QStringLiteral("K")));
        StartShortcut();
        mWindow = std::make_unique<QWidget>();
        mWindow->show();
        mWindow->activateWindow();
        // Activation arrives through the event loop, and a window without focus ends its
        // recording, so no test may begin before this holds.
        ASSERT_TRUE(WaitUntil([&] { return mWindow->isActiveWindow(); }));
    }

    void TearDown() override
    {
        mWindow.reset();
        ShortcutFixture::TearDown();
    }

    Platform::KeyPress Key(int keyCode, int modifiers, const QString& characters, QWidget* window = nullptr) const
    {
        Platform::KeyPress press;
        press.KeyCode = keyCode;
        press.Modifiers = modifiers;
        press.Characters = characters;
        press.Window = window ? window : mWindow.get();
        return press;
    }

    // Types the key and lets the capture complete.
    bool Type(const Platform::KeyPress& press)
    {
        // The answer tells whether the key was swallowed. It is known before the capture is
        // complete, which is why it is kept across Settle.
        const bool kept = mKeys->Press(press);
        Settle();
        return kept;
    }

    std::unique_ptr<QWidget> mWindow;
};

// One key press and the record it must leave. A StoredKeyCode of -1 means a cleared shortcut, with
// mask 0, an empty display and no hot key held.
struct CaptureCase {
    const char* Name;
    int KeyCode;
    int Modifiers;
    const char* Characters;
    // What is stored afterwards.
    qint64 StoredKeyCode;
    qint64 StoredMask;
    const char* StoredDisplay;
};

class MenuShortcutCaptureTest : public MenuShortcutRecordingTest, public ::testing::WithParamInterface<CaptureCase> {};

TEST_P(MenuShortcutCaptureTest, TheKeyPressedBecomesTheShortcut)
{
    const CaptureCase& example = GetParam();
    ASSERT_TRUE(BeginRecording(mWindow.get()));
    EXPECT_TRUE(IsRecording());
    // The old combination is let go while recording runs, so it can be pressed and captured again,
    // as the CapsLockIgnored case does.
    EXPECT_FALSE(mHotKeys->IsHeld(kK, kControlOption));
    EXPECT_TRUE(Type(Key(example.KeyCode, example.Modifiers, QString::fromUtf8(example.Characters))));
    EXPECT_FALSE(IsRecording());
    EXPECT_EQ(Raw(kKey),
              ShortcutRecord(example.StoredKeyCode, example.StoredMask, QString::fromUtf8(example.StoredDisplay)));
    EXPECT_EQ(mLastError(), QString());
    EXPECT_EQ(mHotKeys->HeldCount(), example.StoredKeyCode < 0 ? 0 : 1);
}

// The same key may act or be recorded, depending on its modifiers: 51 alone clears, 51 with Option
// is stored as 51 and 2048. Bits outside the four modifiers are dropped, so 4096 + 2048 + 65536 is
// stored as 6144. With no usable character the display falls back to the key code, as in "Key
// 114".
INSTANTIATE_TEST_SUITE_P(Keys, MenuShortcutCaptureTest,
                         ::testing::Values(
                             // Escape alone keeps the previous shortcut.
                             CaptureCase{"Escape", 53, 0, "\x1b", 40, 6144, "K"},
                             CaptureCase{"CommandEscape", 53, kCommand, "\x1b", 53, 256, "⎋"},
                             CaptureCase{"DeleteClears", 51, 0, "", -1, 0, ""},
                             CaptureCase{"ForwardDeleteClears", 117, 0, "", -1, 0, ""},
                             CaptureCase{"OptionDelete", 51, kOption, "", 51, 2048, "⌫"},
                             CaptureCase{"OptionAIsNamedByItsKey", 0, kOption, "a", 0, 2048, "A"},
                             CaptureCase{"ControlF5", 96, kControl, "\uf708", 96, 4096, "F5"},
                             CaptureCase{"NoCharacters", 114, kControl, "", 114, 4096, "Key 114"},
                             CaptureCase{"PrivateBeyondF35", 114, kControl, "\uf730", 114, 4096, "Key 114"},
                             CaptureCase{"CapsLockIgnored", 40, kControl | kOption | 65536, "k", 40, 6144, "K"}),
                         [](const ::testing::TestParamInfo<CaptureCase>& info) {
                             // Becomes part of the test's name, so it must be unique and hold only
                             // letters, digits and underscores.
                             return std::string(info.param.Name);
                         });

TEST_F(MenuShortcutRecordingTest, ACombinationWithoutCommandOptionOrControlIsRefusedAndRecordingGoesOn)
{
    ASSERT_TRUE(BeginRecording(mWindow.get()));
    // A refused press is swallowed all the same; true here does not mean that it was accepted.
    EXPECT_TRUE(Type(Key(0, kShift, QStringLiteral("a"))));
    EXPECT_TRUE(IsRecording());
    EXPECT_EQ(StatusText(), QStringLiteral("Include Super, Alt or Ctrl with a key, or press Escape to cancel."));
    EXPECT_TRUE(Type(Key(0, kControl | kShift, QStringLiteral("a"))));
    // Shift is kept once another modifier is there: 4096 + 512 = 4608.
    EXPECT_EQ(Raw(kKey), ShortcutRecord(0, 4608, QStringLiteral("A")));
}

TEST_F(MenuShortcutRecordingTest, RepeatsAndASecondPressAreSwallowedAndOtherWindowsUntouched)
{
    QWidget other;
    ASSERT_TRUE(BeginRecording(mWindow.get()));
    EXPECT_FALSE(mKeys->Press(Key(0, kControl, QStringLiteral("a"), &other)));
    Platform::KeyPress repeat = Key(0, kControl, QStringLiteral("a"));
    repeat.IsRepeat = true;
    EXPECT_TRUE(mKeys->Press(repeat));
    EXPECT_TRUE(IsRecording());
    EXPECT_TRUE(mKeys->Press(Key(kJ, kControl, QStringLiteral("j"))));
    // Comes before Settle, while the capture of J is still waiting to be finished. It is
    // swallowed, but the first press is the one stored.
    EXPECT_TRUE(mKeys->Press(Key(kK, kControl, QStringLiteral("k"))));
    Settle();
    EXPECT_EQ(Raw(kKey), ShortcutRecord(kJ, 4096, QStringLiteral("J")));
    EXPECT_EQ(mKeys->MonitorCount(), 0);
    EXPECT_FALSE(mKeys->Press(Key(kK, kControl, QStringLiteral("k"))));
}

TEST_F(MenuShortcutRecordingTest, RecordingEndsAfterSixtySecondsWhenTheWindowLosesFocusOrTheSessionGoesAway)
{
    ASSERT_TRUE(BeginRecording(mWindow.get()));
    // The clock counts microseconds: this is 59.9 seconds, just short of the limit, and the 100000
    // added below makes exactly 60, which already ends the recording.
    mMicroseconds += 59900000.0;
    Settle();
    EXPECT_TRUE(IsRecording());
    mMicroseconds += 100000.0;
    ASSERT_TRUE(WaitUntil([] { return !IsRecording(); }));
    EXPECT_TRUE(mHotKeys->IsHeld(kK, kControlOption));
    EXPECT_EQ(mLastError(), QString());

    ASSERT_TRUE(BeginRecording(mWindow.get()));
    QWidget other;
    other.show();
    other.activateWindow();
    ASSERT_TRUE(WaitUntil([] { return !IsRecording(); }));
    EXPECT_TRUE(mHotKeys->IsHeld(kK, kControlOption));

    mWindow->activateWindow();
    ASSERT_TRUE(WaitUntil([&] { return mWindow->isActiveWindow(); }));
    ASSERT_TRUE(BeginRecording(mWindow.get()));
    mSession->Notify();
    EXPECT_FALSE(IsRecording());
    EXPECT_TRUE(mHotKeys->IsHeld(kK, kControlOption));

    // A second click on the button stops recording too.
    ASSERT_TRUE(BeginRecording(mWindow.get()));
    // Called during a recording, BeginRecording stops it and returns false, so its result tells
    // whether a recording is running now.
    EXPECT_FALSE(BeginRecording(mWindow.get()));
    EXPECT_FALSE(IsRecording());
}

TEST_F(MenuShortcutRecordingTest, ARefusedCombinationBringsThePreviousOneBack)
{
    // Makes Control-J unavailable: the key is captured, but registering it is refused and
    // Control-Option-K is registered again.
    mHotKeys->Take(kJ, kControl);
    ASSERT_TRUE(BeginRecording(mWindow.get()));
    Type(Key(kJ, kControl, QStringLiteral("j")));
    EXPECT_TRUE(mHotKeys->IsHeld(kK, kControlOption));
    EXPECT_EQ(StatusText(), QStringLiteral("That shortcut could not be registered. It may already be in use. Choose "
                                           "another key combination."));

    // When the previous one is gone too, that is what the user learns.
    mHotKeys->Take(kK, kControlOption);
    ASSERT_TRUE(BeginRecording(mWindow.get()));
    Type(Key(kJ, kControl, QStringLiteral("j")));
    EXPECT_FALSE(MenuShortcutControllerTesting::HasRegistration());
    EXPECT_EQ(StatusText(),
              QStringLiteral(
                  "Your previous shortcut could not be restored. Record it again, or choose another combination."));
}

TEST_F(MenuShortcutRecordingTest, RecordingThatCannotStartKeepsThePreviousShortcut)
{
    mKeys->SetRefusal(QStringLiteral("no key events here"));
    EXPECT_FALSE(BeginRecording(mWindow.get()));
    EXPECT_TRUE(mHotKeys->IsHeld(kK, kControlOption));
    EXPECT_EQ(StatusText(),
              QStringLiteral(
                  "Shortcut recording could not start. Your previous shortcut has been restored if available."));
    // The recorder's own reason goes to the log, while the status text stays general.
    EXPECT_EQ(LogCount(QStringLiteral("Vantrel could not begin shortcut recording: no key events here")), 1);
}

TEST_F(MenuShortcutRecordingTest, TheNewShortcutOpensNothingUntilEveryModifierIsLetGo)
{
    auto* item = CreateStatusMenu();
    // Control is still down when the capture ends, as when the user has not yet let go of the keys
    // just typed.
    mHotKeys->SetHeldModifiers(kControl);
    ASSERT_TRUE(BeginRecording(mWindow.get()));
    Type(Key(kJ, kControl, QStringLiteral("j")));
    ASSERT_TRUE(mHotKeys->IsHeld(kJ, kControl));
    mHotKeys->Release(kJ, kControl);
    Settle();
    EXPECT_TRUE(item->PoppedUpMenus().isEmpty());
    EXPECT_TRUE(mAwaitingRelease());

    mHotKeys->SetHeldModifiers(0);
    ASSERT_TRUE(WaitUntil([] { return !mAwaitingRelease(); }));
    mHotKeys->Release(kJ, kControl);
    Settle();
    EXPECT_EQ(item->PoppedUpMenus().size(), 1);
}

TEST_F(MenuShortcutRecordingTest, WhileRecordingAClickOnTheIconOpensNothingAndOnceItEndsItOpensTheMenu)
{
    auto* item = CreateStatusMenu();
    ASSERT_TRUE(BeginRecording(mWindow.get()));
    item->Click();
    Settle();
    EXPECT_TRUE(item->PoppedUpMenus().isEmpty());

    CancelRecording();
    item->Click();
    Settle();
    // One and not two: the click made during the recording was dropped, not kept for later.
    EXPECT_EQ(item->PoppedUpMenus().size(), 1);
}

TEST_F(MenuShortcutRecordingTest, TheKeyboardPaneIsRefreshedOnceForABurstOfChanges)
{
    auto* preferences = new PreferencesWindow();
    ObserveKeyboardWindow(preferences, [preferences] { preferences->ShortcutStateChanged(); });
    Settle();
    const int before = preferences->ShortcutNotificationCount();
    EXPECT_EQ(before, 1);
    ASSERT_TRUE(BeginRecording(mWindow.get()));
    CancelRecording();
    SetError(QStringLiteral("one"));
    Settle();
    // Beginning, cancelling and setting an error are three changes before the event loop runs
    // again, and they are joined into one notification.
    EXPECT_EQ(preferences->ShortcutNotificationCount(), before + 1);

    // A window that is gone is dropped quietly.
    delete preferences;
    // The callback holds a bare pointer, so calling it now would touch a deleted window.
    SetError(QStringLiteral("two"));
    Settle();
}

} // namespace
