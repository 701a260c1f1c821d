// The login item as an XDG autostart entry in a temporary config folder, seen
// through the controller: the statuses the entry gives and the changes the
// controller makes to it. The entry's Exec quoting is checked on its own.
#include "support/PreferenceFixtures.h"

#include "app/App.h"
#include "app/LoginItemController.h"
#include "platform/ProductIdentity.h"
#include "platform/linux/DesktopEntryExec.h"
#include "platform/linux/XdgAutostartLoginItem.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

using Platform::LoginItem;
using Platform::Linux::XdgAutostartLoginItem;
namespace Exec = Platform::Linux::DesktopEntryExec;

const QString kDesktopId = QStringLiteral("com.brenvikapps.vantrel.desktop");

class LoginItemAutostartTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        CorePreferences::Load();
        mPrevious = Platform::ServiceSlot<LoginItem>::Install(
            std::make_unique<XdgAutostartLoginItem>(kDesktopId, Executable()));
        LoginItemControllerTesting::Reset();
        DebugLogTesting::Reset();
    }

    void TearDown() override
    {
        Platform::ServiceSlot<LoginItem>::Install(std::move(mPrevious));
        DebugLogTesting::Reset();
    }

    // A path with spaces, both kinds of quote, a backslash and a percent sign.
    QString Executable() const
    {
        return mConfig.path() + QStringLiteral("/My Apps/Van \"trel\" 's \\ 100%/vantrel");
    }
    QString Folder() const { return mConfig.path() + QStringLiteral("/autostart"); }
    QString Entry() const { return Folder() + u'/' + kDesktopId; }

    void WriteEntry(const QByteArray& text)
    {
        QDir().mkpath(Folder());
        QFile file(Entry());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(text);
    }

    QByteArray ReadEntry() const
    {
        QFile file(Entry());
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    std::optional<bool> StoredStartOnLogin()
    {
        const Platform::PlistValue value =
            mPrefs.Domain().CopyValue(QStringLiteral("StartOnLogin"), ProductIdentity::BundleIdentifier());
        return value.IsNil() ? std::nullopt : std::optional<bool>(value.BoolValue());
    }

    QTemporaryDir mConfig;
    TestSupport::ScopedEnv mEnv{"XDG_CONFIG_HOME", QFile::encodeName(mConfig.path())};
    TestSupport::SimPreferences mPrefs;
    std::unique_ptr<LoginItem> mPrevious;
};

TEST_F(LoginItemAutostartTest, EnablingWritesAnEntryThatStartsThisProgram)
{
    ASSERT_EQ(LoginItemController::ReadStatus(), 0);

    ASSERT_TRUE(LoginItemController::SetEnabled(true)) << LoginItemController::LastError().toStdString();

    EXPECT_EQ(LoginItemController::ReadStatus(), 1);
    // Quoted for the Exec rules, then escaped once more for the key file.
    const QByteArray expected = "Exec=\"" + QFile::encodeName(mConfig.path())
                                + "/My Apps/Van \\\\\"trel\\\\\" 's \\\\\\\\ 100%%/vantrel\"\n";
    EXPECT_TRUE(ReadEntry().contains(expected)) << ReadEntry().toStdString();
    EXPECT_TRUE(ReadEntry().startsWith("[Desktop Entry]\n"));
    EXPECT_EQ(GlobalMethods::DebugLog(), QStringList{QStringLiteral("Vantrel login item updated; state 1.")});
}

TEST_F(LoginItemAutostartTest, AnEntryAlreadyInPlaceIsLeftAlone)
{
    ASSERT_TRUE(LoginItemController::SetEnabled(true));
    WriteEntry(ReadEntry() + "Comment=kept by the user\n");
    DebugLogTesting::Reset();

    EXPECT_TRUE(LoginItemController::SetEnabled(true));

    EXPECT_TRUE(ReadEntry().contains("Comment=kept by the user"));
    EXPECT_TRUE(GlobalMethods::DebugLog().isEmpty());
}

