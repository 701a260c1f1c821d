/*
 * Checks how desktop entries are read, listed and started, using small entry files written into
 * temporary folders. The inspector tests go from one file's description to the list of installed
 * applications, which is redirected to the test's own folders through the XDG variables. The later
 * tests take the layers separately: what state an entry file has and whether the current desktop
 * shows it, then how its Exec line becomes arguments and a running process. Order matters
 * throughout: the environment is set before an inspector is created, and a generation number is
 * read before the change it should reveal.
 */
#include "platform/linux/DesktopEntryBundleInspector.h"
#include "platform/linux/DesktopEntryFile.h"
#include "platform/linux/DesktopEntryLaunch.h"
#include "platform/linux/XdgApplicationIndex.h"

#include "support/EventLoop.h"
#include "support/PreferenceFixtures.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/stat.h>

namespace {

// Opening for writing alone truncates, so a second call with the same path replaces the entry. The
// file is closed when the function returns, so the caller can read it at once. A failed open is
// reported with EXPECT because ASSERT cannot be used in a function that returns a value.
QString WriteEntry(const QString& path, const QByteArray& body)
{
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(body);
    return path;
}

TEST(DesktopEntryBundleInspector, DesktopEntriesAreBundles)
{
    QTemporaryDir folder;
    Platform::Linux::DesktopEntryBundleInspector inspector;
    // Outside the applications folders the identifier is simply the file name, with its ending
    // kept.
    const QString editor = WriteEntry(QDir(folder.path()).filePath(QStringLiteral("org.example.Editor.desktop")),
                                      "[Desktop Entry]\nType=Application\nName=Editor\nExec=/bin/true\n");
    const Platform::BundleInfo info = inspector.Inspect(editor);
    EXPECT_TRUE(info.IsBundle);
    EXPECT_EQ(info.Identifier, QStringLiteral("org.example.Editor.desktop"));
    EXPECT_EQ(info.Name, QStringLiteral("Editor"));
    EXPECT_FALSE(info.BackgroundOnly);
    EXPECT_TRUE(info.Version.isEmpty());

    const QString versioned = WriteEntry(QDir(folder.path()).filePath(QStringLiteral("versioned.desktop")),
                                         "[Desktop Entry]\nType=Application\nName=V\nExec=/bin/true\n"
                                         "Version=1.5\nX-AppImage-Version=3.2\n");
    // "Version" is the entry format's own, not the application's.
    EXPECT_EQ(inspector.Inspect(versioned).Version, QStringLiteral("3.2"));

    // NoDisplay is what sets this entry apart from the first one, which has the same kind of
    // program but is not background only.
    const QString daemon =
        WriteEntry(QDir(folder.path()).filePath(QStringLiteral("daemon.desktop")),
                   "[Desktop Entry]\nType=Application\nName=Daemon\nExec=/bin/true\nNoDisplay=true\n");
    EXPECT_TRUE(inspector.Inspect(daemon).BackgroundOnly);

    // Text without a group, a folder and an empty path all give a plain "not a bundle" answer that
    // callers can test through IsBundle.
    const QString broken = WriteEntry(QDir(folder.path()).filePath(QStringLiteral("broken.desktop")), "not an entry");
    EXPECT_FALSE(inspector.Inspect(broken).IsBundle);
    EXPECT_FALSE(inspector.Inspect(folder.path()).IsBundle);
    EXPECT_FALSE(inspector.Inspect(QString()).IsBundle);
}

TEST(DesktopEntryBundleInspector, TheProgramIsAnAgentWithCompiledInResources)
{
    Platform::Linux::DesktopEntryBundleInspector inspector;
    // A program on Linux has no bundle folder around it, so its executable file stands for the
    // bundle, and ":/" is the root of the resources Qt compiles into the program. Inspecting that
    // path has to work although it is no desktop entry.
    EXPECT_EQ(inspector.ApplicationBundlePath(), QCoreApplication::applicationFilePath());
    EXPECT_EQ(inspector.ApplicationResourcesFolder(), QStringLiteral(":/"));
    const Platform::BundleInfo own = inspector.Inspect(inspector.ApplicationBundlePath());
    EXPECT_TRUE(own.IsBundle);
    EXPECT_TRUE(own.IsAgent);
}

} // namespace

