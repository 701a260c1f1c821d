/*
 * Checks which installed package owns a file and at what version, using a small dpkg database and
 * a Flatpak deployment built in a temporary folder. For dpkg, the lists under info lead from a
 * file to a package name, and the status file leads from that name to a version. For Flatpak, the
 * link to an exported entry leads to the deployment that holds it. The last test compares the
 * result with the machine's own dpkg where there is one.
 */
#include "platform/linux/SystemPackageVersions.h"
#include "platform/linux/DpkgDatabase.h"
#include "platform/linux/FlatpakDeployment.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <sys/stat.h>

namespace {

using Platform::PackageVersion;
using Platform::Linux::DpkgDatabase;
using Platform::Linux::FlatpakDeployment;
using Platform::Linux::SystemPackageVersions;

// Passed as the cancel flag of a search that should run to its end; it stays false throughout.
const std::atomic_bool kGoOn = false;

// A dpkg database and Flatpak installation of a few packages in a folder of
// the test's own.
class SystemPackageVersionsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(mRoot.isValid());
        QDir().mkpath(Dpkg() + QStringLiteral("/info"));
        List(QStringLiteral("clock.list"), "/.\n/usr\n/usr/bin\n/usr/bin/clock\n/usr/share/applications\n"
                                           "/usr/share/applications/org.example.Clock.desktop\n");
        // A multi-arch package; its list ends without a line break.
        List(QStringLiteral("libtool-tools:amd64.list"), "/.\n/bin/tool\n/usr/lib/tool/helper");
        // Names that only begin like the files asked for.
        List(QStringLiteral("decoy.list"), "/.\n/usr/bin/clockwork\n/usr/bin/clock.d/x\n");
        // The order of the records matters. The removed clock 0.9-1 and the i386 libtool-tools 7-1
        // come before the records wanted, so taking the first record with a matching name would
        // give the wrong version. The description's second line begins with a space, which makes
        // it a continuation and not a Version field.
        Write(Dpkg() + QStringLiteral("/status"),
              "Package: clock\nStatus: deinstall ok config-files\nArchitecture: i386\nVersion: 0.9-1\n\n"
              "Package: clock\nStatus: install ok installed\nPriority: optional\nArchitecture: amd64\n"
              "Version: 1:3.4.1-2+deb12u1\nDescription: a clock\n Version: 9.9-9 in a continued line\n\n"
              "Package: libtool-tools\nStatus: install ok installed\nArchitecture: i386\nVersion: 7-1\n\n"
              "Package: libtool-tools\nStatus: install ok installed\nArchitecture: amd64\nVersion: 2.0\n");
    }

    QString Dpkg() const { return mRoot.filePath(QStringLiteral("dpkg")); }

    void List(const QString& name, const QByteArray& paths) { Write(Dpkg() + QStringLiteral("/info/") + name, paths); }

    // Creates the parent folders as needed. The file is flushed and closed when it goes out of
    // scope, so its contents are complete for whatever reads it next.
    static void Write(const QString& path, const QByteArray& bytes)
    {
        QDir().mkpath(QFileInfo(path).absolutePath());
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << path.toStdString();
        file.write(bytes);
    }

    QTemporaryDir mRoot;
};

TEST_F(SystemPackageVersionsTest, TheOwnerOfAFileGivesItsInstalledVersion)
{
    SystemPackageVersions packages(Dpkg());
    struct Case {
        const char* File;
        const char* Package;
        const char* Version;
        const char* Build;
    };
    // Paths must match a whole line of a list. /usr/bin/clo is only the beginning of a listed
    // path, and /usr/bin/clock.d appears only as the parent of one, so neither has an owner; nor
    // has a relative path. The version 1:3.4.1-2+deb12u1 comes back as version 3.4.1 and build
    // 2+deb12u1.
    const Case cases[] = {
        // The entry first; epoch dropped, revision as the build; the record
        // of another architecture and a removed one are passed over.
        {"/usr/share/applications/org.example.Clock.desktop", "clock", "3.4.1", "2+deb12u1"},
        {"/usr/bin/clock", "clock", "3.4.1", "2+deb12u1"},
        // Listed under /bin, asked under the merged /usr and the other way
        // round; a native version has no build.
        {"/usr/bin/tool", "libtool-tools", "2.0", ""},
        {"/lib/tool/helper", "libtool-tools", "2.0", ""},
        {"/usr/bin/clo", "", "", ""},
        {"/usr/bin/clock.d", "", "", ""},
        {"relative/clock", "", "", ""},
    };
    for (const Case& each : cases) {
        const PackageVersion found = packages.Owning({QString::fromLatin1(each.File)}, kGoOn);
        EXPECT_EQ(found.Package, QLatin1String(each.Package)) << each.File;
        EXPECT_EQ(found.Version, QLatin1String(each.Version)) << each.File;
        EXPECT_EQ(found.Build, QLatin1String(each.Build)) << each.File;
    }
    // The first file a package owns decides.
    EXPECT_EQ(packages.Owning({QStringLiteral("/opt/none"), QStringLiteral("/usr/bin/tool")}, kGoOn).Package,
              QStringLiteral("libtool-tools"));

    // The table above shows that this file has an owner, so the empty answer comes from the flag
    // alone.
    const std::atomic_bool cancelled = true;
    EXPECT_FALSE(packages.Owning({QStringLiteral("/usr/bin/clock")}, cancelled).Found());
    // A database folder that does not exist means no owner is found; it is not an error.
    EXPECT_FALSE(SystemPackageVersions(mRoot.filePath(QStringLiteral("none")))
                     .Owning({QStringLiteral("/usr/bin/clock")}, kGoOn)
                     .Found());
}

