// The login item as an XDG autostart entry in a temporary config folder, seen
// through the controller: the statuses the entry gives and the changes the
// controller makes to it. The entry's Exec quoting is checked on its own.
#include "support/PreferenceFixtures.h"

#include "app/App.h"
#include "app/LoginItemController.h"
#include "app/LoginItemControllerTesting.h"
#include "core/DebugLogTesting.h"
#include "core/Startup.h"
#include "platform/ProductIdentity.h"
#include "platform/linux/DesktopEntryExec.h"
#include "platform/linux/XdgAutostartLoginItem.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

using Platform::LoginItem;
using Platform::Linux::XdgAutostartLoginItem;
namespace Exec = Platform::Linux::DesktopEntryExec;

// Given to the service as the entry's id and used unchanged as the file name in Entry(), so the
// suffix has to be part of it.
const QString kDesktopId = QStringLiteral("com.brenvikapps.vantrel.desktop");

// Runs the XDG login item on real files below a temporary folder. The environment variables lead
// the service there, and the tests then compare three things: the controller's status, the entry's
// bytes and the debug log.
class LoginItemAutostartTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The members exist before SetUp runs, so the preferences are loaded with mPrefs already
        // in place.
        CorePreferences::Load();
        // Install hands back the service that was there before, which is kept for TearDown. No
        // test creates a file at Executable(), so a status of 1 rests on what the entry says and
        // not on a program being there.
        mPrevious = Platform::ServiceSlot<LoginItem>::Install(
            std::make_unique<XdgAutostartLoginItem>(kDesktopId, Executable()));
        LoginItemControllerTesting::Reset();
        DebugLogTesting::Reset();
    }

    void TearDown() override
    {
        // Runs before the members are destroyed, so the service under test leaves the slot while
        // its folder and environment are still there.
        Platform::ServiceSlot<LoginItem>::Install(std::move(mPrevious));
        DebugLogTesting::Reset();
    }

    // A path with spaces, both kinds of quote, a backslash and a percent sign.
    QString Executable() const { return mConfig.path() + QStringLiteral("/My Apps/Van \"trel\" 's \\ 100%/vantrel"); }
    QString Folder() const { return mConfig.path() + QStringLiteral("/autostart"); }
    QString Entry() const { return Folder() + u'/' + kDesktopId; }

    // Replaces the whole entry. A failed ASSERT_TRUE leaves this helper but not the calling test.
    // The file is closed when the function returns, so the text is on disk before the controller
    // reads it.
    void WriteEntry(const QByteArray& text)
    {
        QDir().mkpath(Folder());
        QFile file(Entry());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(text);
    }

    // A missing entry and an empty one both give an empty array, which is why the tests of removal
    // ask QFile::exists instead.
    QByteArray ReadEntry() const
    {
        QFile file(Entry());
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    // Tells "never stored" (nullopt) from a stored false, which a plain bool could not do.
    std::optional<bool> StoredStartOnLogin()
    {
        const Platform::PlistValue value = mPrefs.Domain().CopyValue(QStringLiteral("StartOnLogin"),
                                                                     ProductIdentity::BundleIdentifier());
        return value.IsNil() ? std::nullopt : std::optional<bool>(value.BoolValue());
    }

    // Has to stay the first member: the two environment settings below take its path in their
    // initialisers, and members are built in the order of declaration.
    QTemporaryDir mConfig;
    TestSupport::ScopedEnv mEnv{"XDG_CONFIG_HOME", QFile::encodeName(mConfig.path())};
    // No system-wide entries unless a test puts them there.
    TestSupport::ScopedEnv mDirs{"XDG_CONFIG_DIRS", QFile::encodeName(mConfig.path() + QStringLiteral("/xdg"))};
    TestSupport::SimPreferences mPrefs;
    std::unique_ptr<LoginItem> mPrevious;
};

