/*
 * Runs the program lookup against throwaway folders, with PATH pointed at them so that the
 * machine's own programs cannot answer. The first test settles what counts as a program, the
 * second when a failed search is worth repeating, and the third how the application index uses
 * that answer to spare itself reads. A change is noticed by a folder's time, so a test fills a
 * folder, ages it, looks, and only then makes the change it wants noticed.
 */
#include "platform/linux/ProgramLookup.h"
#include "platform/linux/DesktopEntryBundleInspector.h"
#include "platform/linux/XdgApplicationIndex.h"

#include "support/PreferenceFixtures.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <ctime>

#include <fcntl.h>

#include <sys/stat.h>

namespace {

using Platform::Linux::ProgramLookup;

// Permissions are set after the close, so the final mode is the one passed and not what the umask
// left. A function that returns a value cannot use ASSERT, so the path comes back even when a step
// failed and was reported.
QString WriteProgramFile(const QString& path, QFile::Permissions permissions)
{
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("#!/bin/sh\n");
    file.close();
    EXPECT_TRUE(file.setPermissions(permissions));
    return path;
}

// The owner's execute bit is the only difference between the two modes, so a lookup that finds one
// file and not the other has judged by that bit.
constexpr QFile::Permissions kProgramMode = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner;
constexpr QFile::Permissions kPlainFileMode = QFile::ReadOwner | QFile::WriteOwner;

// A folder last changed an hour ago: no change since can hide in the same
// tick of the file system's clock.
void AgeLookupFolder(const QString& folder)
{
    const timespec old{std::time(nullptr) - 3600, 0};
    const timespec times[2] = {old, old};
    // ASSERT leaves only this helper: the calling test goes on, though it is marked as failed.
    ASSERT_EQ(::utimensat(AT_FDCWD, QFile::encodeName(folder).constData(), times, 0), 0);
}

TEST(ProgramLookup, FindsProgramsAsEntriesNameThem)
{
    QTemporaryDir bin;
    const QString tool = WriteProgramFile(bin.filePath(QStringLiteral("tool")), kProgramMode);
    WriteProgramFile(bin.filePath(QStringLiteral("plain")), kPlainFileMode);
    // A folder normally carries execute bits too, so a check of permissions alone would take it
    // for a program.
    ASSERT_TRUE(QDir(bin.path()).mkdir(QStringLiteral("folder")));
    TestSupport::ScopedEnv path("PATH", QFile::encodeName(bin.path()));
    ProgramLookup programs;
    const struct {
        QString program;
        QString found;
    } cases[] = {
        {QStringLiteral("tool"), tool},
        {tool, tool},
        {QStringLiteral("plain"), QString()},
        {bin.filePath(QStringLiteral("plain")), QString()},
        {bin.filePath(QStringLiteral("folder")), QString()},
        {QStringLiteral("folder"), QString()},
        {QStringLiteral("./tool"), QString()},
        {QStringLiteral("missing"), QString()},
        {QString(), QString()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.program.toStdString());
        EXPECT_EQ(programs.Find(c.program), c.found);
        // The second answer must match the first, for hits and misses alike, whatever the lookup
        // remembers in between.
        EXPECT_EQ(programs.Find(c.program), c.found) << "asked again";
    }
    ASSERT_TRUE(QFile::link(tool, bin.filePath(QStringLiteral("alias"))));
    EXPECT_EQ(programs.RealFile(QStringLiteral("alias")), tool);
}

TEST(ProgramLookup, TellsWhetherAMissingProgramMayHaveCome)
{
    QTemporaryDir bin;
    QTemporaryDir other;
    // Only bin is on PATH; files in the other folder are reached by their full paths.
    TestSupport::ScopedEnv path("PATH", QFile::encodeName(bin.path()));
    AgeLookupFolder(bin.path());
    AgeLookupFolder(other.path());

    ProgramLookup found;
    WriteProgramFile(other.filePath(QStringLiteral("there")), kProgramMode);
    // Writing the file renewed the folder's time, so it is aged once more before the lookup.
    AgeLookupFolder(other.path());
    EXPECT_FALSE(found.Find(other.filePath(QStringLiteral("there"))).isEmpty());
    EXPECT_FALSE(found.MissingMayHaveCome()) << "nothing was missing";

    // MissingMayHaveCome answers for everything one lookup has missed, so each kind of miss gets a
    // lookup of its own.
    ProgramLookup byName;
    EXPECT_TRUE(byName.Find(QStringLiteral("later")).isEmpty());
    EXPECT_FALSE(byName.MissingMayHaveCome());
    ProgramLookup byPath;
    EXPECT_TRUE(byPath.Find(other.filePath(QStringLiteral("later"))).isEmpty());
    ProgramLookup inNewFolder;
    // The folder sub does not exist yet, so there is no time of its own to compare later; its
    // creation has to count as the change.
    EXPECT_TRUE(inNewFolder.Find(other.filePath(QStringLiteral("sub/later"))).isEmpty());
    EXPECT_FALSE(byPath.MissingMayHaveCome());
    EXPECT_FALSE(inNewFolder.MissingMayHaveCome());

    WriteProgramFile(bin.filePath(QStringLiteral("later")), kProgramMode);
    EXPECT_TRUE(byName.MissingMayHaveCome()) << "a folder of PATH changed";
    // The new file is neither the program nor executable: the answer says only that looking again
    // is worthwhile, not that the program is there.
    WriteProgramFile(other.filePath(QStringLiteral("unrelated")), kPlainFileMode);
    EXPECT_TRUE(byPath.MissingMayHaveCome()) << "the program's folder changed";
    ASSERT_TRUE(QDir(other.path()).mkdir(QStringLiteral("sub")));
    EXPECT_TRUE(inNewFolder.MissingMayHaveCome()) << "the program's folder came";

    // Looked in just after a change: a second change may share its time.
    ProgramLookup rightAfter;
    // The folder on PATH got a file above and was not aged since, so the answer is true although
    // nothing changes after this lookup.
    EXPECT_TRUE(rightAfter.Find(QStringLiteral("never")).isEmpty());
    EXPECT_TRUE(rightAfter.MissingMayHaveCome());
}

// Each window that matches no entry asks whether a missing program came:
// the entries that wait for one are read again only when a folder it was
// looked for in has changed.
TEST(ProgramLookup, EntriesThatAwaitTheirProgramAreReadAgainOnlyAfterAChange)
{
    QTemporaryDir data;
    QTemporaryDir bin;
    ASSERT_TRUE(QDir(data.path()).mkpath(QStringLiteral("applications")));
    TestSupport::ScopedEnv dataHome("XDG_DATA_HOME", QFile::encodeName(data.path()));
    // This folder is never created, so no entries of the system join the three written below.
    TestSupport::ScopedEnv dataDirs("XDG_DATA_DIRS", QFile::encodeName(data.filePath(QStringLiteral("none"))));
    TestSupport::ScopedEnv path("PATH", QFile::encodeName(bin.path()));
    for (const char* name : {"one", "two", "three"}) {
        QFile entry(data.filePath(QStringLiteral("applications/%1.desktop").arg(QLatin1String(name))));
        ASSERT_TRUE(entry.open(QIODevice::WriteOnly));
        entry.write(QByteArray("[Desktop Entry]\nType=Application\nName=") + name + "\nExec=later-" + name + "\n");
    }
    AgeLookupFolder(bin.path());
    int reads = 0;
    // The reader passes each call on to the real one and counts it. It holds a reference to the
    // counter, which is therefore declared before the index.
    Platform::Linux::XdgApplicationIndex index(
        [&](const QString& file, const QString& id, ProgramLookup& programs, bool* programMissing) {
            ++reads;
            return Platform::Linux::DesktopEntryBundleInspector::ReadEntry(file, id, programs, programMissing);
        });
    // Each entry is read once and left out, since no later-one, later-two or later-three exists on
    // PATH.
    EXPECT_TRUE(index.Applications().isEmpty());
    EXPECT_EQ(reads, 3);
    for (int window = 0; window < 5; ++window) {
        EXPECT_FALSE(index.RecheckAwaiting());
    }
    EXPECT_EQ(reads, 3) << "nothing changed, nothing was read";

    WriteProgramFile(bin.filePath(QStringLiteral("later-two")), kProgramMode);
    const quint64 before = index.Generation();
    EXPECT_TRUE(index.RecheckAwaiting());
    EXPECT_GT(index.Generation(), before);
    // Only later-two has arrived; the other two entries still lack their programs and stay out of
    // the list.
    ASSERT_EQ(index.Applications().size(), 1);
    EXPECT_EQ(index.Applications().first().Name, QStringLiteral("two"));
}

} // namespace
