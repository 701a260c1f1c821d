#include "files/FileItemNames.h"
#include "core/DebugLogTesting.h"
#include "foundation/UnsupportedFormatException.h"
#include "platform/linux/DesktopEntryBundleInspector.h"
#include "support/FilesFixture.h"

#include <QRegularExpression>

using namespace FileItems;

namespace {

struct NameCase {
    const char* Name;
    const char* Extension;
    const char* ExtensionWithDot;
    const char* WithoutExtension;
};

TEST(FileItemNames, TakesNamesApart)
{
    // clang-format off
    const NameCase cases[] = {
        {"a.tar.gz", "gz", ".gz", "a.tar"},
        {"README", "", "", "README"},
        {".profile", "", "", ".profile"},
        {"name.", "", ".", "name"},
        {"..x", "x", ".x", "."},
    };
    // clang-format on
    for (const NameCase& c : cases) {
        SCOPED_TRACE(c.Name);
        EXPECT_EQ(FileExtension(QString::fromUtf8(c.Name), false), QString::fromUtf8(c.Extension));
        EXPECT_EQ(FileExtension(QString::fromUtf8(c.Name), true), QString::fromUtf8(c.ExtensionWithDot));
        EXPECT_EQ(FileNameWithoutExtension(QString::fromUtf8(c.Name)), QString::fromUtf8(c.WithoutExtension));
    }
}

TEST(FileItemNames, NewExtensionStaysWithin255Bytes)
{
    EXPECT_EQ(FileNameWithNewExtension(QStringLiteral("report.txt"), QStringLiteral(".html")),
              QStringLiteral("report.html"));
    const QString longName(300, QLatin1Char('n'));
    EXPECT_EQ(FileNameWithNewExtension(longName, QStringLiteral(".html")),
              QString(250, QLatin1Char('n')) + QStringLiteral(".html"));
    // A character outside the basic plane is never cut in half.
    const QString wide = QString(249, QLatin1Char('n')) + QString::fromUtf8("\xF0\x9F\x98\x80")
                         + QStringLiteral("tail");
    const QString shortened = FileNameWithNewExtension(wide, QStringLiteral(".html"));
    EXPECT_EQ(shortened, QString(249, QLatin1Char('n')) + QStringLiteral(".html"));
    // Two bytes each: 125 fit before the five of the ending.
    EXPECT_EQ(FileNameWithNewExtension(QString(200, QChar(0xE9)), QStringLiteral(".html")),
              QString(125, QChar(0xE9)) + QStringLiteral(".html"));
    EXPECT_EQ(FileNameWithNewExtension(QStringLiteral("a"), QString(300, QLatin1Char('e'))),
              QString(255, QLatin1Char('e')));
}

TEST(FileItemNames, CleanFileNameReplacesOnlySeparators)
{
    EXPECT_EQ(CleanFileName(QStringLiteral("a:b/c\\d*?<>|")), QStringLiteral("a_b_c_d*?<>|"));
}

class FileItemFolders : public TestSupport::FilesFixture {};

TEST_F(FileItemFolders, WalkWithoutCreationNeedsTheHoldingFolder)
{
    QDir().mkpath(Path(QStringLiteral("base/A")));
    const QFileInfo base(Path(QStringLiteral("base")));

    const QFileInfo missingLeaf = GetSubFolderItem(base, {QStringLiteral("A"), QStringLiteral("file.txt")});
    EXPECT_EQ(missingLeaf.filePath(), Path(QStringLiteral("base/A/file.txt")));
    EXPECT_FALSE(missingLeaf.exists());

    EXPECT_TRUE(GetSubFolderItem(base, {QStringLiteral("B"), QStringLiteral("file.txt")}).filePath().isEmpty());
    EXPECT_EQ(GetSubFolderItem(base, {}).filePath(), base.filePath());
    EXPECT_TRUE(GetSubFolderItem(QFileInfo(), {QStringLiteral("A")}).filePath().isEmpty());
    EXPECT_TRUE(GetSubFolderItem(QFileInfo(QStringLiteral("/")), {}).filePath().isEmpty());
    // Names that are no single child end the walk.
    for (const QString& bad :
         {QStringLiteral(".."), QStringLiteral("a/b"), QStringLiteral(""), QStringLiteral("a") + QChar(0)}) {
        EXPECT_TRUE(GetSubFolderItem(base, {QStringLiteral("A"), bad}).filePath().isEmpty());
    }
}

TEST_F(FileItemFolders, WalkWithCreationMakesTheFoldersOnTheWayOnly)
{
    QDir().mkpath(Path(QStringLiteral("empty")));
    const QFileInfo item = GetSubFolderItem(true, QFileInfo(Path(QStringLiteral("empty"))),
                                            {QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("file.txt")});
    EXPECT_EQ(item.filePath(), Path(QStringLiteral("empty/A/B/file.txt")));
    EXPECT_TRUE(QFileInfo(Path(QStringLiteral("empty/A/B"))).isDir());
    EXPECT_FALSE(QFileInfo::exists(item.filePath()));
}

TEST_F(FileItemFolders, WalkWithCreationStopsAtAFile)
{
    WriteFile(QStringLiteral("blocked/A"), "not a folder");
    const QFileInfo item = GetSubFolderItem(true, QFileInfo(Path(QStringLiteral("blocked"))),
                                            {QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("file.txt")});
    EXPECT_TRUE(item.filePath().isEmpty());
    EXPECT_FALSE(QFileInfo::exists(Path(QStringLiteral("blocked/A/B"))));
    ASSERT_EQ(LogLines().size(), 1);
    EXPECT_EQ(LogLines().first(),
              Path(QStringLiteral("blocked/A"))
                  + QStringLiteral(" is a file, not a folder, and a folder inside it was asked for."));
}

TEST_F(FileItemFolders, SupportFolderIsMadePrivateButItsLastItemIsNot)
{
    const QFileInfo reports = GetLocalSupportFile(true, true, {QStringLiteral("Crash Reports")});
    const QString support = Path(QStringLiteral("data/com.brenvikapps.vantrel"));
    EXPECT_EQ(reports.filePath(), support + QStringLiteral("/Crash Reports"));
    EXPECT_FALSE(QFileInfo::exists(reports.filePath()));
    EXPECT_TRUE(QFileInfo(support).isDir());
    EXPECT_EQ(QFile::permissions(support) & (QFileDevice::ReadOther | QFileDevice::ReadGroup), 0);

    EXPECT_THROW(GetLocalSupportFile(true, false, {QStringLiteral("x")}), UnsupportedFormatException);
}

TEST_F(FileItemFolders, ResourcesComeFromTheBundleThenFromBesideIt)
{
    Bundles->SetApplicationBundlePath(Path(QStringLiteral("apps/Vantrel.app")));
    WriteFile(QStringLiteral("apps/Vantrel.app/Contents/Resources/WelcomeMenu.png"), "inside");
    WriteFile(QStringLiteral("apps/versionhistory.html"), "beside");

    EXPECT_EQ(GetLocalSupportFile(false, false, {QStringLiteral("WelcomeMenu.png")}).filePath(),
              Path(QStringLiteral("apps/Vantrel.app/Contents/Resources/WelcomeMenu.png")));
    EXPECT_EQ(GetLocalSupportFile(false, false, {QStringLiteral("versionhistory.html")}).filePath(),
              Path(QStringLiteral("apps/versionhistory.html")));
    const QFileInfo missing = GetLocalSupportFile(false, false, {QStringLiteral("nothing.png")});
    EXPECT_FALSE(missing.exists());
}

TEST_F(FileItemFolders, TemporaryItemsHaveRandomNamesInThePrivateFolder)
{
    const QRegularExpression pattern(QStringLiteral("^BVKTemp-[a-z0-9]{20}\\.html$"));
    const QFileInfo page = GetTempFolderItem(false, QStringLiteral(".html"));
    EXPECT_EQ(page.absolutePath(), Path(QStringLiteral("tmp")));
    EXPECT_TRUE(pattern.match(page.fileName()).hasMatch()) << page.fileName().toStdString();
    EXPECT_FALSE(QFileInfo::exists(page.filePath()));
    EXPECT_NE(GetTempFolderItem(false, QStringLiteral(".html")).fileName(), page.fileName());

    const QFileInfo made = GetTempFolderItem(true, QStringLiteral("a/b"));
    ASSERT_TRUE(QFileInfo::exists(made.filePath()));
    EXPECT_TRUE(made.fileName().endsWith(QStringLiteral("a_b")));
    EXPECT_EQ(QFileInfo(made.filePath()).size(), 0);
    const QFileDevice::Permissions groupAndOthers = QFileDevice::ReadGroup | QFileDevice::WriteGroup
                                                    | QFileDevice::ExeGroup | QFileDevice::ReadOther
                                                    | QFileDevice::WriteOther | QFileDevice::ExeOther;
    EXPECT_EQ(QFile::permissions(made.filePath()) & groupAndOthers, QFileDevice::Permissions());

    const QString file = WriteFile(QStringLiteral("plain.txt"), "x");
    EXPECT_TRUE(GetTempFolderItem(false, QString(), QFileInfo(file)).filePath().isEmpty());

    FileSys->SetTemporaryFolderError(QStringLiteral("The temporary folder is not private to this user."));
    EXPECT_TRUE(GetTempFolderItem(true, QString()).filePath().isEmpty());
}

TEST_F(FileItemFolders, LongTemporaryNamesAreCutByBytesAndKeepTheirEnding)
{
    const QString name = QString(200, QChar(0xE9)) + QStringLiteral(".html"); // 405 bytes
    const QFileInfo made = GetTempFolderItem(true, name);
    ASSERT_TRUE(QFileInfo::exists(made.filePath())) << made.filePath().toStdString();
    const QByteArray bytes = QFile::encodeName(made.fileName());
    EXPECT_LE(bytes.size(), kLongestFileName);
    EXPECT_GE(bytes.size(), kLongestFileName - 1);
    EXPECT_TRUE(
        QRegularExpression(QStringLiteral("^BVKTemp-[a-z0-9]{20}\u00E9+\\.html$")).match(made.fileName()).hasMatch())
        << made.fileName().toStdString();
}

TEST_F(FileItemFolders, TheTemporaryNameSearchGivesUpWithASentence)
{
    DebugLogTesting::Reset();
    const QString taken = WriteFile(QStringLiteral("BVKTemp-same.txt"), "x");
    const QFileInfo folder(QFileInfo(taken).absolutePath());
    const auto same = [] { return QStringLiteral("same"); };
    EXPECT_TRUE(Detail::TempFolderItem(false, QStringLiteral(".txt"), folder, same).filePath().isEmpty());
    EXPECT_TRUE(Detail::TempFolderItem(true, QStringLiteral(".txt"), folder, same).filePath().isEmpty());
    const QStringList log = DebugLogging::LogLines();
    ASSERT_EQ(log.size(), 2);
    EXPECT_EQ(log.first(),
              QStringLiteral("Vantrel found no unused temporary name in %1 after 100 tries.").arg(folder.filePath()));
    DebugLogTesting::Reset();
}

} // namespace

namespace {

// On Linux the program's resources are compiled in.
TEST_F(FileItemFolders, LinuxResourcesAreCompiledIn)
{
    Platform::ServiceSlot<Platform::BundleInspector>::Install(
        std::make_unique<Platform::Linux::DesktopEntryBundleInspector>());
    Bundles = nullptr;
    EXPECT_EQ(GetLocalSupportFile(false, false, {QStringLiteral("qt-project.org")}).filePath(),
              QStringLiteral(":/qt-project.org"));
    EXPECT_EQ(GetLocalSupportFile(false, false, {QStringLiteral("nothing.png")}).filePath(),
              QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("nothing.png")));
}

} // namespace