TEST_F(LoginItemAutostartTest, EnablingWritesAnEntryThatStartsThisProgram)
{
    // With no entry in the folder the status is 0, so the 1 read below comes from the change.
    ASSERT_EQ(LoginItemController::ReadStatus(), 0);

    ASSERT_TRUE(LoginItemController::SetEnabled(true)) << LoginItemController::LastError().toStdString();

    EXPECT_EQ(LoginItemController::ReadStatus(), 1);
    // Quoted for the Exec rules, then escaped once more for the key file.
    const QByteArray expected = "Exec=\"" + QFile::encodeName(mConfig.path())
                                + "/My Apps/Van \\\\\"trel\\\\\" 's \\\\\\\\ 100%%/vantrel\"\n";
    // In the file each double quote of the path has two backslashes before it, the path's one
    // backslash has become four, and the percent sign is doubled. The single quote stays as it is,
    // since it means nothing special inside double quotes.
    EXPECT_TRUE(ReadEntry().contains(expected)) << ReadEntry().toStdString();
    EXPECT_TRUE(ReadEntry().startsWith("[Desktop Entry]\n"));
    // Compares the whole log, so a second line would fail too. The 1 in the sentence is the status
    // after the change.
    EXPECT_EQ(DebugLogging::LogLines(), QStringList{QStringLiteral("Vantrel login item updated; state 1.")});
}

// The desktop's startup settings show the entry with the program's icon, and
// the desktop's own validator accepts what is written.
TEST_F(LoginItemAutostartTest, TheEntryNamesTheIconAndIsValid)
{
    ASSERT_TRUE(LoginItemController::SetEnabled(true));

    // The newline in front ties the key to the start of a line, so a longer key that ends in
    // "Icon" would not match.
    EXPECT_TRUE(ReadEntry().contains("\nIcon=com.brenvikapps.vantrel\n")) << ReadEntry().toStdString();
    const QString validator = QStandardPaths::findExecutable(QStringLiteral("desktop-file-validate"));
    // A missing validator fails the test rather than skipping it, so a machine without the tool
    // cannot pass unnoticed.
    ASSERT_FALSE(validator.isEmpty()) << "desktop-file-validate is not installed (scripts/packages names it)";
    QProcess check;
    // Joins standard error to standard output, so that one readAll() sees whatever the validator
    // prints.
    check.setProcessChannelMode(QProcess::MergedChannels);
    check.start(validator, {Entry()});
    ASSERT_TRUE(check.waitForFinished(30000));
    // The text after << is evaluated when the check fails and not otherwise, so on success this
    // readAll() does not use up the output that the next check reads.
    EXPECT_EQ(check.exitCode(), 0) << check.readAll().toStdString();
    // A remark printed along with exit code 0 counts as a failure as well.
    EXPECT_TRUE(check.readAll().trimmed().isEmpty());
}

TEST_F(LoginItemAutostartTest, AnEntryAlreadyInPlaceIsLeftAlone)
{
    ASSERT_TRUE(LoginItemController::SetEnabled(true));
    // The extra line marks the file: if the second SetEnabled wrote the entry again, the line
    // would be gone.
    WriteEntry(ReadEntry() + "Comment=kept by the user\n");
    // Drops the line logged by the first SetEnabled, so the empty log below speaks for the second
    // call alone.
    DebugLogTesting::Reset();

    EXPECT_TRUE(LoginItemController::SetEnabled(true));

    EXPECT_TRUE(ReadEntry().contains("Comment=kept by the user"));
    EXPECT_TRUE(DebugLogging::LogLines().isEmpty());
}

TEST_F(LoginItemAutostartTest, DisablingRemovesTheEntry)
{
    ASSERT_TRUE(LoginItemController::SetEnabled(true));

    EXPECT_TRUE(LoginItemController::SetEnabled(false));

    EXPECT_FALSE(QFile::exists(Entry()));
    EXPECT_EQ(LoginItemController::ReadStatus(), 0);
    // The status is 0 by now, so the wish is already met and the call reports success.
    EXPECT_TRUE(LoginItemController::SetEnabled(false)); // nothing left to remove
}