TEST_F(LoginItemAutostartTest, DisablingRemovesTheEntry)
{
    ASSERT_TRUE(LoginItemController::SetEnabled(true));

    EXPECT_TRUE(LoginItemController::SetEnabled(false));

    EXPECT_FALSE(QFile::exists(Entry()));
    EXPECT_EQ(LoginItemController::ReadStatus(), 0);
    EXPECT_TRUE(LoginItemController::SetEnabled(false));  // nothing left to remove
}

TEST_F(LoginItemAutostartTest, StatusOfTheEntryFound)
{
    const QByteArray ours = XdgAutostartLoginItem::EntryText(Executable());
    const struct {
        const char* name;
        QByteArray text;
        qint64 status;
    } cases[] = {
        {"ours", ours, 1},
        {"switched off in the desktop's settings", ours + "X-GNOME-Autostart-enabled=false\n", 2},
        {"hidden, which counts as deleted", ours + "Hidden=true\n", 0},
        {"another program", "[Desktop Entry]\nType=Application\nName=Vantrel\nExec=/usr/bin/other --flag\n", 3},
        {"not an application", "[Desktop Entry]\nType=Link\nName=Vantrel\nURL=https://example.invalid/\n", 3},
        {"no Exec", "[Desktop Entry]\nType=Application\nName=Vantrel\n", 3},
        {"an unterminated quote", "[Desktop Entry]\nType=Application\nName=V\nExec=\"/opt/vantrel\n", 3},
        {"not a desktop entry", QByteArray("\x01\x02 garbage\n[[[\n", 14), 3},
    };
    for (const auto& c : cases) {
        WriteEntry(c.text);
        EXPECT_EQ(LoginItemController::ReadStatus(), c.status) << c.name;
    }
    EXPECT_TRUE(GlobalMethods::DebugLog().isEmpty());
}

TEST_F(LoginItemAutostartTest, AnEntryNamingAnotherProgramIsTakenOverOrRemoved)
{
    WriteEntry("[Desktop Entry]\nType=Application\nName=Vantrel\nExec=/opt/old/vantrel\n");
    LoginItemController::Initialize();
    EXPECT_EQ(StoredStartOnLogin(), false);

    ASSERT_TRUE(LoginItemController::SetEnabled(true));
    EXPECT_EQ(LoginItemController::ReadStatus(), 1);

    WriteEntry("[Desktop Entry]\nType=Application\nName=Vantrel\nExec=/opt/old/vantrel\n");
    ASSERT_TRUE(LoginItemController::SetEnabled(false));
    EXPECT_FALSE(QFile::exists(Entry()));
}

TEST_F(LoginItemAutostartTest, ABrokenEntryIsReplacedWhenEnabling)
{
    WriteEntry("this is not a desktop entry");

    ASSERT_TRUE(LoginItemController::SetEnabled(true));

    EXPECT_EQ(LoginItemController::ReadStatus(), 1);
}

TEST_F(LoginItemAutostartTest, AnEntryThatIsNotAFileCannotBeRead)
{
    QDir().mkpath(Entry());

    EXPECT_EQ(LoginItemController::ReadStatus(), -1);
    EXPECT_EQ(GlobalMethods::DebugLog(),
              QStringList{QStringLiteral("Vantrel login item status: ") + Entry()
                          + QStringLiteral(" is not a regular file")});
    EXPECT_FALSE(LoginItemController::SetEnabled(true));
    EXPECT_EQ(LoginItemController::LastError(), Entry() + QStringLiteral(" is not a regular file"));
}

TEST_F(LoginItemAutostartTest, AFailedWriteKeepsItsSentence)
{
    // A file where the autostart folder should be: nothing can be written.
    QFile blocker(Folder());
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();

    EXPECT_EQ(LoginItemController::ReadStatus(), 0);
    EXPECT_FALSE(LoginItemController::SetEnabled(true));
    const QString sentence = QStringLiteral("The autostart folder ") + Folder() + QStringLiteral(" could not be created.");
    EXPECT_EQ(LoginItemController::LastError(), sentence);
    EXPECT_EQ(GlobalMethods::DebugLog(), QStringList{QStringLiteral("Vantrel login item: ") + sentence});
}

