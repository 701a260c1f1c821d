/*
 * Checks how desktop entries are presented as application bundles. Each test writes small .desktop
 * files into temporary folders, asks the inspector about them and compares the identifier, name,
 * program and background flag it reports. The last test points the XDG data variables at two such
 * folders before it creates the inspector, then follows the list of installed applications as an
 * entry is added. The running program is a case of its own, described as a bundle without any
 * desktop entry.
 */
#include "platform/linux/GioBundleInspector.h"

#include "support/EventLoop.h"
#include "support/PreferenceFixtures.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// The file is closed when the function returns, so the entry is complete on disk before a caller
// inspects it. Handing the path back lets the call stand inside Inspect().
QString WriteEntry(const QString& path, const QByteArray& body)
{
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(body);
    return path;
}

// For an entry outside the data folders the identifier is the plain file name, suffix included.
// NoDisplay=true is what turns into LSBackgroundOnly.
TEST(GioBundleInspector, DesktopEntriesAreBundles)
{
    QTemporaryDir folder;
    Platform::Linux::GioBundleInspector inspector;
    const QString editor = WriteEntry(QDir(folder.path()).filePath(QStringLiteral("org.example.Editor.desktop")),
                                      "[Desktop Entry]\nType=Application\nName=Editor\nExec=/bin/true\n");
    const Platform::BundleInfo info = inspector.Inspect(editor);
    EXPECT_TRUE(info.IsBundle);
    EXPECT_EQ(info.Identifier, QStringLiteral("org.example.Editor.desktop"));
    EXPECT_EQ(info.Name, QStringLiteral("Editor"));
    // A missing key also converts to false, so this holds whether the inspector leaves the key out
    // or writes it as false.
    EXPECT_FALSE(info.InfoDictionary.value(QStringLiteral("LSBackgroundOnly")).toBool());

    const QString daemon =
        WriteEntry(QDir(folder.path()).filePath(QStringLiteral("daemon.desktop")),
                   "[Desktop Entry]\nType=Application\nName=Daemon\nExec=/bin/true\nNoDisplay=true\n");
    EXPECT_TRUE(inspector.Inspect(daemon).InfoDictionary.value(QStringLiteral("LSBackgroundOnly")).toBool());

    // The content decides, not the suffix: a .desktop file without an entry in it is no bundle,
    // and neither is a folder or an empty path.
    const QString broken = WriteEntry(QDir(folder.path()).filePath(QStringLiteral("broken.desktop")), "not an entry");
    EXPECT_FALSE(inspector.Inspect(broken).IsBundle);
    EXPECT_FALSE(inspector.Inspect(folder.path()).IsBundle);
    EXPECT_FALSE(inspector.Inspect(QString()).IsBundle);
}

TEST(GioBundleInspector, TheProgramIsAnAgentWithCompiledInResources)
{
    Platform::Linux::GioBundleInspector inspector;
    // The program's own path is its executable, and its resources folder is the root of Qt's
    // compiled-in resources, so nothing has to be installed next to it.
    EXPECT_EQ(inspector.ApplicationBundlePath(), QCoreApplication::applicationFilePath());
    EXPECT_EQ(inspector.ApplicationResourcesFolder(), QStringLiteral(":/"));
    const Platform::BundleInfo own = inspector.Inspect(inspector.ApplicationBundlePath());
    EXPECT_TRUE(own.IsBundle);
    EXPECT_TRUE(own.InfoDictionary.value(QStringLiteral("NSUIElement")).toBool());
}

} // namespace

