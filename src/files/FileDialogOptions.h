#pragma once

#include "files/FileType.h"

#include <QFileInfo>
#include <QList>
#include <QString>

// What an open or save panel offers. Fresh, it describes an open panel titled
// "Open" in which one file or folder can be chosen.
class FileDialogOptions {
public:
    FileDialogOptions() = default;

    bool AllowMultipleSelection = false;
    bool AllowFolderSelection = true;
    bool AllowFileSelection = true;
    // Linux has no package folders that a file manager shows as one item, so
    // the option changes nothing there; kept for the callers that state it.
    bool AllowOpeningPackages = false;
    bool ShowInvisibleFiles = false;
    QFileInfo StartDirectory; // an empty path: none
    QString Title = QStringLiteral("Open");
    QString Prompt; // the line of text inside the panel, not its button
    QList<FileType> FilterExtensions;
    bool ResolveAliases = true;
    QString SaveFileName;
};