TEST_F(LoginItemAutostartTest, WithoutAConfigOrHomeFolderThereIsNoService)
{
    TestSupport::ScopedEnv noConfig("XDG_CONFIG_HOME", QByteArray());
    TestSupport::ScopedEnv noHome("HOME", QByteArray());

    EXPECT_EQ(LoginItemController::ReadStatus(), -1);
    EXPECT_FALSE(LoginItemController::SetEnabled(true));
    EXPECT_EQ(LoginItemController::LastError(), QStringLiteral("Linux did not provide a login item service."));
}

TEST_F(LoginItemAutostartTest, TheHomeFolderServesWhenNoConfigFolderIsSet)
{
    TestSupport::ScopedEnv noConfig("XDG_CONFIG_HOME", QByteArray());
    TestSupport::ScopedEnv home("HOME", QFile::encodeName(mConfig.path()));

    EXPECT_EQ(XdgAutostartLoginItem::AutostartFolder(), mConfig.path() + QStringLiteral("/.config/autostart"));
}

TEST_F(LoginItemAutostartTest, ABareProgramNameIsFoundOnThePath)
{
    const QString bin = mConfig.path() + QStringLiteral("/bin");
    QDir().mkpath(bin);
    QFile program(bin + QStringLiteral("/vantrel-start"));
    ASSERT_TRUE(program.open(QIODevice::WriteOnly));
    program.close();
    program.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    TestSupport::ScopedEnv path("PATH", QFile::encodeName(bin));
    Platform::ServiceSlot<LoginItem>::Install(std::make_unique<XdgAutostartLoginItem>(kDesktopId, program.fileName()));

    WriteEntry("[Desktop Entry]\nType=Application\nName=Vantrel\nExec=vantrel-start %U\n");

    EXPECT_EQ(LoginItemController::ReadStatus(), 1);
}

TEST(DesktopEntryExec, ArgumentsSurviveQuotingAndSplitting)
{
    const QStringList arguments = {
        QStringLiteral("/usr/bin/plain"),
        QStringLiteral("/opt/My Apps/vantrel"),
        QStringLiteral("say \"hi\" to 'them'"),
        QStringLiteral("back\\slash $HOME `cmd`"),
        QStringLiteral("100%"),
        QString(),
        QStringLiteral("tab\there;&|<>~*?#()"),
    };
    QStringList quoted;
    for (const QString& argument : arguments) {
        quoted.append(Exec::QuoteArgument(argument));
    }
    QStringList split;
    ASSERT_TRUE(Exec::SplitArguments(quoted.join(u' '), split));
    EXPECT_EQ(split, arguments);
    EXPECT_EQ(Exec::QuoteArgument(QStringLiteral("/usr/bin/plain")), QStringLiteral("/usr/bin/plain"));
    EXPECT_EQ(Exec::QuoteArgument(QStringLiteral("a \"b\"")), QStringLiteral("\"a \\\"b\\\"\""));
}

TEST(DesktopEntryExec, SplittingReadsWhatOthersWrite)
{
    const struct {
        QString value;
        bool ok;
        QStringList arguments;
    } cases[] = {
        {QStringLiteral("  vantrel   --flag  "), true, {QStringLiteral("vantrel"), QStringLiteral("--flag")}},
        {QStringLiteral("app %U"), true, {QStringLiteral("app"), QStringLiteral("%U")}},
        {QStringLiteral("\"/a b/c\"d e"), true, {QStringLiteral("/a b/cd"), QStringLiteral("e")}},
        {QStringLiteral("50%%off"), true, {QStringLiteral("50%off")}},
        {QStringLiteral("\"unterminated"), false, {}},
        {QString(), true, {}},
    };
    for (const auto& c : cases) {
        QStringList split;
        EXPECT_EQ(Exec::SplitArguments(c.value, split), c.ok) << c.value.toStdString();
        EXPECT_EQ(split, c.arguments) << c.value.toStdString();
    }
}

} // namespace