namespace {

TEST(GioBundleInspector, ReadsWhatMatchingAndTitlesNeed)
{
    QTemporaryDir folder;
    Platform::Linux::GioBundleInspector inspector;
    const QDir dir(folder.path());
    // The executable and background columns are compared only where bundle is true; in the other
    // rows they are fillers.
    struct Case {
        const char* file;
        QByteArray body;
        bool bundle;
        const char* executable;
        bool background;
    };
    // TryExec wins over Exec as the program: the first row expects "/bin/sh", not "/bin/true".
    // Without TryExec it is the first word of Exec, so "true %U" gives "true". A TryExec that does
    // not exist, or an entry of type Link, makes it no bundle at all. Hidden and foreign
    // OnlyShowIn entries stay bundles but count as background.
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
        if (!c.bundle) {
            continue;
        }
        EXPECT_EQ(info.Executable, QString::fromUtf8(c.executable));
        EXPECT_EQ(info.BackgroundOnly, c.background);
        // The flag is given twice, as a field and in the dictionary, and the two must agree.
        EXPECT_EQ(info.InfoDictionary.value(QStringLiteral("LSBackgroundOnly")).toBool(), c.background);
        EXPECT_EQ(info.InfoDictionary.value(QStringLiteral("CFBundlePackageType")).toString(), QStringLiteral("APPL"));
    }
    const Platform::BundleInfo terminal = inspector.Inspect(dir.filePath(QStringLiteral("tryexec.desktop")));
    EXPECT_EQ(terminal.IconName, QStringLiteral("utilities-terminal"));
    EXPECT_EQ(terminal.StartupWMClass, QStringLiteral("TermClass"));
    // HasBundleForm() must accept an entry's path and refuse a plain folder.
    EXPECT_TRUE(inspector.HasBundleForm(dir.filePath(QStringLiteral("exec.desktop"))));
    EXPECT_FALSE(inspector.HasBundleForm(folder.path()));
    EXPECT_FALSE(inspector.IsPackage(folder.path()));
}

TEST(GioBundleInspector, InstalledApplicationsFollowTheDataFolders)
{
    QTemporaryDir home;
    QTemporaryDir system;
    // With both variables redirected, the list holds just the entries written here and not those
    // of the machine the test runs on.
    TestSupport::ScopedEnv dataHome("XDG_DATA_HOME", QFile::encodeName(home.path()));
    TestSupport::ScopedEnv dataDirs("XDG_DATA_DIRS", QFile::encodeName(system.path()));
    ASSERT_TRUE(QDir(home.path()).mkpath(QStringLiteral("applications")));
    ASSERT_TRUE(QDir(system.path()).mkpath(QStringLiteral("applications/vendor")));
    const QString homeApps = QDir(home.path()).filePath(QStringLiteral("applications"));
    const QString systemApps = QDir(system.path()).filePath(QStringLiteral("applications"));
    // An entry in a subfolder takes the folder into its identifier, with a dash for the slash:
    // "vendor/tool.desktop" becomes "vendor-tool.desktop".
    WriteEntry(systemApps + QStringLiteral("/vendor/tool.desktop"),
               "[Desktop Entry]\nType=Application\nName=Vendor Tool\nExec=true\n");
    WriteEntry(systemApps + QStringLiteral("/editor.desktop"),
               "[Desktop Entry]\nType=Application\nName=System Editor\nExec=true\n");
    // This has the same identifier as the system's entry. The user's folder takes precedence, so
    // "editor.desktop" is listed once, as "My Editor".
    WriteEntry(homeApps + QStringLiteral("/editor.desktop"),
               "[Desktop Entry]\nType=Application\nName=My Editor\nExec=true\n");

    Platform::Linux::GioBundleInspector inspector;
    QStringList seen;
    for (const Platform::BundleInfo& info : inspector.InstalledApplications()) {
        seen.append(info.Identifier + QLatin1Char('=') + info.Name);
    }
    // The lists are compared in order, so a change in how the inspector sorts its result shows up
    // here too.
    EXPECT_EQ(seen, (QStringList{QStringLiteral("editor.desktop=My Editor"),
                                 QStringLiteral("vendor-tool.desktop=Vendor Tool")}));
    // Inspecting a path inside a data folder must give the identifier the list uses, not the bare
    // file name "tool.desktop".
    EXPECT_EQ(inspector.Inspect(systemApps + QStringLiteral("/vendor/tool.desktop")).Identifier,
              QStringLiteral("vendor-tool.desktop"));

    // A package installed later is noticed through the folder, not by reading
    // the folders again at every question.
    const quint64 before = inspector.InstalledApplicationsGeneration();
    // The generation was read before this write. Read afterwards, it might already include the
    // change, and the wait below would have nothing to wait for.
    WriteEntry(systemApps + QStringLiteral("/new.desktop"), "[Desktop Entry]\nType=Application\nName=New\nExec=true\n");
    ASSERT_TRUE(TestSupport::WaitUntil([&] { return inspector.InstalledApplicationsGeneration() != before; }));
    bool found = false;
    // Once the generation has moved on, the list must already include the new entry when it is
    // asked for again.
    for (const Platform::BundleInfo& info : inspector.InstalledApplications()) {
        found = found || info.Identifier == QLatin1String("new.desktop");
    }
    EXPECT_TRUE(found);
}

} // namespace
