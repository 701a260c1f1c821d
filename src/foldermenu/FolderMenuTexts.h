#pragma once

#include "foundation/PlatformWords.h"

#include <QString>

// The words of the folder menus that name the desktop's file manager, where
// the texts were first worded for another desktop.
namespace FolderMenuTexts {

inline QString FileManager()
{
    return PlatformWords::FileManager();
}

inline QString ShowInFileManager()
{
    return PlatformWords::ShowInFileManager();
}

} // namespace FolderMenuTexts
