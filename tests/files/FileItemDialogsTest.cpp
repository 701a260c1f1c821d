#include "files/FileItemDialogs.h"
#include "support/FilesFixture.h"

using namespace FileItems;

namespace {

class Panels : public TestSupport::FilesFixture {};

TEST_F(Panels, AFreshRecordDescribesAnOpenPanel)
{
    EXPECT_TRUE(GetOpenMasterDialog(FileDialogOptions()).isEmpty());
    ASSERT_EQ(Dialogs->OpenRequests().size(), 1);
    const Platform::OpenPanelRequest& request = Dialogs->OpenRequests().first();
    EXPECT_EQ(request.Title, QStringLiteral("Open"));
    EXPECT_TRUE(request.Message.isEmpty());
    EXPECT_EQ(request.ButtonCaption, QStringLiteral("Choose"));
    EXPECT_TRUE(request.ChooseFiles);
    EXPECT_TRUE(request.ChooseFolders);
    EXPECT_FALSE(request.MultipleSelection);
    EXPECT_FALSE(request.TreatPackagesAsFolders);
    EXPECT_FALSE(request.ShowHiddenFiles);
    EXPECT_TRUE(request.ResolveAliases);
    EXPECT_TRUE(request.CanCreateFolders);
    EXPECT_TRUE(request.StartFolder.isEmpty());
    EXPECT_TRUE(request.AllowedExtensions.isEmpty());
}

TEST_F(Panels, ExtensionsKeepTheirOrder)
{
    const QList<FileType> types{{QStringLiteral("Logs"), QStringLiteral(".txt; .log"), {}},
                                {QStringLiteral("Odd"), QStringLiteral("..md"), {}},
                                {QStringLiteral("All Files"), QStringLiteral(".*"), {}}};
    EXPECT_EQ(AllowedExtensions(types),
              (QStringList{QStringLiteral("txt"), QStringLiteral("log"), QStringLiteral(".md"), QStringLiteral("*")}));
}

TEST_F(Panels, OpenPanelsHandBackTheChosenItemsInOrder)
{
    const QStringList chosen{Path(QStringLiteral("c")), Path(QStringLiteral("a")), Path(QStringLiteral("b"))};
    Dialogs->QueueOpenAnswer(chosen);
    FileDialogOptions options;
    options.AllowMultipleSelection = true;
    options.StartDirectory = QFileInfo(Path(QStringLiteral("home")));
    const QList<QFileInfo> items = GetOpenMasterDialog(options);
    ASSERT_EQ(items.size(), 3);
    EXPECT_EQ(items.at(0).filePath(), chosen.at(0));
    EXPECT_EQ(items.at(2).filePath(), chosen.at(2));
    EXPECT_EQ(Dialogs->OpenRequests().last().StartFolder, Path(QStringLiteral("home")));

    Dialogs->QueueOpenAnswer(chosen);
    EXPECT_EQ(GetOpenFile(QStringLiteral("Import Sample Report"), QStringLiteral("Import"),
                          QFileInfo(Path(QStringLiteral("gone"))),
                          {{QStringLiteral("All Files"), QStringLiteral(".*"), {}}})
                  .filePath(),
              chosen.first());
    const Platform::OpenPanelRequest& request = Dialogs->OpenRequests().last();
    EXPECT_FALSE(request.ChooseFolders);
    EXPECT_TRUE(request.ChooseFiles);
    EXPECT_EQ(request.Message, QStringLiteral("Import"));
    EXPECT_TRUE(request.StartFolder.isEmpty()); // it does not exist
    EXPECT_EQ(request.AllowedExtensions, QStringList{QStringLiteral("*")});

    EXPECT_TRUE(GetOpenFile(QString(), QString(), QFileInfo()).filePath().isEmpty()); // cancelled
}

TEST_F(Panels, SavePanelsProposeACleanName)
{
    const struct {
        QString Given;
        QString Proposed;
    } cases[] = {
        {QStringLiteral("report.final.txt"), QStringLiteral("report.final.txt")},
        {QString(300, QLatin1Char('r')) + QStringLiteral(".txt"),
         QString(251, QLatin1Char('r')) + QStringLiteral(".txt")},
        {QString(300, QLatin1Char('r')), QString(255, QLatin1Char('r'))},
        // 255 bytes, not characters: "é" takes two, "😀" four, and neither is cut in half.
        {QString(200, QChar(0xE9)) + QStringLiteral(".txt"), QString(125, QChar(0xE9)) + QStringLiteral(".txt")},
        {QString(83, QChar(0x20AC)) + QString::fromUtf8("\xF0\x9F\x98\x80") + QStringLiteral(".txt"),
         QString(83, QChar(0x20AC)) + QStringLiteral(".txt")},
        {QStringLiteral("a/b:c.txt"), QStringLiteral("a_b_c.txt")},
        {QString(), QStringLiteral("Untitled")},
    };
    for (const auto& c : cases) {
        FileDialogOptions options;
        options.SaveFileName = c.Given;
        options.Title.clear();
        EXPECT_TRUE(GetSaveMasterDialog(options).filePath().isEmpty());
        EXPECT_EQ(Dialogs->SaveRequests().last().NameField, c.Proposed);
    }
    const Platform::SavePanelRequest& request = Dialogs->SaveRequests().last();
    EXPECT_TRUE(request.Title.isEmpty());
    EXPECT_EQ(request.ButtonCaption, QStringLiteral("Save"));
    EXPECT_TRUE(request.AllowOtherFileTypes);
    EXPECT_TRUE(request.CanCreateFolders);
}

TEST_F(Panels, SaveFileHandsBackTheDestination)
{
    const QString destination = Path(QStringLiteral("home/Debug Log for Vantrel.txt"));
    Dialogs->QueueSaveAnswer(destination);
    const QFileInfo chosen = GetSaveFile(QStringLiteral("Save Debug Log"), QString(),
                                         QStringLiteral("Debug Log for Vantrel.txt"), QFileInfo());
    EXPECT_EQ(chosen.filePath(), destination);
    EXPECT_FALSE(QFileInfo::exists(destination));
    EXPECT_EQ(Dialogs->SaveRequests().last().Title, QStringLiteral("Save Debug Log"));
    EXPECT_EQ(Dialogs->SaveRequests().last().NameField, QStringLiteral("Debug Log for Vantrel.txt"));
}

// An empty piece names nothing; kept, it lifted the whole filter.
TEST_F(Panels, EmptyExtensionPiecesAreSkipped)
{
    const QList<FileType> types{{QStringLiteral("Text"), QStringLiteral("txt;"), {}},
                                {QStringLiteral("Dot"), QStringLiteral(" . ; "), {}}};
    EXPECT_EQ(AllowedExtensions(types), QStringList{QStringLiteral("txt")});
}

} // namespace