TEST_F(LoginItemAutostartTest, StatusOfTheEntryFound)
{
    // Some cases append a key to this text, which works as long as the text ends with a newline.
    const QByteArray ours = XdgAutostartLoginItem::EntryText(Executable());
    // The rows show how the status is chosen: 1 for an entry that starts this program, 2 when the
    // desktop's switch turns it off, 0 when Hidden makes it count as absent, and 3 for an entry
    // that does not lead to this program or cannot be understood.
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
    // A malformed entry gives a status without a log line. Compare
    // AnEntryThatIsNotAFileCannotBeRead, where the status is -1 and a line is logged.
    EXPECT_TRUE(DebugLogging::LogLines().isEmpty());
}

// Entries the user wrote: the launch they cause must not delete them, and
// neither switch of the login item touches them.
TEST_F(LoginItemAutostartTest, TheUsersOwnEntryIsNeverChanged)
{
    // The rows with status 1 match by program name: "vantrel" inside the sh command, after env, or
    // in another folder such as /opt/old. The rest are 3 or, for the hidden one, 0.
    const struct {
        const char* name;
        QByteArray text;
        qint64 status;
    } cases[] = {
        {"a wrapper that starts this program by name",
         "[Desktop Entry]\nType=Application\nName=Mine\nExec=sh -c \"sleep 10; exec vantrel\"\n", 1},
        {"env in front", "[Desktop Entry]\nType=Application\nName=Mine\nExec=env QT_SCALE_FACTOR=2 vantrel\n", 1},
        {"another installed copy", "[Desktop Entry]\nType=Application\nName=Mine\nExec=/opt/old/vantrel\n", 1},
        {"another program", "[Desktop Entry]\nType=Application\nName=Mine\nExec=/usr/bin/other\n", 3},
        {"not a desktop entry", "this is not a desktop entry", 3},
        {"the user's own hidden override", "[Desktop Entry]\nType=Application\nName=Mine\nHidden=true\n", 0},
    };
    for (const auto& c : cases) {
        WriteEntry(c.text);
        EXPECT_EQ(LoginItemController::ReadStatus(), c.status) << c.name;

        // The launch: the registration becomes the preference, which is
        // then pushed back to the system.
        LoginItemController::Initialize();
        // Reconciling does nothing until start-up counts as handled, so without this the step
        // below would test nothing.
        Startup::SetApplicationStartupHandled(true);
        LoginItemController::ReconcileAfterPreferencesReload();
        // Set back so that the next round's Initialize again runs as it does before start-up has
        // completed.
        Startup::SetApplicationStartupHandled(false);
        EXPECT_EQ(ReadEntry(), c.text) << c.name;
        // An empty optional does not equal false, so this also requires that a value was stored
        // for the statuses 0 and 3.
        EXPECT_EQ(StoredStartOnLogin(), c.status == 1) << c.name;

        // Either switch refuses with a sentence or finds nothing to do.
        const bool on = LoginItemController::SetEnabled(true);
        // Enabling succeeds for status 1 because the state is already reached; for 0 and 3 it
        // would have to overwrite the user's file and is refused.
        EXPECT_EQ(on, c.status == 1) << c.name;
        if (!on) {
            EXPECT_TRUE(LoginItemController::LastError().startsWith(
                QStringLiteral("Vantrel did not write the autostart entry")))
                << c.name << ": " << LoginItemController::LastError().toStdString();
        }
        // The mirror image: with status 1 disabling would have to remove the user's entry and is
        // refused, while with 0 and 3 nothing of ours is there to remove and the call succeeds.
        EXPECT_EQ(LoginItemController::SetEnabled(false), c.status != 1) << c.name;
        EXPECT_EQ(ReadEntry(), c.text) << c.name;
    }
}

