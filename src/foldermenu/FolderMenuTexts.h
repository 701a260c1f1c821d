#pragma once

#include <QString>

// The words of the folder menus that name the desktop's file manager, where
// the texts were first worded for another desktop.
namespace FolderMenuTexts {

inline QString FileManager()
{
    return QStringLiteral("the file manager");
}

inline QString ShowInFileManager()
{
    return QStringLiteral("Show in File Manager");
}

} // namespace FolderMenuTexts
