#pragma once

#include "platform/ServiceSlot.h"

#include <QString>
#include <QStringList>

namespace Platform {

// What an open panel shows and lets the user choose.
struct OpenPanelRequest {
    QString Title;
    QString Message; // the line of text inside the panel
    QString ButtonCaption;
    QString StartFolder;           // empty: the panel's own choice
    QStringList AllowedExtensions; // without dots; empty or "*" means any file
    bool ChooseFiles = true;
    bool ChooseFolders = true;
    bool MultipleSelection = false;
    bool ShowHiddenFiles = false;
    bool CanCreateFolders = true;
    bool TreatPackagesAsFolders = false;
    bool ResolveAliases = true;
};

// What a save panel shows.
struct SavePanelRequest {
    QString Title; // empty: the panel's own title
    QString Message;
    QString ButtonCaption;
    QString NameField;
    QString StartFolder;
    QStringList AllowedExtensions;
    bool ShowHiddenFiles = false;
    bool CanCreateFolders = true;
    bool TreatPackagesAsFolders = false;
    bool AllowOtherFileTypes = true;
    bool CanSelectHiddenExtension = true;
};

// The modal open and save panels.
class FileDialogs {
public:
    virtual ~FileDialogs() = default;

    // The chosen paths in the panel's order; empty when the user cancelled.
    virtual QStringList RunOpenPanel(const OpenPanelRequest& request) = 0;

    // The chosen destination (it need not exist); empty when the user cancelled.
    virtual QString RunSavePanel(const SavePanelRequest& request) = 0;
};

inline FileDialogs& Dialogs()
{
    return ServiceSlot<FileDialogs>::Get();
}

} // namespace Platform