TEST_F(LoginItemAutostartTest, AnEntryThisProgramWroteForAnotherPathIsTakenOver)
{
    // The text has this program's own form, including the X-Vantrel-LoginItem key, but its path
    // ends in another name. The status is therefore 3, as for a stranger's entry, and yet the
    // entry may be replaced and later removed.
    WriteEntry(XdgAutostartLoginItem::EntryText(QStringLiteral("/opt/old/other-name")));
    EXPECT_EQ(LoginItemController::ReadStatus(), 3);

    ASSERT_TRUE(LoginItemController::SetEnabled(true)) << LoginItemController::LastError().toStdString();
    EXPECT_EQ(ReadEntry(), XdgAutostartLoginItem::EntryText(Executable()));

    ASSERT_TRUE(LoginItemController::SetEnabled(false));
    EXPECT_FALSE(QFile::exists(Entry()));
}

// A system-wide entry counts until the user's hidden override switches it off.
TEST_F(LoginItemAutostartTest, ASystemWideEntryIsReadAndSwitchedOffByAHiddenOverride)
{
    QTemporaryDir systemDir;
    // Replaces the fixture's setting for this test. The first folder of the list does not exist,
    // so the search has to go on to the second.
    TestSupport::ScopedEnv dirs("XDG_CONFIG_DIRS",
                                QFile::encodeName(mConfig.path() + QStringLiteral("/none:") + systemDir.path()));
    QDir().mkpath(systemDir.path() + QStringLiteral("/autostart"));
    QFile system(systemDir.path() + QStringLiteral("/autostart/") + kDesktopId);
    ASSERT_TRUE(system.open(QIODevice::WriteOnly));
    system.write("[Desktop Entry]\nType=Application\nName=Vantrel\nExec=vantrel\n");
    // Closing flushes the text; the status read below would otherwise find an empty file.
    system.close();
    EXPECT_EQ(LoginItemController::ReadStatus(), 1);

    // The system's file is not ours to delete, so disabling writes a hidden entry of the same file
    // name into the user's folder, where it takes precedence.
    ASSERT_TRUE(LoginItemController::SetEnabled(false)) << LoginItemController::LastError().toStdString();
    EXPECT_EQ(ReadEntry(), XdgAutostartLoginItem::HiddenEntryText());
    EXPECT_TRUE(ReadEntry().contains("Hidden=true"));
    EXPECT_EQ(LoginItemController::ReadStatus(), 0);
    EXPECT_TRUE(system.exists());

    // On again: the override, being ours, gives way to an entry of ours.
    ASSERT_TRUE(LoginItemController::SetEnabled(true)) << LoginItemController::LastError().toStdString();
    EXPECT_EQ(LoginItemController::ReadStatus(), 1);
    EXPECT_TRUE(ReadEntry().contains("X-Vantrel-LoginItem=true"));
}