namespace {

TEST(DesktopEntryBundleInspector, ReadsWhatMatchingAndTitlesNeed)
{
    QTemporaryDir folder;
    Platform::Linux::DesktopEntryBundleInspector inspector;
    const QDir dir(folder.path());
    struct Case {
        const char* file;
        QByteArray body;
        bool bundle;
        const char* executable;
        bool background;
    };
    // TryExec comes before Exec: the first row has both and yields "/bin/sh", not "/bin/true".
    // Without TryExec the first word of Exec is reported as written, so "true %U" gives "true"
    // with no folder added. A TryExec program that is not there, or a Type other than Application,
    // means no bundle at all. Hidden and a foreign OnlyShowIn leave the entry a bundle but mark it
    // as background only.
    const Case cases[] = {
        {"tryexec.desktop",
         "[Desktop Entry]\nType=Application\nName=T\nTryExec=/bin/sh\nExec=/bin/true --x\n"
         "Icon=utilities-terminal\nStartupWMClass=TermClass\n",
         true, "/bin/sh", false},
        {"exec.desktop", "[Desktop Entry]\nType=Application\nName=E\nExec=true %U\n", true, "true", false},
        {"missing.desktop", "[Desktop Entry]\nType=Application\nName=M\nTryExec=/nonexistent/prog\nExec=x\n", false, "",
         false},
        {"link.desktop", "[Desktop Entry]\nType=Link\nName=L\nURL=https://example.org\n", false, "", false},
        {"hidden.desktop", "[Desktop Entry]\nType=Application\nName=H\nExec=true\nHidden=true\n", true, "true", true},
        {"elsewhere.desktop", "[Desktop Entry]\nType=Application\nName=O\nExec=true\nOnlyShowIn=NoSuchDesktop;\n", true,
         "true", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        const Platform::BundleInfo info = inspector.Inspect(
            WriteEntry(dir.filePath(QString::fromUtf8(c.file)), c.body));
        EXPECT_EQ(info.IsBundle, c.bundle);
        // For rows that are no bundle the remaining columns are only placeholders, so they are not
        // compared.
        if (!c.bundle) {
            continue;
        }
        EXPECT_EQ(info.Executable, QString::fromUtf8(c.executable));
        EXPECT_EQ(info.BackgroundOnly, c.background);
        EXPECT_EQ(info.BackgroundOnly, c.background);
    }
    // Reads the file that the first round of the loop left in the folder, as does the check of
    // exec.desktop below.
    const Platform::BundleInfo terminal = inspector.Inspect(dir.filePath(QStringLiteral("tryexec.desktop")));
    EXPECT_EQ(terminal.IconName, QStringLiteral("utilities-terminal"));
    EXPECT_EQ(terminal.StartupWMClass, QStringLiteral("TermClass"));
    EXPECT_TRUE(inspector.HasBundleForm(dir.filePath(QStringLiteral("exec.desktop"))));
    EXPECT_FALSE(inspector.HasBundleForm(folder.path()));
    EXPECT_FALSE(inspector.IsPackage(folder.path()));
}

TEST(DesktopEntryBundleInspector, InstalledApplicationsFollowTheDataFolders)
{
    // Each folder plays one level of the search order: the user's own data folder and the
    // system-wide one.
    QTemporaryDir home;
    QTemporaryDir system;
    // Both variables have to point at the temporary folders before the inspector exists, or the
    // applications of the machine running the test would appear in the list.
    TestSupport::ScopedEnv dataHome("XDG_DATA_HOME", QFile::encodeName(home.path()));
    TestSupport::ScopedEnv dataDirs("XDG_DATA_DIRS", QFile::encodeName(system.path()));
    ASSERT_TRUE(QDir(home.path()).mkpath(QStringLiteral("applications")));
    ASSERT_TRUE(QDir(system.path()).mkpath(QStringLiteral("applications/vendor")));
    const QString homeApps = QDir(home.path()).filePath(QStringLiteral("applications"));
    const QString systemApps = QDir(system.path()).filePath(QStringLiteral("applications"));
    WriteEntry(systemApps + QStringLiteral("/vendor/tool.desktop"),
               "[Desktop Entry]\nType=Application\nName=Vendor Tool\nExec=true\n");
    WriteEntry(systemApps + QStringLiteral("/editor.desktop"),
               "[Desktop Entry]\nType=Application\nName=System Editor\nExec=true\n");
    // This has the same identifier as the system's entry, and the user's folder takes precedence.
    // The list must therefore hold editor.desktop once, with the name "My Editor".
    WriteEntry(homeApps + QStringLiteral("/editor.desktop"),
               "[Desktop Entry]\nType=Application\nName=My Editor\nExec=true\n");

    Platform::Linux::DesktopEntryBundleInspector inspector;
    QStringList seen;
    for (const Platform::BundleInfo& info : inspector.InstalledApplications()) {
        seen.append(info.Identifier + QLatin1Char('=') + info.Name);
    }
    // Comparing whole lists also checks the order and that the hidden system entry does not turn
    // up a second time.
    EXPECT_EQ(seen, (QStringList{QStringLiteral("editor.desktop=My Editor"),
                                 QStringLiteral("vendor-tool.desktop=Vendor Tool")}));
    // Below an applications folder the identifier is the relative path with each slash turned into
    // a dash: vendor/tool.desktop becomes vendor-tool.desktop. Inspecting the file directly has to
    // agree with the list.
    EXPECT_EQ(inspector.Inspect(systemApps + QStringLiteral("/vendor/tool.desktop")).Identifier,
              QStringLiteral("vendor-tool.desktop"));

    // A package installed later is noticed through the folder, not by reading
    // the folders again at every question.
    const quint64 before = inspector.InstalledApplicationsGeneration();
    WriteEntry(systemApps + QStringLiteral("/new.desktop"), "[Desktop Entry]\nType=Application\nName=New\nExec=true\n");
    // The folder change is reported some time after the write, so the generation is polled. The
    // old value was taken before writing; taken afterwards it might already include the change,
    // and the wait would run out.
    ASSERT_TRUE(TestSupport::WaitUntil([&] { return inspector.InstalledApplicationsGeneration() != before; }));
    // Asks the inspector for a new list at each call, so it can be used again after every change.
    const auto installed = [&](const QString& identifier) {
        bool found = false;
        for (const Platform::BundleInfo& info : inspector.InstalledApplications()) {
            found = found || info.Identifier == identifier;
        }
        return found;
    };
    EXPECT_TRUE(installed(QStringLiteral("new.desktop")));

    // So is one in a vendor's subfolder.
    const quint64 beforeVendor = inspector.InstalledApplicationsGeneration();
    WriteEntry(systemApps + QStringLiteral("/vendor/other.desktop"),
               "[Desktop Entry]\nType=Application\nName=Other\nExec=true\n");
    // Needs its own starting value: the generation has already moved past the first one, so
    // comparing with that would succeed without any new change.
    ASSERT_TRUE(TestSupport::WaitUntil([&] { return inspector.InstalledApplicationsGeneration() != beforeVendor; }));
    EXPECT_TRUE(installed(QStringLiteral("vendor-other.desktop")));
}

} // namespace

namespace {

// Gives each test empty data folders of its own, with the applications folder in the system one
// and nothing in the user's.
class ApplicationFolders : public ::testing::Test {
protected:
    QString Apps() const { return QDir(mSystem.path()).filePath(QStringLiteral("applications")); }
    // The nested folders are made here because WriteEntry creates files but not the folders above
    // them.
    void SetUp() override { ASSERT_TRUE(QDir(mSystem.path()).mkpath(QStringLiteral("applications/sub/deeper"))); }

