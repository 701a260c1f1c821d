#pragma once

#include "files/FileDialogOptions.h"

#include <QFileInfo>
#include <QList>
#include <QStringList>

// Helpers on file items. This header: the modal open and save panels.
namespace FileItems {

// The items the user chose, in the panel's order; empty when cancelled.
QList<QFileInfo> GetOpenMasterDialog(const FileDialogOptions& options);

// The destination the user chose (it need not exist; nothing is created);
// none when cancelled.
QFileInfo GetSaveMasterDialog(const FileDialogOptions& options);

// A save panel for one file.
QFileInfo GetSaveFile(const QString& title, const QString& prompt, const QString& fileName,
                      const QFileInfo& startFolder, const QList<FileType>& fileTypes = {});

// An open panel for one file; the first item chosen, or none.
QFileInfo GetOpenFile(const QString& title, const QString& prompt, const QFileInfo& startFolder,
                      const QList<FileType>& fileTypes = {});

// The extensions the types allow, in order, without their leading dot.
QStringList AllowedExtensions(const QList<FileType>& fileTypes);

// The name a save panel proposes: at most 255 characters with the extension
// kept, ":", "/" and "\" made "_".
QString PreparedSaveFileName(const QString& name);

} // namespace FileItems
