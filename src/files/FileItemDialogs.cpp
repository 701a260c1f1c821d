#include "files/FileItemDialogs.h"

#include "files/FileItemNames.h"
#include "platform/FileDialogs.h"

namespace FileItems {

namespace {

QString ExistingFolder(const QFileInfo& folder)
{
    if (folder.filePath().isEmpty() || !QFileInfo::exists(folder.absoluteFilePath())) {
        return {};
    }
    return folder.absoluteFilePath();
}

// One file of the given types, packages closed and invisible files hidden.
FileDialogOptions OneFileOptions(const QString& title, const QString& prompt, const QFileInfo& startFolder,
                                 const QList<FileType>& fileTypes)
{
    FileDialogOptions options;
    options.AllowFileSelection = true;
    options.AllowFolderSelection = false;
    options.AllowMultipleSelection = false;
    options.AllowOpeningPackages = false;
    options.FilterExtensions.append(fileTypes);
    options.Prompt = prompt;
    options.ShowInvisibleFiles = false;
    options.StartDirectory = startFolder;
    options.Title = title;
    return options;
}

} // namespace

QStringList AllowedExtensions(const QList<FileType>& fileTypes)
{
    QStringList extensions;
    for (const FileType& type : fileTypes) {
        const QStringList pieces = type.Extensions.split(QLatin1Char(';'));
        for (const QString& piece : pieces) {
            QString extension = piece.trimmed();
            if (extension.startsWith(QLatin1Char('.'))) {
                extension.remove(0, 1);
            }
            // "txt;" or a lone dot names no extension; kept, it would lift the
            // panel's whole filter.
            if (!extension.isEmpty()) {
                extensions.append(extension);
            }
        }
    }
    return extensions;
}

QString PreparedSaveFileName(const QString& name)
{
    return CleanFileName(Detail::FitFileName(name, kLongestFileName));
}

QList<QFileInfo> GetOpenMasterDialog(const FileDialogOptions& options)
{
    Platform::OpenPanelRequest request;
    request.AllowedExtensions = AllowedExtensions(options.FilterExtensions);
    request.ChooseFolders = options.AllowFolderSelection;
    request.ChooseFiles = options.AllowFileSelection;
    request.ResolveAliases = options.ResolveAliases;
    request.MultipleSelection = options.AllowMultipleSelection;
    request.ShowHiddenFiles = options.ShowInvisibleFiles;
    request.CanCreateFolders = true;
    request.TreatPackagesAsFolders = options.AllowOpeningPackages;
    request.Title = options.Title;
    request.Message = options.Prompt;
    request.ButtonCaption = QStringLiteral("Choose");
    request.StartFolder = ExistingFolder(options.StartDirectory);

    QList<QFileInfo> items;
    const QStringList chosen = Platform::Dialogs().RunOpenPanel(request);
    for (const QString& path : chosen) {
        items.append(QFileInfo(path));
    }
    return items;
}

QFileInfo GetSaveMasterDialog(const FileDialogOptions& options)
{
    Platform::SavePanelRequest request;
    request.AllowedExtensions = AllowedExtensions(options.FilterExtensions);
    const QString name = PreparedSaveFileName(options.SaveFileName);
    request.AllowOtherFileTypes = true;
    request.CanSelectHiddenExtension = true;
    request.CanCreateFolders = true;
    request.NameField = name.isEmpty() ? QStringLiteral("Untitled") : name;
    request.ShowHiddenFiles = options.ShowInvisibleFiles;
    request.TreatPackagesAsFolders = options.AllowOpeningPackages;
    request.Title = options.Title;
    request.Message = options.Prompt;
    request.ButtonCaption = QStringLiteral("Save");
    request.StartFolder = ExistingFolder(options.StartDirectory);

    const QString chosen = Platform::Dialogs().RunSavePanel(request);
    return chosen.isEmpty() ? QFileInfo() : QFileInfo(chosen);
}

QFileInfo GetSaveFile(const QString& title, const QString& prompt, const QString& fileName,
                      const QFileInfo& startFolder, const QList<FileType>& fileTypes)
{
    FileDialogOptions options = OneFileOptions(title, prompt, startFolder, fileTypes);
    options.SaveFileName = fileName;
    return GetSaveMasterDialog(options);
}

QFileInfo GetOpenFile(const QString& title, const QString& prompt, const QFileInfo& startFolder,
                      const QList<FileType>& fileTypes)
{
    const FileDialogOptions options = OneFileOptions(title, prompt, startFolder, fileTypes);
    const QList<QFileInfo> items = GetOpenMasterDialog(options);
    return items.isEmpty() ? QFileInfo() : items.first();
}

} // namespace FileItems
