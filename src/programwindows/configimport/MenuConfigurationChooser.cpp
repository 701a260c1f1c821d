/*
 * Runs the open panel for a menu configuration and passes the chosen file on to be read.
 * ChooseImport clears the last error, asks CanChoose, holds a flag while the panel is up, and
 * checks the owner window again afterwards, as it may have closed in the meantime. A refusal
 * leaves its sentence in the transfer error, except when the owner window is gone, which stays
 * silent.
 */
#include "programwindows/configimport/MenuConfigurationChooser.h"

#include "platform/FileDialogs.h"
#include "statusmenu/StatusMenuItem.h"
#include "statusmenu/TrayStatusItem.h"
#include "windows/WindowHelpers.h"

#include <QApplication>
#include <QWidget>

#include <exception>

namespace MenuConfigurationChooser {

namespace {
// Catches a second call that arrives while RunOpenPanel has not yet returned.
bool gChoosing = false;
}

bool OwnerIsAvailable(QWidget* window)
{
    if (!window) {
        return true;
    }
    // Only compares the pointer with the live windows and does not follow it, so a window deleted
    // while the panel was open is handled too.
    for (QWidget* open : QApplication::topLevelWidgets()) {
        if (open == window && open->isVisible()) {
            return true;
        }
    }
    return false;
}

bool CanChoose(QWidget* window)
{
    if (gChoosing) {
        MenuConfigurationTransfer::SetError(QStringLiteral("Another configuration chooser is already open."));
        return false;
    }
    const TrayStatusItem* item = StatusMenuItem::eStatusItem();
    if (item && item->IsTracking()) {
        MenuConfigurationTransfer::SetError(
            QStringLiteral("Close the application menu before choosing a configuration file."));
        return false;
    }
    return OwnerIsAvailable(window);
}

MenuConfigurationTransfer::DocumentRef ChooseImport(QWidget* window)
{
    MenuConfigurationTransfer::SetError(QString());
    if (!CanChoose(window)) {
        return nullptr;
    }
    gChoosing = true;
    MenuConfigurationTransfer::DocumentRef document;
    try {
        WindowHelpers::ActivateApplication();
        Platform::OpenPanelRequest request;
        request.Title = QStringLiteral("Import Menu Configuration");
        request.ButtonCaption = QStringLiteral("Import");
        request.ChooseFiles = true;
        request.ChooseFolders = false;
        request.MultipleSelection = false;
        request.TreatPackagesAsFolders = false;
        request.ResolveAliases = true;
        request.ShowHiddenFiles = false;
        request.CanCreateFolders = false;
        const QStringList chosen = Platform::Dialogs().RunOpenPanel(request);
        // A cancelled panel returns no file: the result stays null and the error stays empty.
        if (chosen.size() == 1 && OwnerIsAvailable(window)) {
            document = MenuConfigurationTransfer::ReadFile(chosen.first());
        }
    } catch (const std::exception& error) {
        MenuConfigurationTransfer::SetError(QStringLiteral("The configuration chooser could not open. ")
                                            + MenuConfigurationTransfer::ReadingErrorText(error));
        document.reset();
    }
    // Also reached after a caught exception. If the flag stayed set, every later chooser would be
    // refused.
    gChoosing = false;
    return document;
}

} // namespace MenuConfigurationChooser
