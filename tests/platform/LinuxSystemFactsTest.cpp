/*
 * Checks how LinuxSystemFacts derives the system's name and version from os-release style files,
 * and the sandbox state from a .flatpak-info file. The tests put their input in temporary folders
 * and hand the paths to the constructor, so the machine's own os-release does not decide the
 * outcome. The kernel version still comes from the running machine.
 */
#include "platform/linux/LinuxSystemFacts.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <sys/utsname.h>

namespace {

class LinuxSystemFactsTest : public ::testing::Test {
protected:
    // Returns the full path inside mDir. The QFile is local, so its destructor flushes and closes
    // it before the caller can read the path.
    QString Write(const QString& name, const QByteArray& content)
    {
        const QString path = mDir.filePath(name);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(content);
        return path;
    }

    // Each test gets a new fixture and so an empty folder, which is deleted with the fixture.
    QTemporaryDir mDir;
};

TEST_F(LinuxSystemFactsTest, ReadsNameAndVersionFromOSRelease)
{
    // PRETTY_NAME stands before NAME, and VERSION_ID before ID, so matching only the end of a key
    // would pick the wrong line.
    const QString path = Write(QStringLiteral("os-release"),
                               "# comment\nPRETTY_NAME=\"Ubuntu 22.04.4 LTS\"\nNAME=\"Ubuntu\"\n"
                               "VERSION_ID=\"22.04\"\nID=ubuntu\n");
    Platform::Linux::LinuxSystemFacts facts(QStringLiteral("none.desktop"), {path});
    const Platform::OSVersion version = facts.SystemVersion();
    EXPECT_EQ(version.Major, 22);
    // "22.04" is read as numbers: the minor part "04" gives 4, and the absent third part gives 0.
    EXPECT_EQ(version.Minor, 4);
    EXPECT_EQ(version.Patch, 0);
    EXPECT_EQ(facts.SystemName(), "Ubuntu");
}

TEST_F(LinuxSystemFactsTest, UnquotesAndFallsBackToTheNextFile)
{
    const QString single = Write(QStringLiteral("single"), "NAME='Debian GNU/Linux'\nVERSION_ID='12'\n");
    // The first path does not exist, so the values must come from the second.
    Platform::Linux::LinuxSystemFacts facts(QStringLiteral("none.desktop"),
                                            {mDir.filePath(QStringLiteral("missing")), single});
    EXPECT_EQ(facts.SystemName(), "Debian GNU/Linux");
    EXPECT_EQ(facts.SystemVersion().Major, 12);
    EXPECT_EQ(facts.SystemVersion().Minor, 0);
}

TEST_F(LinuxSystemFactsTest, RollingSystemsUseTheKernelVersion)
{
    const QString path = Write(QStringLiteral("arch"), "NAME=\"Arch Linux\"\nBUILD_ID=rolling\n");
    Platform::Linux::LinuxSystemFacts facts(QStringLiteral("none.desktop"), {path});
    utsname names{};
    ASSERT_EQ(uname(&names), 0);
    // A release such as "6.8.0-45-generic" splits into "6", "8" and "0-45-generic". Only the major
    // part is compared, as later parts can carry text that toInt() turns into 0.
    const QStringList kernel = QString::fromLatin1(names.release).split(QLatin1Char('.'));
    EXPECT_EQ(facts.SystemVersion().Major, kernel.value(0).toInt());
    EXPECT_EQ(facts.SystemName(), "Arch Linux");
}

TEST_F(LinuxSystemFactsTest, AFlatpakInfoFileAtTheRootMeansASandbox)
{
    const QString home = QDir::homePath();
    struct Case {
        const char* name;
        const char* info; // nullptr: no file
        bool sandboxed;
        QString sandboxHome;
    };
    // The file's presence alone decides sandboxed; sandboxHome also needs a usable name under
    // [Application], and stays empty otherwise.
    const Case cases[] = {
        {"no file", nullptr, false, QString()},
        {"an application", "[Application]\nname=org.example.Tray\nruntime=x\n", true,
         home + QStringLiteral("/.var/app/org.example.Tray")},
        {"spaces around the name", "[Instance]\nname=other.App\n[Application]\n name = org.example.Tray \n", true,
         home + QStringLiteral("/.var/app/org.example.Tray")},
        {"a runtime only", "[Runtime]\nname=org.example.Platform\n", true, QString()},
        {"a name that is a path", "[Application]\nname=../../etc\n", true, QString()},
        {"an empty file", "", true, QString()},
    };
    for (const Case& c : cases) {
        QTemporaryDir root;
        // Tests the pointer, not the length: "" still creates an empty file, while nullptr creates
        // none.
        if (c.info) {
            QFile file(root.filePath(QStringLiteral(".flatpak-info")));
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write(c.info);
        }
        Platform::Linux::LinuxSystemFacts facts(QStringLiteral("none.desktop"), {}, root.path());
        EXPECT_EQ(facts.IsSandboxed(), c.sandboxed) << c.name;
        EXPECT_EQ(facts.SandboxHome(), c.sandboxHome) << c.name;
    }
}

TEST_F(LinuxSystemFactsTest, NoOSReleaseAtAllNamesLinux)
{
    Platform::Linux::LinuxSystemFacts facts(QStringLiteral("none.desktop"), {mDir.filePath(QStringLiteral("gone"))});
    EXPECT_EQ(facts.SystemName(), "Linux");
    EXPECT_FALSE(facts.IsSandboxed());
    EXPECT_EQ(facts.StartupVolume(), "/");
    EXPECT_FALSE(facts.ShortUserName().isEmpty());
    // No installed entry: the application object's name.
    EXPECT_EQ(facts.BundleName(), "Vantrel");
    // Offscreen tests have no panels.
    EXPECT_EQ(facts.MenuBarHeight(), 0.0);
}

} // namespace
