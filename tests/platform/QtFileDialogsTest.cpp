#include "platform/linux/widgets/QtFileDialogs.h"

#include <QFileDialog>
#include <QLabel>

#include <gtest/gtest.h>

namespace {

using Platform::Linux::QtFileDialogs;

TEST(QtFileDialogs, OpenPanelSettings)
{
    Platform::OpenPanelRequest request;
    request.Title = QStringLiteral("Choose Files");
    request.Message = QStringLiteral("<b>Add</b>");
    request.ButtonCaption = QStringLiteral("Choose");
    request.ChooseFolders = false;
    request.MultipleSelection = true;
    request.ShowHiddenFiles = true;
    request.AllowedExtensions = {QStringLiteral("txt"), QStringLiteral("log")};
    QFileDialog dialog;
    QtFileDialogs::ConfigureOpenDialog(dialog, request);

    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Choose Files"));
    EXPECT_EQ(dialog.acceptMode(), QFileDialog::AcceptOpen);
    EXPECT_EQ(dialog.fileMode(), QFileDialog::ExistingFiles);
    EXPECT_EQ(dialog.labelText(QFileDialog::Accept), QStringLiteral("Choose"));
    EXPECT_TRUE(dialog.filter().testFlag(QDir::Hidden));
    EXPECT_FALSE(dialog.testOption(QFileDialog::ReadOnly));
    ASSERT_EQ(dialog.nameFilters().size(), 1);
    EXPECT_TRUE(dialog.nameFilters().first().contains(QStringLiteral("*.txt *.log")));
    auto* message = dialog.findChild<QLabel*>(QStringLiteral("panelMessage"));
    ASSERT_NE(message, nullptr);
    EXPECT_EQ(message->textFormat(), Qt::PlainText);
    EXPECT_EQ(message->text(), QStringLiteral("<b>Add</b>"));

    Platform::OpenPanelRequest folders;
    folders.ChooseFiles = false;
    folders.AllowedExtensions = {QStringLiteral("*")};
    QFileDialog folderDialog;
    QtFileDialogs::ConfigureOpenDialog(folderDialog, folders);
    EXPECT_EQ(folderDialog.fileMode(), QFileDialog::Directory);
    EXPECT_TRUE(folderDialog.testOption(QFileDialog::ShowDirsOnly));
}

TEST(QtFileDialogs, SavePanelSettings)
{
    Platform::SavePanelRequest request;
    request.NameField = QStringLiteral("Vantrel Sample.txt");
    request.ButtonCaption = QStringLiteral("Save");
    request.AllowedExtensions = {QStringLiteral("*")};
    QFileDialog dialog;
    QtFileDialogs::ConfigureSaveDialog(dialog, request);
    EXPECT_EQ(dialog.acceptMode(), QFileDialog::AcceptSave);
    EXPECT_FALSE(dialog.windowTitle().isEmpty()); // an empty title leaves the panel's own
    EXPECT_EQ(dialog.labelText(QFileDialog::Accept), QStringLiteral("Save"));
    EXPECT_TRUE(dialog.selectedFiles().first().endsWith(QStringLiteral("Vantrel Sample.txt")));
    EXPECT_TRUE(dialog.nameFilters().isEmpty()); // every file may be chosen

    request.Title = QStringLiteral("Export Sample Report");
    request.AllowedExtensions = {QStringLiteral("txt")};
    QFileDialog typed;
    QtFileDialogs::ConfigureSaveDialog(typed, request);
    EXPECT_EQ(typed.windowTitle(), QStringLiteral("Export Sample Report"));
    EXPECT_EQ(typed.nameFilters().size(), 2); // other types allowed
}

} // namespace
