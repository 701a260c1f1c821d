/*
 * Checks how the shortcut is read from and written to the preferences, and which title and status
 * text follow from it. One table runs many stored values through ReadPreferenceSelection. The
 * other tests go through loading, saving and starting, and compare the raw stored value before and
 * after. An unreadable record must survive until the user replaces it, and a failed write must
 * leave the stored value as it was.
 */
#include "ShortcutFixture.h"

namespace {

using TestSupport::PlistValue;
using TestSupport::ShortcutRecord;
using namespace MenuShortcutController;

const QString kKey = QStringLiteral("MenuShortcut");

PlistValue Int(qint64 value)
{
    return PlistValue::FromInteger(value);
}

PlistValue Text(const QString& value)
{
    return PlistValue::FromString(value);
}

// One stored value and what reading it should give. Name becomes part of the test's name, for
// which GoogleTest allows only letters, digits and underscores. KeyCode counts only where Readable
// is true.
struct DecodeCase {
    const char* Name;
    PlistValue Stored;
    bool Readable;
    qint64 KeyCode = -1;
};

class MenuShortcutDecodeTest : public TestSupport::ShortcutFixture, public ::testing::WithParamInterface<DecodeCase> {};

TEST_P(MenuShortcutDecodeTest, ReadsOnlyWellFormedRecords)
{
    const DecodeCase& example = GetParam();
    Seed(kKey, example.Stored);
    // No case expects 99, so a reader that reports success without setting the key code is caught.
    qint64 keyCode = 99;
    qint64 mask = 99;
    QString display = QStringLiteral("?");
    EXPECT_EQ(ReadPreferenceSelection(keyCode, mask, display), example.Readable);
    if (example.Readable) {
        EXPECT_EQ(keyCode, example.KeyCode);
    }
}

PlistValue WithFifthKey()
{
    // The record is valid except for the additional entry, so that entry alone must make it
    // unreadable.
    PlistValue record = ShortcutRecord(40, 6144, QStringLiteral("K"));
    record.Add(QStringLiteral("extra"), Int(1));
    return record;
}

INSTANTIATE_TEST_SUITE_P(
    Records, MenuShortcutDecodeTest,
    ::testing::Values(
        DecodeCase{"ControlOptionK", ShortcutRecord(40, 6144, QStringLiteral("K")), true, 40},
        DecodeCase{"FifthKey", WithFifthKey(), false},
        DecodeCase{"VersionAsText", ShortcutRecord(Text(QStringLiteral("2")), Int(40), Int(6144), Text("K")), false},
        DecodeCase{"VersionAsReal", ShortcutRecord(PlistValue::FromReal(2.0), Int(40), Int(6144), Text("K")), true, 40},
        DecodeCase{"VersionOne", ShortcutRecord(Int(1), Int(40), Int(6144), Text("K")), false},
        DecodeCase{"MaskOne", ShortcutRecord(40, 1, QStringLiteral("K")), false},
        DecodeCase{"ShiftAlone", ShortcutRecord(40, 512, QStringLiteral("K")), false},
        DecodeCase{"ControlWithKeyZero", ShortcutRecord(0, 4096, QStringLiteral("A")), true, 0},
        DecodeCase{"TheCommandKeyItself", ShortcutRecord(55, 256, QStringLiteral("X")), false},
        DecodeCase{"Display64", ShortcutRecord(40, 4096, QString(64, QLatin1Char('K'))), true, 40},
        DecodeCase{"Display65", ShortcutRecord(40, 4096, QString(65, QLatin1Char('K'))), false},
        DecodeCase{"DisplayWithTab", ShortcutRecord(40, 4096, QStringLiteral("K\tL")), false},
        DecodeCase{"NoShortcut", ShortcutRecord(-1, 0, QString()), true, -1},
        DecodeCase{"NoShortcutWithText", ShortcutRecord(-1, 0, QStringLiteral("X")), false},
        DecodeCase{"KeyCodeNotWhole", ShortcutRecord(Int(2), PlistValue::FromReal(40.5), Int(4096), Text("K")), false},
        DecodeCase{"DisplayAsNumber", ShortcutRecord(Int(2), Int(40), Int(4096), Int(7)), false},
        DecodeCase{"NotADictionary", Text(QStringLiteral("Ctrl+Alt+K")), false},
        DecodeCase{"Absent", PlistValue(), true, -1}),
    [](const ::testing::TestParamInfo<DecodeCase>& info) { return std::string(info.param.Name); });

using MenuShortcutRecordTest = TestSupport::ShortcutFixture;

TEST_F(MenuShortcutRecordTest, AnUnreadableRecordIsKeptAndNeverOverwrittenBySave)
{
    // Everything but the version is valid here, so the version alone makes the record unreadable.
    const PlistValue stored = ShortcutRecord(Int(1), Int(40), Int(6144), Text("K"));
    Seed(kKey, stored);
    Load();
    EXPECT_EQ(mKeyCode(), -1);
    EXPECT_TRUE(mPreserveStoredConfig());
    EXPECT_EQ(StatusText(),
              QStringLiteral("The saved shortcut could not be read. Record a new shortcut to replace it."));
    EXPECT_TRUE(CanClearShortcut());

    // The controller holds no shortcut now; a plain save would put that in place of the user's
    // record.
    Save();
    EXPECT_EQ(Raw(kKey), stored);
}

TEST_F(MenuShortcutRecordTest, AFailedStorePutsThePreviousRawValueBackOrRemovesTheKey)
{
    int synchronizations = 0;
    // The store's own synchronisation fails, the restore's succeeds.
    mPrefs->Domain().SetSynchronizeHook([&](const QString&) { return ++synchronizations % 2 == 0; });
    const QString restoreFailed = QStringLiteral(
        "Vantrel could not synchronize the previous shortcut preferences after a failed save.");

    // The previous value comes back as it was, even when it is unusable.
    const PlistValue previous = Text(QStringLiteral("not a record"));
    Seed(kKey, previous);
    EXPECT_FALSE(WriteRecord(40, 6144, QStringLiteral("K")));
    EXPECT_EQ(Raw(kKey), previous);

    // With no previous value, putting things back means removing the key, not leaving an empty or
    // new record behind.
    mPrefs->Domain().SetValue(kKey, PlistValue(), Domain());
    EXPECT_FALSE(WriteRecord(40, 6144, QStringLiteral("K")));
    EXPECT_FALSE(mPrefs->Domain().Contents(Domain()).contains(kKey));
    EXPECT_EQ(LogCount(restoreFailed), 0);

    // A restore that cannot be synchronised either is only logged.
    mPrefs->Domain().SetSynchronizeFails(true);
    EXPECT_FALSE(WriteRecord(40, 6144, QStringLiteral("K")));
    EXPECT_EQ(LogCount(restoreFailed), 1);
}

TEST_F(MenuShortcutRecordTest, WritesAllThreeNumbersAsIntegersAndRefusesInvalidSelections)
{
    EXPECT_TRUE(WriteRecord(-1, 0, QString()));
    EXPECT_EQ(Raw(kKey), ShortcutRecord(-1, 0, QString()));
    EXPECT_TRUE(WriteRecord(40, 6144, QStringLiteral("K")));
    EXPECT_EQ(Raw(kKey), ShortcutRecord(40, 6144, QStringLiteral("K")));
    // Shift alone is refused before the stored value changes, so the record of the previous write
    // is still there.
    EXPECT_FALSE(WriteRecord(40, 512, QStringLiteral("K")));
    EXPECT_EQ(Raw(kKey), ShortcutRecord(40, 6144, QStringLiteral("K")));
}

TEST_F(MenuShortcutRecordTest, TitleAndStatusFollowTheState)
{
    // Nothing has been seeded, so this is the state of a user who never chose a shortcut.
    Load();
    EXPECT_EQ(ShortcutTitle(), QStringLiteral("Set Shortcut…"));
    EXPECT_EQ(StatusText(),
              QStringLiteral("Click Set Shortcut, then press a key combination using Super, Alt or Ctrl."));

    Seed(kKey, ShortcutRecord(kK, kControlOption, QStringLiteral("K")));
    StartShortcut();
    EXPECT_EQ(ShortcutTitle(), QStringLiteral("Ctrl+Alt+K"));
    // 6912 is 4096 + 2048 + 512 + 256, all four modifiers, and the title lists them in this fixed
    // order.
    EXPECT_EQ(ModifierTitle(6912), QStringLiteral("Ctrl+Alt+Shift+Super+"));
    EXPECT_EQ(StatusText(), QStringLiteral("Click the shortcut to change it. Clear removes it."));
}

TEST_F(MenuShortcutRecordTest, ACombinationTakenAtStartUpKeepsItsTitleAndSaysSo)
{
    Seed(kKey, ShortcutRecord(kK, kControlOption, QStringLiteral("K")));
    // The combination has to be taken before the start, so that the very first registration fails.
    mHotKeys->Take(kK, kControlOption);
    StartShortcut();
    EXPECT_FALSE(MenuShortcutControllerTesting::HasRegistration());
    // The title comes from the stored record and not from a live registration, so it stays
    // although nothing is held.
    EXPECT_EQ(ShortcutTitle(), QStringLiteral("Ctrl+Alt+K"));
    EXPECT_EQ(StatusText(),
              QStringLiteral(
                  "Your previous shortcut could not be restored. Record it again, or choose another combination."));
    EXPECT_EQ(LogCount(QStringLiteral("Vantrel shortcut registration failed: another program holds key code 40 with "
                                      "modifiers 6144")),
              1);
}

TEST_F(MenuShortcutRecordTest, WithoutSystemWideShortcutsTheStatusSaysSo)
{
    mHotKeys->SetAvailable(false);
    StartShortcut();
    EXPECT_EQ(StatusText(), QStringLiteral("Global shortcuts are not available in this session."));

    Seed(kKey, ShortcutRecord(kK, kControlOption, QStringLiteral("K")));
    // Drops the state of the first start, so that the second one reads the record seeded above.
    MenuShortcutControllerTesting::Reset();
    StartShortcut();
    // The missing support outweighs the message about a shortcut that could not be restored, since
    // recording another one would not help.
    EXPECT_EQ(StatusText(), QStringLiteral("Global shortcuts are not available in this session."));
    EXPECT_EQ(ShortcutTitle(), QStringLiteral("Ctrl+Alt+K"));
}

} // namespace