TEST_F(LoginItemAutostartTest, AnEntryThatIsNotAFileCannotBeRead)
{
    // Makes a folder at the very path where the entry file belongs.
    QDir().mkpath(Entry());

    EXPECT_EQ(LoginItemController::ReadStatus(), -1);
    // Checked before SetEnabled is called, so this one line comes from the status read. LastError
    // below carries the same sentence without the prefix.
    EXPECT_EQ(DebugLogging::LogLines(), QStringList{QStringLiteral("Vantrel login item status: ") + Entry()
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

    // A file in place of the folder reads as "no entry", status 0 and not -1; the trouble shows
    // once something has to be written.
    EXPECT_EQ(LoginItemController::ReadStatus(), 0);
    EXPECT_FALSE(LoginItemController::SetEnabled(true));
    const QString sentence = QStringLiteral("The autostart folder ") + Folder()
                             + QStringLiteral(" could not be created.");
    EXPECT_EQ(LoginItemController::LastError(), sentence);
    EXPECT_EQ(DebugLogging::LogLines(), QStringList{QStringLiteral("Vantrel login item: ") + sentence});
}

TEST_F(LoginItemAutostartTest, WithoutAConfigOrHomeFolderThereIsNoService)
{
    TestSupport::ScopedEnv noConfig("XDG_CONFIG_HOME", QByteArray());
    TestSupport::ScopedEnv noHome("HOME", QByteArray());

    // Without a folder the status is -1, as for a service that is not available at all, and the
    // sentence is the same too.
    EXPECT_EQ(LoginItemController::ReadStatus(), -1);
    EXPECT_FALSE(LoginItemController::SetEnabled(true));
    EXPECT_EQ(LoginItemController::LastError(), QStringLiteral("Linux did not provide a login item service."));
}

TEST_F(LoginItemAutostartTest, TheHomeFolderServesWhenNoConfigFolderIsSet)
{
    TestSupport::ScopedEnv noConfig("XDG_CONFIG_HOME", QByteArray());
    TestSupport::ScopedEnv home("HOME", QFile::encodeName(mConfig.path()));

    // The XDG default: the configuration folder is .config below the home folder.
    EXPECT_EQ(XdgAutostartLoginItem::AutostartFolder(), mConfig.path() + QStringLiteral("/.config/autostart"));
}

TEST_F(LoginItemAutostartTest, ABareProgramNameIsFoundOnThePath)
{
    const QString bin = mConfig.path() + QStringLiteral("/bin");
    QDir().mkpath(bin);
    QFile program(bin + QStringLiteral("/vantrel-start"));
    ASSERT_TRUE(program.open(QIODevice::WriteOnly));
    program.close();
    // The new file is not executable by itself, and a search of the PATH passes over files without
    // that permission.
    program.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    // Replaces the whole PATH, so a program installed on the machine cannot be what is found.
    TestSupport::ScopedEnv path("PATH", QFile::encodeName(bin));
    // The service handed back is dropped on purpose: mPrevious must go on holding the one from
    // before SetUp, which TearDown puts back.
    Platform::ServiceSlot<LoginItem>::Install(std::make_unique<XdgAutostartLoginItem>(kDesktopId, program.fileName()));

    // The bare name has to match the full path given to the service, and the %U behind it must not
    // get in the way.
    WriteEntry("[Desktop Entry]\nType=Application\nName=Vantrel\nExec=vantrel-start %U\n");

    EXPECT_EQ(LoginItemController::ReadStatus(), 1);
}

TEST(DesktopEntryExec, ArgumentsSurviveQuotingAndSplitting)
{
    // Holds characters that the quoting or a shell treats specially, with a plain path and an
    // empty argument at the two extremes.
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
    // The empty argument has to leave the quoting as something visible, or the join with blanks
    // would lose it and the lists would differ in length.
    ASSERT_TRUE(Exec::SplitArguments(quoted.join(u' '), split));
    EXPECT_EQ(split, arguments);
    EXPECT_EQ(Exec::QuoteArgument(QStringLiteral("/usr/bin/plain")), QStringLiteral("/usr/bin/plain"));
    // The blank calls for quotes around the whole, and each inner quote then gets a backslash: a
    // "b" becomes "a \"b\"".
    EXPECT_EQ(Exec::QuoteArgument(QStringLiteral("a \"b\"")), QStringLiteral("\"a \\\"b\\\"\""));
}

TEST(DesktopEntryExec, SplittingReadsWhatOthersWrite)
{
    // In the third row the closing quote does not end the argument: the d right behind it is
    // added, giving "/a b/cd". A doubled percent sign becomes one, while %U is passed through. An
    // empty value is valid and holds no arguments.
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
        // Checked after a failure too: an unterminated quote must leave the list empty rather than
        // half filled.
        EXPECT_EQ(split, c.arguments) << c.value.toStdString();
    }
}

} // namespace
