/*
 * Checks the help submenu that lists the maker's other applications.
 * ProductWeb::CreateBusinessMenu builds it from two sources that the tests fill: the domain names
 * listed in the preferences, and the bundle inspector that says what is installed under an
 * identifier. An application shows up when both know it, so the tests set up both before the call
 * and then read the MakerAppMenuItem entries from the menu.
 */
#include "support/AppFixture.h"

#include "platform/linux/DesktopEntryBundleInspector.h"
#include "platform/sim/SimBundleInspector.h"
#include "platform/sim/SimWorkspace.h"
#include "update/MakerAppMenuItem.h"
#include "windows/MainMenuItems.h"

#include <QDir>
#include <QMenu>
#include <QTemporaryDir>

namespace {

class BusinessMenuTest : public TestSupport::AppFixture {
protected:
    void SetUp() override
    {
        AppFixture::SetUp();
        // The simulated inspector is kept by pointer so that Install can add to it. The desktop
        // entry test puts another inspector in its place and so does not use Install.
        mBundles = &TestSupport::FreshSim<Platform::BundleInspector, Platform::Sim::SimBundleInspector>();
        mBundles->SetApplicationBundlePath(QStringLiteral("/apps/Vantrel.app"));
        Install(QStringLiteral("/apps/Vantrel.app"), QStringLiteral("com.brenvikapps.vantrel"),
                QStringLiteral("Vantrel"));
    }

    void Install(const QString& path, const QString& identifier, const QString& name)
    {
        Platform::BundleInfo info;
        info.Path = path;
        info.IsBundle = true;
        info.Identifier = identifier;
        info.Name = name;
        mBundles->SetBundleInfo(path, info);
    }

    static QStringList Titles()
    {
        QStringList titles;
        for (QAction* item : MainMenu::HelpBrenvik()->menu()->actions()) {
            if (qobject_cast<MakerAppMenuItem*>(item)) {
                titles << item->text();
            }
        }
        return titles;
    }

    Platform::Sim::SimBundleInspector* mBundles = nullptr;
};

TEST_F(BusinessMenuTest, ListsTheMakersOtherInstalledApplicationsByName)
{
    Install(QStringLiteral("/apps/Zeta.app"), QStringLiteral("com.brenvikapps.zeta"), QStringLiteral("Zeta"));
    Install(QStringLiteral("/apps/alpha.app"), QStringLiteral("com.brenvikapps.alpha"), QStringLiteral("alpha"));
    Install(QStringLiteral("/apps/Other.app"), QStringLiteral("org.other.app"), QStringLiteral("Other"));
    // Of these six, two remain: vantrel is the program itself, the name in capitals repeats alpha,
    // gone is not installed, and org.other.app belongs to another maker.
    for (const char* domain : {"com.brenvikapps.zeta", "com.brenvikapps.vantrel", "com.brenvikapps.alpha",
                               "COM.BRENVIKAPPS.ALPHA", "com.brenvikapps.gone", "org.other.app"}) {
        mPrefs->Domain().ListDomain(QString::fromLatin1(domain));
    }
    ProductWeb::CreateBusinessMenu();
    // The order ignores case. By character code "Zeta" would come first, since Z is 90 and a is
    // 97.
    EXPECT_EQ(Titles(), (QStringList{QStringLiteral("alpha"), QStringLiteral("Zeta")}));
    EXPECT_TRUE(MainMenu::HelpBrenvik()->isVisible());

    // For an empty list value(0) gives null, so the assertion below reports it instead of the test
    // crashing.
    auto* alpha = qobject_cast<MakerAppMenuItem*>(MainMenu::HelpBrenvik()->menu()->actions().value(0));
    ASSERT_NE(alpha, nullptr);
    EXPECT_EQ(alpha->BundleUID, QStringLiteral("com.brenvikapps.alpha"));
    EXPECT_EQ(alpha->EntryPath(), QStringLiteral("/apps/alpha.app"));
}

// On Linux the applications are desktop entries, read here by the real
// inspector: an item takes the entry's Name and its icon, not the file's.
TEST_F(BusinessMenuTest, AnItemShowsTheDesktopEntrysNameAndIcon)
{
    QTemporaryDir data;
    TestSupport::ScopedEnv home("XDG_DATA_HOME", QFile::encodeName(data.path()));
    // This directory does not exist, so entries installed on the machine that runs the test cannot
    // get into the menu.
    TestSupport::ScopedEnv dirs("XDG_DATA_DIRS", QFile::encodeName(data.filePath(QStringLiteral("none"))));
    ASSERT_TRUE(QDir(data.path()).mkpath(QStringLiteral("applications")));
    const QString entry = data.filePath(QStringLiteral("applications/com.brenvikapps.othertool.desktop"));
    QFile file(entry);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("[Desktop Entry]\nType=Application\nName=Other Tool & Co\nIcon=othertool\nExec=/bin/true\n");
    file.close();
    // The program's own entry, installed beside it, is not listed.
    QFile own(data.filePath(QStringLiteral("applications/com.brenvikapps.vantrel.desktop")));
    ASSERT_TRUE(own.open(QIODevice::WriteOnly));
    own.write("[Desktop Entry]\nType=Application\nName=Vantrel\nExec=/bin/true\n");
    own.close();
    // The inspector is put in after the environment and both files are ready, so it cannot miss
    // them, whenever it reads them.
    TestSupport::FreshSim<Platform::BundleInspector, Platform::Linux::DesktopEntryBundleInspector>();
    auto& workspace = TestSupport::FreshSim<Platform::Workspace, Platform::Sim::SimWorkspace>();
    QPixmap picture(16, 16);
    picture.fill(Qt::red);
    const QIcon icon(picture);
    workspace.SetIcon(entry, icon);
    mPrefs->Domain().ListDomain(QStringLiteral("com.brenvikapps.othertool"));
    mPrefs->Domain().ListDomain(QStringLiteral("com.brenvikapps.vantrel"));

    ProductWeb::CreateBusinessMenu();
    QList<MakerAppMenuItem*> items;
    for (QAction* action : MainMenu::HelpBrenvik()->menu()->actions()) {
        if (auto* item = qobject_cast<MakerAppMenuItem*>(action)) {
            items << item;
        }
    }
    ASSERT_EQ(items.size(), 1);
    EXPECT_EQ(items.first()->text(), QStringLiteral("Other Tool && Co"))
        << "the caption shows one \"&\", marking no key";
    // Copies of a QIcon share its cache key, so equal keys mean that the workspace's icon for this
    // entry was used.
    EXPECT_EQ(items.first()->icon().cacheKey(), icon.cacheKey());
    EXPECT_EQ(items.first()->EntryPath(), entry);
}

TEST_F(BusinessMenuTest, WithOnlyTheProgramItselfTheSubmenuIsHidden)
{
    // This one is installed, but its domain is not listed in the preferences, so it must not
    // appear.
    Install(QStringLiteral("/apps/Unused.app"), QStringLiteral("com.brenvikapps.unused"), QStringLiteral("Unused"));
    mPrefs->Domain().ListDomain(QStringLiteral("com.brenvikapps.vantrel"));
    ProductWeb::CreateBusinessMenu();
    EXPECT_TRUE(Titles().isEmpty());
    EXPECT_FALSE(MainMenu::HelpBrenvik()->isVisible());
    // The divider has to go with the submenu, or a separator would be left with nothing to set
    // apart.
    EXPECT_FALSE(MainMenu::HelpBrenvikDivider()->isVisible());
}

} // namespace
