#include "platform/linux/widgets/QtFileDialogs.h"

#include <QAbstractItemView>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QLabel>

namespace Platform::Linux {

namespace {

QString AllFilesFilter()
{
    return QFileDialog::tr("All files (*)");
}

// Name filters for the allowed extensions. When any file may be chosen the
// list still names that choice: an empty "Files of type" list reads as a fault.
QStringList NameFilters(const QStringList& extensions, bool addAllFiles)
{
    QStringList patterns;
    for (const QString& extension : extensions) {
        if (extension == QLatin1String("*") || extension.isEmpty()) {
            return {AllFilesFilter()};
        }
        patterns.append(QStringLiteral("*.") + extension);
    }
    if (patterns.isEmpty()) {
        return {AllFilesFilter()};
    }
    QStringList filters{QFileDialog::tr("Allowed files (%1)").arg(patterns.join(QLatin1Char(' ')))};
    if (addAllFiles) {
        filters.append(AllFilesFilter());
    }
    return filters;
}

// Qt's own dialog does not resolve links on Linux whatever its options say:
// a chosen link becomes its target. One whose target is gone, or that loops,
// is handed on as chosen, for the caller to refuse in its own words.
QStringList ResolvedLinks(const QStringList& paths)
{
    QStringList resolved;
    resolved.reserve(paths.size());
    for (const QString& path : paths) {
        const QString target = QFileInfo(path).canonicalFilePath();
        resolved.append(target.isEmpty() ? path : target);
    }
    return resolved;
}

void AddMessage(QFileDialog& dialog, const QString& message)
{
    if (message.isEmpty()) {
        return;
    }
    auto* label = new QLabel(&dialog);
    label->setObjectName(QStringLiteral("panelMessage"));
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    label->setText(message);
    if (auto* grid = qobject_cast<QGridLayout*>(dialog.layout())) {
        grid->addWidget(label, grid->rowCount(), 0, 1, grid->columnCount());
    }
}

void ApplyCommon(QFileDialog& dialog, bool showHidden, bool canCreateFolders, const QString& folder)
{
    dialog.setOption(QFileDialog::DontUseNativeDialog, true);
    dialog.setOption(QFileDialog::ReadOnly, !canCreateFolders);
    QDir::Filters filter = QDir::AllEntries | QDir::NoDotAndDotDot | QDir::AllDirs;
    if (showHidden) {
        filter |= QDir::Hidden;
    }
    dialog.setFilter(filter);
    // Without a folder of its own the panel would start in the program's
    // working folder, which means nothing to the user.
    dialog.setDirectory(folder.isEmpty() ? QDir::homePath() : folder);
}

} // namespace

void QtFileDialogs::ConfigureOpenDialog(QFileDialog& dialog, const OpenPanelRequest& request)
{
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    ApplyCommon(dialog, request.ShowHiddenFiles, request.CanCreateFolders, request.StartFolder);
    dialog.setWindowTitle(request.Title);
    dialog.setLabelText(QFileDialog::Accept, request.ButtonCaption);
    dialog.setOption(QFileDialog::DontResolveSymlinks, !request.ResolveAliases);
    if (request.ChooseFolders && !request.ChooseFiles) {
        dialog.setFileMode(QFileDialog::Directory);
        dialog.setOption(QFileDialog::ShowDirsOnly, true);
        if (request.MultipleSelection) {
            // Qt's folder mode picks one folder; its views can pick several.
            for (auto* view : dialog.findChildren<QAbstractItemView*>()) {
                view->setSelectionMode(QAbstractItemView::ExtendedSelection);
            }
        }
    } else {
        dialog.setFileMode(request.MultipleSelection ? QFileDialog::ExistingFiles : QFileDialog::ExistingFile);
        dialog.setNameFilters(NameFilters(request.AllowedExtensions, false));
    }
    AddMessage(dialog, request.Message);
}

void QtFileDialogs::ConfigureSaveDialog(QFileDialog& dialog, const SavePanelRequest& request)
{
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    ApplyCommon(dialog, request.ShowHiddenFiles, request.CanCreateFolders, request.StartFolder);
    if (!request.Title.isEmpty()) {
        dialog.setWindowTitle(request.Title);
    }
    dialog.setLabelText(QFileDialog::Accept, request.ButtonCaption);
    dialog.setNameFilters(NameFilters(request.AllowedExtensions, request.AllowOtherFileTypes));
    dialog.selectFile(request.NameField);
    AddMessage(dialog, request.Message);
}

QStringList QtFileDialogs::RunOpenPanel(const OpenPanelRequest& request)
{
    QFileDialog dialog;
    ConfigureOpenDialog(dialog, request);
    if (dialog.exec() != QDialog::Accepted) {
        return {};
    }
    return request.ResolveAliases ? ResolvedLinks(dialog.selectedFiles()) : dialog.selectedFiles();
}

QString QtFileDialogs::RunSavePanel(const SavePanelRequest& request)
{
    QFileDialog dialog;
    ConfigureSaveDialog(dialog, request);
    if (dialog.exec() != QDialog::Accepted) {
        return {};
    }
    const QStringList files = dialog.selectedFiles();
    return files.isEmpty() ? QString() : files.first();
}

} // namespace Platform::Linux
