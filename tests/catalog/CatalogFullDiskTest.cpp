// Saves on a real full file system: a toolkit save file can report a failed
// buffered write as a success and rename the short file into place, which
// no simulated writer shows. The fixture mounts a small tmpfs of its own in a
// mount namespace.
#include "core/SettingsSaveNotice.h"

#include "support/FullDiskRun.h"

namespace {

using TestSupport::ExpectFound;
using TestSupport::FullDiskRun;

FullDiskRun RunOnFullDisk(const QString& scenario)
{
    return TestSupport::RunOnFullDisk(QStringLiteral(VANTREL_BUILD_DIR "/tests/fixture_FullDiskSaves"), {scenario});
}

// Pins written whole; a start and changes in the menu while the disk is full;
// room again; full again; the next start.
TEST(CatalogFullDisk, PinsAndTheKeptCopySurviveSavesOnAFullDisk)
{
    const FullDiskRun run = RunOnFullDisk(QStringLiteral("preferences"));
    if (!run.made) {
        GTEST_SKIP() << run.why.toStdString();
    }
    ASSERT_FALSE(run.found.isEmpty()) << run.why.toStdString();
    ExpectFound(run, {
                         {"seeded", QStringLiteral("1")},
                         {"keptBeforePins", QStringLiteral("40")},
                         // Nothing on disk is replaced while full, and the menu
                         // reports no error of its own.
                         {"fullFilePins", QStringLiteral("40")},
                         {"fullKeptPins", QStringLiteral("40")},
                         {"keptUnchanged", QStringLiteral("1")},
                         {"fullError", QString()},
                         {"leftovers", QStringLiteral("2")},
                         // One sentence, once for the run of failures, again
                         // after a save that succeeded.
                         {"messagesWhileFull", QStringLiteral("1")},
                         {"message", SettingsSaveNotice::DiskFullText()},
                         {"messagesAfterSave", QStringLiteral("1")},
                         {"messagesAfterRefill", QStringLiteral("2")},
                         {"refillFilePins", QStringLiteral("40")},
                         // The next start has every pin and every label saved
                         // once there was room (the last change came when the
                         // disk was full again and is gone with the program).
                         {"loadError", QString()},
                         {"loadedPins", QStringLiteral("40")},
                         {"labelledPins", QStringLiteral("5")},
                         {"filePins", QStringLiteral("40")},
                         {"keptPins", QStringLiteral("40")},
                     });
}

// A file that cannot be read stays until a new one is whole: a start on the
// full disk leaves it, the next start with room starts from the kept copy and
// writes it back, and no copy ever gets the values of a first start.
TEST(CatalogFullDisk, AnUnreadableFileOnAFullDiskCostsNoPins)
{
    const FullDiskRun run = RunOnFullDisk(QStringLiteral("unreadable"));
    if (!run.made) {
        GTEST_SKIP() << run.why.toStdString();
    }
    ASSERT_FALSE(run.found.isEmpty()) << run.why.toStdString();
    const QString file = QStringLiteral("com.brenvikapps.vantrel.plist");
    ExpectFound(run, {
                         {"seeded", QStringLiteral("1")},
                         {"keptBeforePins", QStringLiteral("40")},
                         {"fullSaved", QStringLiteral("0")},
                         {"fullFileBroken", QStringLiteral("1")},
                         {"saved", QStringLiteral("1")},
                         {"loadedPins", QStringLiteral("40")},
                         {"filePins", QStringLiteral("40")},
                         {"keptPins", QStringLiteral("40")},
                         {"keptAside", QStringLiteral("1")},
                         {"files", file + QStringLiteral(" ") + file + QStringLiteral(".last-good ") + file
                                       + QStringLiteral(".unreadable")},
                     });
}

// Every way the program writes a file leaves the old one whole on a full
// disk, with no temporary file behind.
TEST(CatalogFullDisk, EveryWriterLeavesTheOldFileWholeOnAFullDisk)
{
    const FullDiskRun run = RunOnFullDisk(QStringLiteral("writers"));
    if (!run.made) {
        GTEST_SKIP() << run.why.toStdString();
    }
    ASSERT_FALSE(run.found.isEmpty()) << run.why.toStdString();
    ExpectFound(run, {
                         {"whole", QStringLiteral("saved:0 whole:1")},
                         {"streamed", QStringLiteral("saved:0 whole:1")},
                         {"safeSave", QStringLiteral("saved:0 whole:1")},
                         {"leftovers", QStringLiteral("0")},
                         {"newOnly", QStringLiteral("full:1 exists:0")},
                     });
}

} // namespace