TEST_F(SystemPackageVersionsTest, ARecordInPlaceOfAFileIsPassedOverWithoutWaiting)
{
    // A pipe where a list should be would block a plain read for ever.
    ASSERT_EQ(::mkfifo(QFile::encodeName(Dpkg() + QStringLiteral("/info/aaa.list")).constData(), 0600), 0);
    // The second database has a good list but a pipe for its status file: the owner can be looked
    // up, its version cannot.
    QDir().mkpath(mRoot.filePath(QStringLiteral("fifo/info")));
    QFile::copy(Dpkg() + QStringLiteral("/info/clock.list"), mRoot.filePath(QStringLiteral("fifo/info/clock.list")));
    ASSERT_EQ(::mkfifo(QFile::encodeName(mRoot.filePath(QStringLiteral("fifo/status"))).constData(), 0600), 0);

    // The pipe among the lists costs only itself; clock.list is still searched.
    EXPECT_EQ(SystemPackageVersions(Dpkg()).Owning({QStringLiteral("/usr/bin/clock")}, kGoOn).Version,
              QStringLiteral("3.4.1"));
    const PackageVersion noStatus =
        SystemPackageVersions(mRoot.filePath(QStringLiteral("fifo"))).Owning({QStringLiteral("/usr/bin/clock")}, kGoOn);
    // A package name without a version record does not count as found.
    EXPECT_FALSE(noStatus.Found());
}

TEST_F(SystemPackageVersionsTest, AFlatpakEntryGivesItsNewestReleaseAndCommit)
{
    // Sixteen characters four times over make 64, the length of a SHA-256 in hex. The build
    // expected below is the first 12 of them, 0123456789ab.
    const QString commit = QStringLiteral("0123456789abcdef").repeated(4);
    // Below app, the folders are the application id, the architecture, the branch and the commit.
    const QString deployment = mRoot.filePath(QStringLiteral("flatpak/app/org.example.Notes/x86_64/stable/")) + commit;
    const QString entry = deployment + QStringLiteral("/export/share/applications/org.example.Notes.desktop");
    Write(entry, "[Desktop Entry]\nType=Application\nName=Notes\nExec=flatpak run org.example.Notes\n");
    Write(deployment + QStringLiteral("/files/share/metainfo/org.example.Notes.metainfo.xml"),
          "<?xml version=\"1.0\"?><component><id>org.example.Notes</id><releases>"
          "<release version=\"5.2\" date=\"2024-05-01\"/><release version=\"5.1\" date=\"2024-01-01\"/>"
          "</releases></component>");
    // Flatpak's exports link to the deployment.
    const QString exported = mRoot.filePath(
        QStringLiteral("flatpak/exports/share/applications/org.example.Notes.desktop"));
    QDir().mkpath(QFileInfo(exported).absolutePath());
    // The exported path itself contains no commit, so the link has to be followed before the
    // deployment can be recognised.
    ASSERT_TRUE(QFile::link(entry, exported));

    // The dpkg database of the fixture lists no such file, so this answer can only come from the
    // Flatpak side.
    const PackageVersion found = SystemPackageVersions(Dpkg()).Owning({exported}, kGoOn);
    EXPECT_EQ(found.Package, QStringLiteral("org.example.Notes"));
    EXPECT_EQ(found.Version, QStringLiteral("5.2"));
    EXPECT_EQ(found.Build, commit.left(12));

    // Without releases the id is still known; a file outside a deployment
    // is no Flatpak's.
    QFile::remove(deployment + QStringLiteral("/files/share/metainfo/org.example.Notes.metainfo.xml"));
    // With the metainfo gone only the version becomes empty; the result still names the package.
    EXPECT_EQ(FlatpakDeployment::ForExportedFile(exported).Version, QString());
    EXPECT_EQ(FlatpakDeployment::ForExportedFile(exported).Package, QStringLiteral("org.example.Notes"));
    EXPECT_FALSE(FlatpakDeployment::ForExportedFile(Dpkg() + QStringLiteral("/status")).Found());
}

// The machine's own dpkg agrees: its program belongs to the package dpkg,
// at the version dpkg-query reports.
TEST(SystemPackageVersionsOnThisSystem, DpkgOwnsItsOwnProgramAtTheVersionDpkgReports)
{
    const QString query = QStandardPaths::findExecutable(QStringLiteral("dpkg-query"));
    // Both the query program and the database are needed: one gives the expected version, the
    // other is what the code under test reads.
    if (query.isEmpty() || !QFileInfo::exists(QStringLiteral("/var/lib/dpkg/status"))) {
        GTEST_SKIP() << "this system keeps no dpkg database";
    }
    QProcess process;
    // No shell is involved, so ${Version} reaches dpkg-query unexpanded. The format has no line
    // break, so the output needs no trimming.
    process.start(query, {QStringLiteral("-W"), QStringLiteral("-f=${Version}"), QStringLiteral("dpkg")});
    ASSERT_TRUE(process.waitForFinished(30000));
    QString version;
    QString build;
    // The reported version is split by the same code as the one looked up, so this test is about
    // finding the owner and its record, not about the splitting rule.
    DpkgDatabase::SplitVersion(QString::fromUtf8(process.readAllStandardOutput()), version, build);

    // Without a folder argument the system's own database is searched, not the fixture's.
    const PackageVersion found = SystemPackageVersions().Owning({QStringLiteral("/usr/bin/dpkg")}, kGoOn);
    EXPECT_EQ(found.Package, QStringLiteral("dpkg"));
    EXPECT_EQ(found.Version, version);
    EXPECT_EQ(found.Build, build);
}

} // namespace
