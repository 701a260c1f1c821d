/*
 * Exercises saving and loading the selected tray icon against a preference store that can be made
 * to fail at a chosen step. A save writes the record, reads it back and compares it; when that
 * goes wrong the previous value is put back, and if even this fails, further changes are refused
 * until a load succeeds. The parameterised test runs these faults over different earlier values.
 * The remaining tests cover the stored format, unusable records and choices that cannot be drawn,
 * which are turned down before the store is touched.
 */
#include "TrayIconFixture.h"

#include "foundation/PlistConversion.h"

namespace {

using TestSupport::IconRecord;
using TestSupport::PlistValue;
using namespace TrayIconController;

const QString kKey = QStringLiteral("MenuBarIcon");
const QString kReload = QStringLiteral(
    "Reload preferences before changing the icon after an incomplete preference rollback.");
const QString kNotRestored = QStringLiteral(
    " The previous icon preference could not be fully restored. Reload preferences before trying again.");

// The step at which the store misbehaves. In the first three the previous value can still be
// restored; in the last the restore fails too.
enum class StoreFault { WriteFails, ReadBackDiffers, NothingReadBack, RollbackFails };

struct RollbackCase {
    const char* Name;
    StoreFault Fault;
    // What was stored before: a usable record, an unusable raw value, or
    // nothing.
    PlistValue Previous;
    const char* Sentence;
};

class TrayIconRollbackTest : public TestSupport::TrayIconFixture, public ::testing::WithParamInterface<RollbackCase> {};

TEST_P(TrayIconRollbackTest, AFailedSaveLeavesThePreviousValueOrRefusesChangesUntilAReload)
{
    const RollbackCase& example = GetParam();
    // A nil Previous stands for a key that was never stored, so nothing is seeded and the key must
    // be absent again at the end.
    if (!example.Previous.IsNil()) {
        Seed(kKey, example.Previous);
    }
    // The load comes before the hooks are set, so the counter below sees only the synchronisations
    // of the save.
    Load();
    const QString selectedBefore = SelectedID();
    auto& domain = mPrefs->Domain();
    int synchronizations = 0;
    switch (example.Fault) {
    // Only the second call fails. Later calls succeed again, which lets the restore of the
    // previous value go through.
    case StoreFault::WriteFails:
        // The write's synchronisation (the second of the save) fails.
        domain.SetSynchronizeHook([&](const QString&) { return ++synchronizations != 2; });
        break;
    case StoreFault::ReadBackDiffers:
        // The filter changes only the record with the value B, the one this test tries to save.
        // The earlier record with Z and the raw integer are read unchanged, so the check after the
        // restore sees the true value.
        domain.SetReadFilter([&](const QString&, const QString& key, const PlistValue& stored) {
            return key == kKey && stored.GetKind() == PlistValue::Kind::Dictionary
                           && stored.Entries().value(QStringLiteral("value")).Text() == QStringLiteral("B")
                       ? IconRecord(QStringLiteral("text"), QStringLiteral("text"), QStringLiteral("C"))
                       : stored;
        });
        break;
    case StoreFault::NothingReadBack:
        // The same record is hidden instead of changed, as if the key were missing, and this has a
        // sentence of its own.
        domain.SetReadFilter([&](const QString&, const QString& key, const PlistValue& stored) {
            return key == kKey && stored.GetKind() == PlistValue::Kind::Dictionary
                           && stored.Entries().value(QStringLiteral("value")).Text() == QStringLiteral("B")
                       ? PlistValue()
                       : stored;
        });
        break;
    case StoreFault::RollbackFails:
        // Every synchronisation after the first fails: the write and the
        // restore alike.
        domain.SetSynchronizeHook([&](const QString&) { return ++synchronizations == 1; });
        break;
    }

    EXPECT_FALSE(SelectText(QStringLiteral("B")));
    EXPECT_EQ(LastError(), QString::fromUtf8(example.Sentence));
    // The selection may change only after the save has been verified, so a failed one leaves the
    // old icon selected.
    EXPECT_EQ(SelectedID(), selectedBefore);
    // The hooks refer to local variables of this test and must not outlive it. They also have to
    // be gone before the store is examined and the next save is tried.
    domain.SetReadFilter(nullptr);
    domain.SetSynchronizeHook(nullptr);

    if (example.Fault != StoreFault::RollbackFails) {
        // The previous value has to come back exactly, even one that no icon could be read from,
        // such as the integer 7.
        EXPECT_EQ(Raw(kKey), example.Previous);
        // Looks into the store itself, so a key that was absent before must be removed and not
        // merely read as nil.
        EXPECT_EQ(domain.Contents(Domain()).contains(kKey), !example.Previous.IsNil());
        // After a complete restore, changes are not blocked and the next save works without a
        // reload.
        EXPECT_TRUE(SelectText(QStringLiteral("A")));
        return;
    }
    // Refused until a load that synchronises, even when the record then
    // proves unusable.
    EXPECT_FALSE(SelectText(QStringLiteral("A")));
    EXPECT_EQ(LastError(), kReload);
    // This load cannot synchronise, so it proves nothing about the store and the refusal stays in
    // force.
    domain.SetSynchronizeFails(true);
    Load();
    domain.SetSynchronizeFails(false);
    EXPECT_FALSE(SelectText(QStringLiteral("A")));
    // The record is unusable but the load itself synchronises, and that is enough to lift the
    // refusal.
    Seed(kKey, PlistValue::FromString(QStringLiteral("unusable")));
    Load();
    EXPECT_TRUE(SelectText(QStringLiteral("A")));
    EXPECT_EQ(Raw(kKey), IconRecord(QStringLiteral("text"), QStringLiteral("text"), QStringLiteral("A")));
}

// Given when a record was read back but differs from the selected icon; the next sentence is for
// reading back nothing at all.
const char* const kReadBack = "The saved icon preference did not match the selected icon.";
const char* const kVerify = "The saved icon could not be verified.";
const char* const kWrite = "The icon preference could not be saved.";
// The failed write and the failed restore are reported together, the second sentence following the
// first after one blank.
const char* const kWriteNotRestored = "The icon preference could not be saved. The previous icon preference could "
                                      "not be fully restored. Reload preferences before trying again.";

// The same fault is run over nothing, a usable record and a raw integer, because the restore must
// remove the key in the first case and write the old value back in the others.
INSTANTIATE_TEST_SUITE_P(
    Faults, TrayIconRollbackTest,
    ::testing::Values(
        RollbackCase{"WriteFailsNothingBefore", StoreFault::WriteFails, PlistValue(), kWrite},
        RollbackCase{"WriteFailsOverARecord", StoreFault::WriteFails, IconRecord("text", "text", "Z"), kWrite},
        RollbackCase{"WriteFailsOverAnUnusableValue", StoreFault::WriteFails, PlistValue::FromInteger(7), kWrite},
        RollbackCase{"ReadBackDiffersNothingBefore", StoreFault::ReadBackDiffers, PlistValue(), kReadBack},
        RollbackCase{"ReadBackDiffersOverARecord", StoreFault::ReadBackDiffers, IconRecord("text", "text", "Z"),
                     kReadBack},
        RollbackCase{"NothingReadBack", StoreFault::NothingReadBack, IconRecord("text", "text", "Z"), kVerify},
        RollbackCase{"RollbackFailsNothingBefore", StoreFault::RollbackFails, PlistValue(), kWriteNotRestored},
        RollbackCase{"RollbackFailsOverARecord", StoreFault::RollbackFails, IconRecord("text", "text", "Z"),
                     kWriteNotRestored}),
    [](const ::testing::TestParamInfo<RollbackCase>& info) { return std::string(info.param.Name); });

using TrayIconSelectionTest = TestSupport::TrayIconFixture;

TEST_F(TrayIconSelectionTest, ASavedChoiceIsStoredAsVersionOneAndBecomesTheSelection)
{
    EXPECT_EQ(SelectedID(), QStringLiteral("default"));
    ASSERT_TRUE(SelectText(QStringLiteral("★")));
    const PlistValue stored = Raw(kKey);
    EXPECT_EQ(stored, IconRecord(QStringLiteral("text"), QStringLiteral("text"), QStringLiteral("★")));
    // The version is written as a real number. The reader also accepts the integer 1, so reading
    // the record back would not show a change of type.
    EXPECT_TRUE(stored.Entries().value(QStringLiteral("version")).IsFloat());
    EXPECT_EQ(SelectedKind(), QStringLiteral("text"));
    EXPECT_EQ(SelectedText(), QStringLiteral("★"));
    EXPECT_EQ(StatusText(), QString());

    // The empty text stores the default choice rather than removing the key.
    ASSERT_TRUE(SelectText(QString()));
    EXPECT_EQ(Raw(kKey), IconRecord(QStringLiteral("default"), QStringLiteral("default"), QString()));

    // Blanks are not treated as empty text: they are refused as a label, and the default record
    // saved before stays in place.
    EXPECT_FALSE(SelectText(QStringLiteral("   ")));
    EXPECT_EQ(LastError(), QStringLiteral("Use a short emoji or text label on one line."));
    EXPECT_EQ(Raw(kKey), IconRecord(QStringLiteral("default"), QStringLiteral("default"), QString()));
}

TEST_F(TrayIconSelectionTest, AnUnusableRecordShowsTheDefaultAndStaysUntilAnotherIconIsSaved)
{
    // Only the capital letter in the kind makes this record unusable, as kinds are compared
    // exactly.
    const PlistValue unusable = IconRecord(QStringLiteral("x"), QStringLiteral("Text"), QStringLiteral("A"));
    Seed(kKey, unusable);
    const QString sentence = QStringLiteral("This saved icon type is not supported by this Vantrel version. The "
                                            "default icon is shown; selecting another icon replaces this setting.");
    EXPECT_EQ(SelectedKind(), QStringLiteral("default"));
    // The message is the reason for the refusal followed by a fixed ending that tells the user
    // what is shown and how to replace the setting.
    EXPECT_EQ(StatusText(), sentence);
    EXPECT_EQ(LastError(), sentence);
    // Loading only reports the bad record and does not overwrite it; the stored value changes when
    // another icon is saved.
    EXPECT_EQ(Raw(kKey), unusable);

    ASSERT_TRUE(SelectText(QStringLiteral("A")));
    EXPECT_EQ(StatusText(), QString());

    // The record stored now is usable, but a load that cannot synchronise does not rely on it and
    // shows the default with a reason of its own.
    mPrefs->Domain().SetSynchronizeFails(true);
    Load();
    EXPECT_EQ(StatusText(), QStringLiteral("The icon preference could not be synchronized. The default icon is "
                                           "shown; selecting another icon replaces this setting."));
}

TEST_F(TrayIconSelectionTest, AChoiceThatCannotBeDrawnIsRefusedBeforeAnythingIsWritten)
{
    // The name follows the rules for symbol names, so the refusal comes from trying to draw it and
    // not from checking its characters.
    const auto missing = std::make_shared<TrayIconChoice>(QStringLiteral("s"), QStringLiteral("symbol"),
                                                          QStringLiteral("no.such.symbol"), QString(), QString());
    EXPECT_FALSE(SelectChoice(missing));
    EXPECT_EQ(LastError(), QStringLiteral("This icon is unavailable on this Linux version. Choose another icon."));
    // The key is missing from the store, so no write took place that would have had to be undone.
    EXPECT_FALSE(mPrefs->Domain().Contents(Domain()).contains(kKey));
}

} // namespace
