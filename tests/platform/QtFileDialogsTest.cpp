/*
 * Checks how panel requests turn into Qt file dialogs. Two tests configure a dialog that is never
 * shown and read its settings back; the last one runs the real modal panel and compares the paths
 * it returns. For that, ChooseInRealPanel queues the user's choice before it opens the panel,
 * because the call that opens it does not return until the panel is closed.
 */
#include "platform/linux/widgets/QtFileDialogs.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QTemporaryDir>
#include <QTimer>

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
    // Files without folders, combined with multiple selection, must give ExistingFiles;
    // ExistingFile would limit the user to one.
    EXPECT_EQ(dialog.fileMode(), QFileDialog::ExistingFiles);
    EXPECT_EQ(dialog.labelText(QFileDialog::Accept), QStringLiteral("Choose"));
    EXPECT_TRUE(dialog.filter().testFlag(QDir::Hidden));
    EXPECT_FALSE(dialog.testOption(QFileDialog::ReadOnly));
    // The two extensions share a single filter, so the type box offers no way to list other files.
    // The save panel below differs: it adds a second filter.
    ASSERT_EQ(dialog.nameFilters().size(), 1);
    EXPECT_TRUE(dialog.nameFilters().first().contains(QStringLiteral("*.txt *.log")));
    auto* message = dialog.findChild<QLabel*>(QStringLiteral("panelMessage"));
    ASSERT_NE(message, nullptr);
    // The message holds markup on purpose: as plain text the label shows the tags literally
    // instead of a bold word.
    EXPECT_EQ(message->textFormat(), Qt::PlainText);
    EXPECT_EQ(message->text(), QStringLiteral("<b>Add</b>"));

    Platform::OpenPanelRequest folders;
    // Only ChooseFiles is switched off; choosing folders is left at the request's default.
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
    // Qt returns absolute paths here, so only the end is compared and the current folder does not
    // matter.
    EXPECT_TRUE(dialog.selectedFiles().first().endsWith(QStringLiteral("Vantrel Sample.txt")));
    EXPECT_EQ(dialog.nameFilters(), QStringList{QFileDialog::tr("All files (*)")}); // every file may be chosen

    request.Title = QStringLiteral("Export Sample Report");
    request.AllowedExtensions = {QStringLiteral("txt")};
    // A fresh dialog, so that nothing set for the first request can satisfy the checks on the
    // second.
    QFileDialog typed;
    QtFileDialogs::ConfigureSaveDialog(typed, request);
    EXPECT_EQ(typed.windowTitle(), QStringLiteral("Export Sample Report"));
    EXPECT_EQ(typed.nameFilters().size(), 2); // other types allowed
}

// What the user saw of a real panel, and the choice made in it.
struct PanelRun {
    QStringList Chosen;
    QString StartFolder;
    QStringList FileTypes;
};

// Opens the panel and answers it from within. The zero timer fires once the panel's own event loop
// runs, when the dialog is the active modal widget. The lambda may hold a reference to the local
// result because RunOpenPanel is still on the stack at that point.
PanelRun ChooseInRealPanel(const Platform::OpenPanelRequest& request, const QString& choice)
{
    PanelRun run;
    QTimer::singleShot(0, [&run, choice] {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        // Read before the choice is made: selecting a file by its full path moves the dialog to
        // that file's folder.
        run.StartFolder = dialog->directory().absolutePath();
        // This is the object name inside Qt's own widget dialog. If no such box is found the list
        // stays empty, which is why callers check that it is not.
        if (const auto* types = dialog->findChild<QComboBox*>(QStringLiteral("fileTypeCombo"))) {
            for (int i = 0; i < types->count(); ++i) {
                run.FileTypes.append(types->itemText(i));
            }
        }
        dialog->selectFile(choice);
        // QFileDialog declares accept as protected, so it is called by name through the
        // meta-object.
        QMetaObject::invokeMethod(dialog, "accept");
    });
    run.Chosen = QtFileDialogs().RunOpenPanel(request);
    return run;
}

// A link chosen in the panel is its target, for files and folders alike; the
// panel starts in the home folder and always names the files it offers.
TEST(QtFileDialogs, AChosenLinkIsItsTargetAndThePanelStartsAtHome)
{
    QTemporaryDir root;
    ASSERT_TRUE(root.isValid());
    const QDir folder(root.path());
    // The real file and folder lie in elsewhere, and links of the same names lie in the root, so a
    // resolved choice differs from an unresolved one by that part of the path.
    ASSERT_TRUE(folder.mkpath(QStringLiteral("elsewhere/Tools")));
    QFile entry(folder.filePath(QStringLiteral("elsewhere/editor.desktop")));
    ASSERT_TRUE(entry.open(QIODevice::WriteOnly));
    entry.close();
    ASSERT_TRUE(QFile::link(folder.filePath(QStringLiteral("elsewhere/editor.desktop")),
                            folder.filePath(QStringLiteral("editor.desktop"))));
    ASSERT_TRUE(
        QFile::link(folder.filePath(QStringLiteral("elsewhere/Tools")), folder.filePath(QStringLiteral("Tools"))));
    // The temporary folder may itself be reached through a link, so resolved choices are compared
    // with its canonical path.
    const QString canonicalRoot = QFileInfo(root.path()).canonicalFilePath();

    Platform::OpenPanelRequest files;
    files.ChooseFolders = false;
    files.MultipleSelection = true;
    PanelRun run = ChooseInRealPanel(files, folder.filePath(QStringLiteral("editor.desktop")));
    EXPECT_EQ(run.Chosen, QStringList{canonicalRoot + QStringLiteral("/elsewhere/editor.desktop")});
    EXPECT_EQ(run.StartFolder, QDir::homePath());
    EXPECT_FALSE(run.FileTypes.isEmpty());
    // The request names no extensions; even then the type box may not contain a blank line.
    EXPECT_FALSE(run.FileTypes.contains(QString())) << run.FileTypes.join(QLatin1Char('|')).toStdString();

    Platform::OpenPanelRequest folders;
    folders.ChooseFiles = false;
    folders.StartFolder = root.path();
    run = ChooseInRealPanel(folders, folder.filePath(QStringLiteral("Tools")));
    EXPECT_EQ(run.Chosen, QStringList{canonicalRoot + QStringLiteral("/elsewhere/Tools")});
    // A start folder given in the request replaces the home folder and is used as written, not in
    // canonical form.
    EXPECT_EQ(run.StartFolder, root.path());
    EXPECT_FALSE(run.FileTypes.isEmpty());

    // Links stay links when the caller says so.
    files.ResolveAliases = false;
    run = ChooseInRealPanel(files, folder.filePath(QStringLiteral("editor.desktop")));
    // The expected path is built from the folder as given, so neither the link nor its parents may
    // be resolved.
    EXPECT_EQ(run.Chosen, QStringList{folder.filePath(QStringLiteral("editor.desktop"))});
}

} // namespace
