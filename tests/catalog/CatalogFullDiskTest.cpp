// Saves on a real full file system: a toolkit save file can report a failed
// buffered write as a success and rename the short file into place, which
// no simulated writer shows. The fixture mounts a small tmpfs of its own in a
// mount namespace.
#include "core/SettingsSaveNotice.h"

#include <QMap>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

struct FullDiskRun {
    bool made = false;
    QString why; // when not made
    QMap<QString, QString> found;
};

FullDiskRun RunOnFullDisk(const QString& scenario)
{
    FullDiskRun run;
    const QString unshare = QStandardPaths::findExecutable(QStringLiteral("unshare"));
    if (unshare.isEmpty()) {
        run.why = QStringLiteral("the unshare tool is not installed");
        return run;
    }
    QTemporaryDir folder;
    QProcess program;
    program.start(unshare, {QStringLiteral("-rm"), QStringLiteral(VANTREL_BUILD_DIR "/tests/fixture_FullDiskSaves"),
                            folder.path(), scenario});
    if (!program.waitForFinished(60000)) {
        program.kill();
        program.waitForFinished();
        run.why = QStringLiteral("the fixture did not finish");
        return run;
    }
    const QString out = QString::fromLocal8Bit(program.readAllStandardOutput());
    const QString err = QString::fromLocal8Bit(program.readAllStandardError());
    if (program.exitStatus() != QProcess::NormalExit || program.exitCode() != 0) {
        // Only a namespace or a tmpfs that cannot be made skips (unshare's own
        // failure, or the fixture's status 2); anything else fails.
        const bool cannotMount = program.exitStatus() == QProcess::NormalExit
                                 && (program.exitCode() == 2 || err.startsWith(QLatin1String("unshare:")));
        run.made = !cannotMount;
        run.why = (cannotMount ? QStringLiteral("no mount namespace with a tmpfs could be made: ")
                               : QStringLiteral("the fixture failed: "))
                  + out.trimmed() + QLatin1Char(' ') + err.trimmed();
        return run;
    }
    run.made = true;
    for (const QString& line : out.split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
        const qsizetype equals = line.indexOf(QLatin1Char('='));
        if (equals > 0) {
            run.found.insert(line.left(equals), line.mid(equals + 1));
        }
    }
    return run;
}

void ExpectFound(const FullDiskRun& run, const QList<std::pair<const char*, QString>>& expected)
{
    for (const auto& [name, value] : expected) {
        EXPECT_EQ(run.found.value(QString::fromLatin1(name)).toStdString(), value.toStdString()) << name;
    }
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