    // The folders must stay declared before the two variables: members are initialised in
    // declaration order, and the variables take their values from the folders' paths.
    QTemporaryDir mHome;
    QTemporaryDir mSystem;
    TestSupport::ScopedEnv mDataHome{"XDG_DATA_HOME", QFile::encodeName(mHome.path())};
    TestSupport::ScopedEnv mDataDirs{"XDG_DATA_DIRS", QFile::encodeName(mSystem.path())};
};

TEST_F(ApplicationFolders, LinksToFoldersAreNotFollowed)
{
    WriteEntry(Apps() + QStringLiteral("/editor.desktop"),
               "[Desktop Entry]\nType=Application\nName=Editor\nExec=true\n");
    WriteEntry(Apps() + QStringLiteral("/sub/deeper/tool.desktop"),
               "[Desktop Entry]\nType=Application\nName=Tool\nExec=true\n");
    // Both links lead back to the applications folder, the first directly and the second from
    // sub/deeper up two levels. Following them would list editor.desktop again as
    // loop-editor.desktop and could go round without end.
    ASSERT_TRUE(QFile::link(QStringLiteral("."), Apps() + QStringLiteral("/loop")));
    ASSERT_TRUE(QFile::link(QStringLiteral("../.."), Apps() + QStringLiteral("/sub/deeper/up")));

    Platform::Linux::DesktopEntryBundleInspector inspector;
    QStringList seen;
    for (const Platform::BundleInfo& info : inspector.InstalledApplications()) {
        seen.append(info.Identifier);
    }
    EXPECT_EQ(seen, (QStringList{QStringLiteral("editor.desktop"), QStringLiteral("sub-deeper-tool.desktop")}));
    const Platform::BundleInfo editor = inspector.Inspect(Apps() + QStringLiteral("/editor.desktop"));
    EXPECT_TRUE(editor.IsBundle);
    EXPECT_EQ(editor.Name, QStringLiteral("Editor"));
    // The index goes the other way, from identifier to file, and must find the same nested entry.
    // An identifier that could exist only through the link gives an empty path.
    EXPECT_EQ(Platform::Linux::XdgApplicationIndex::EntryPath(QStringLiteral("sub-deeper-tool.desktop")),
              Apps() + QStringLiteral("/sub/deeper/tool.desktop"));
    EXPECT_TRUE(Platform::Linux::XdgApplicationIndex::EntryPath(QStringLiteral("loop-editor.desktop")).isEmpty());
}

TEST_F(ApplicationFolders, AnEntryWhoseProgramIsInstalledLaterCountsOnceItIsThere)
{
    QTemporaryDir bin;
    const QString program = QDir(bin.path()).filePath(QStringLiteral("later-tool"));
    WriteEntry(Apps() + QStringLiteral("/later.desktop"),
               "[Desktop Entry]\nType=Application\nName=Later\nExec=" + QFile::encodeName(program) + " %U\n");
    WriteEntry(Apps() + QStringLiteral("/never.desktop"),
               "[Desktop Entry]\nType=Application\nName=Never\nExec=/nonexistent/never\n");
    Platform::Linux::DesktopEntryBundleInspector inspector;
    // Both entries are well formed, but neither program exists yet, so neither counts as
    // installed. A recheck that finds the same state returns false.
    EXPECT_TRUE(inspector.InstalledApplications().isEmpty());
    EXPECT_FALSE(inspector.RecheckInstalledApplications());
    const quint64 before = inspector.InstalledApplicationsGeneration();

    // Installed outside every applications folder: no folder change tells of it.
    QFile file(program);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("#!/bin/sh\n");
    file.close();
    // The execute permission is part of the setup: a file that cannot be run would not count as an
    // installed program.
    ASSERT_TRUE(file.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
    // The recheck itself notices the program and raises the generation, so code that watches only
    // that number learns of it too.
    ASSERT_TRUE(inspector.RecheckInstalledApplications());
    EXPECT_GT(inspector.InstalledApplicationsGeneration(), before);
    const QList<Platform::BundleInfo> installed = inspector.InstalledApplications();
    // Just one entry has been added, since the program of never.desktop is still absent.
    ASSERT_EQ(installed.size(), 1);
    EXPECT_EQ(installed.first().Identifier, QStringLiteral("later.desktop"));
    EXPECT_EQ(installed.first().Executable, program);
    EXPECT_FALSE(inspector.RecheckInstalledApplications()) << "nothing else came";
}

TEST(DesktopEntryFile, WhatMakesAnEntryAnApplication)
{
    QTemporaryDir folder;
    using State = Platform::Linux::DesktopEntryFile::State;
    // The states separate three kinds of failure. ProgramMissing is a proper entry that may count
    // later, once its program is there; a folder such as /usr is no program either. NotApplication
    // covers entries that cannot be started as written, such as an unclosed quote or no Exec,
    // unless DBusActivatable stands in for it. Unreadable is content with no group header at all.
    const struct {
        const char* name;
        QByteArray body;
        State state;
    } cases[] = {
        {"plain", "[Desktop Entry]\nType=Application\nName=P\nExec=true\n", State::Application},
        {"exec program missing", "[Desktop Entry]\nType=Application\nName=P\nExec=no-such-program-here %f\n",
         State::ProgramMissing},
        {"tryexec missing", "[Desktop Entry]\nType=Application\nName=P\nTryExec=/no/such\nExec=true\n",
         State::ProgramMissing},
        {"exec names a folder", "[Desktop Entry]\nType=Application\nName=P\nExec=/usr\n", State::ProgramMissing},
        {"d-bus only", "[Desktop Entry]\nType=Application\nName=P\nDBusActivatable=true\n", State::Application},
        {"nothing to start", "[Desktop Entry]\nType=Application\nName=P\n", State::NotApplication},
        {"unterminated quote", "[Desktop Entry]\nType=Application\nName=P\nExec=\"true\n", State::NotApplication},
        {"a link", "[Desktop Entry]\nType=Link\nName=P\nURL=https://example.org\n", State::NotApplication},
        {"other group", "[Something]\nType=Application\nExec=true\n", State::NotApplication},
        {"not a key file", "Exec=true\n", State::Unreadable},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = WriteEntry(QDir(folder.path()).filePath(QStringLiteral("e.desktop")), c.body);
        EXPECT_EQ(Platform::Linux::DesktopEntryFile::Read(path).Result(), c.state);
    }
    const QString fifo = QDir(folder.path()).filePath(QStringLiteral("fifo.desktop"));
    // Opening a named pipe for reading normally waits for a writer, and here there is none. Read
    // has to refuse it without waiting, or the test would hang.
    ASSERT_EQ(mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    EXPECT_EQ(Platform::Linux::DesktopEntryFile::Read(fifo).Result(), State::Unreadable);
}

TEST(DesktopEntryFile, ShownInTheCurrentDesktop)
{
    QTemporaryDir folder;
    const QString path = QDir(folder.path()).filePath(QStringLiteral("e.desktop"));
    // The desktops are tried in the order given, and the first one named in either key decides.
    // With "ubuntu:GNOME", OnlyShowIn=ubuntu shows the entry before NotShowIn=GNOME is considered.
    // If none is named, the entry is shown unless it has an OnlyShowIn list, which is why an empty
    // desktop fails OnlyShowIn=GNOME.
    const struct {
        const char* desktops;
        const char* keys;
        bool shown;
    } cases[] = {
        {"", "", true},
        {"", "OnlyShowIn=GNOME;\n", false},
        {"GNOME", "OnlyShowIn=KDE;GNOME;\n", true},
        {"ubuntu:GNOME", "NotShowIn=GNOME;\n", false},
        {"ubuntu:GNOME", "OnlyShowIn=ubuntu;\nNotShowIn=GNOME;\n", true},
        {"XFCE", "NotShowIn=GNOME;\n", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.desktops) + " / " + c.keys);
        // Set anew in each round, before the entry is read and asked.
        TestSupport::ScopedEnv desktop("XDG_CURRENT_DESKTOP", c.desktops);
        WriteEntry(path, QByteArray("[Desktop Entry]\nType=Application\nName=P\nExec=true\n") + c.keys);
        EXPECT_EQ(Platform::Linux::DesktopEntryFile::Read(path).ShownInCurrentDesktop(), c.shown);
    }
}

TEST(DesktopEntryLaunch, FieldCodesAreFilledOrLeftOut)
{
    QTemporaryDir folder;
    const QString path = QDir(folder.path()).filePath(QStringLiteral("e.desktop"));
    // The program is the first argument. No files are passed, so a code such as %U standing alone
    // vanishes without leaving an empty argument. %i becomes two arguments, and values with spaces
    // stay whole: "--name=%c" gives the single argument "--name=Tool Box". "%%U" ends as "%U" and
    // must not be expanded a second time.
    const struct {
        const char* exec;
        QStringList arguments;
    } cases[] = {
        {"true %U", {"true"}},
        {"true %f --x %F %u %d %D %n %N %v %m", {"true", "--x"}},
        {"true %i", {"true", "--icon", "my icon"}},
        {"true --name=%c", {"true", "--name=Tool Box"}},
        {"true %k", {"true", path}},
        {"true 100%%", {"true", "100%"}},
        {"true \"a b\" %%U", {"true", "a b", "%U"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.exec);
        WriteEntry(path,
                   QByteArray("[Desktop Entry]\nType=Application\nName=Tool Box\nIcon=my icon\nExec=") + c.exec + "\n");
        QStringList arguments;
        ASSERT_TRUE(
            Platform::Linux::DesktopEntryLaunch::Arguments(Platform::Linux::DesktopEntryFile::Read(path), arguments));
        EXPECT_EQ(arguments, c.arguments);
    }
}

TEST(DesktopEntryLaunch, TheProgramLearnsTheEntryAndItsOwnPid)
{
    QTemporaryDir folder;
    const QString out = QDir(folder.path()).filePath(QStringLiteral("out"));
    const QString script = QDir(folder.path()).filePath(QStringLiteral("record"));
    QFile file(script);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // The script writes to a temporary name and renames it only when done, so once the awaited
    // file exists its content is complete.
    file.write("#!/bin/sh\nprintf '%s\\n' \"$GIO_LAUNCHED_DESKTOP_FILE\" \"$GIO_LAUNCHED_DESKTOP_FILE_PID\" $$ "
               "\"$(pwd)\" \"$@\" > \"$0.tmp\" && mv \"$0.tmp\" \""
               + QFile::encodeName(out) + "\"\n");
    file.close();
    ASSERT_TRUE(file.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
    const QString entry = WriteEntry(QDir(folder.path()).filePath(QStringLiteral("record.desktop")),
                                     "[Desktop Entry]\nType=Application\nName=Rec\nPath=/tmp\nExec="
                                         + QFile::encodeName(script) + " %F one\n");
    QString error;
    const qint64 pid = Platform::Linux::DesktopEntryLaunch::Start(entry, error);
    ASSERT_GT(pid, 0) << error.toStdString();
    ASSERT_TRUE(TestSupport::WaitUntil([&] { return QFile::exists(out); }, 20000));
    QFile recorded(out);
    ASSERT_TRUE(recorded.open(QIODevice::ReadOnly));
    // The script prints one value per line. Skipping empty parts drops the piece after the last
    // newline, and an unset variable would make the list shorter and fail the comparison.
    const QStringList lines = QString::fromUtf8(recorded.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    // The announced pid and the shell's own $$ must both equal the pid Start returned, so the
    // program has to run in that very process. The folder comes from the Path key, and %F leaves
    // no argument before "one".
    EXPECT_EQ(lines, (QStringList{entry, QString::number(pid), QString::number(pid), QStringLiteral("/tmp"),
                                  QStringLiteral("one")}));

    const QString gone = WriteEntry(QDir(folder.path()).filePath(QStringLiteral("gone.desktop")),
                                    "[Desktop Entry]\nType=Application\nName=G\nExec=/no/such/program\n");
    // A failed start is told by pid 0, with the reason in the error text.
    EXPECT_EQ(Platform::Linux::DesktopEntryLaunch::Start(gone, error), 0);
    EXPECT_EQ(error, QStringLiteral("The program of this desktop entry is not installed."));
}

} // namespace
