#include "configimport/MenuConfigurationTransfer.h"

#include "configimport/MenuConfigurationDocument.h"
#include "foundation/GlobalMethodsExceptions.h"
#include "platform/FileDialogs.h"
#include "platform/FileSystem.h"
#include "statusmenu/StatusMenuItem.h"
#include "statusmenu/TrayStatusItem.h"
#include "windows/CoreBasicUIExtensions.h"

#include <QApplication>
#include <QFileInfo>
#include <QWidget>

#include <exception>

namespace MenuConfigurationTransfer {

namespace {

bool gChoosing = false;

QString ReadingErrorText(const std::exception& error)
{
    if (const auto* runtime = dynamic_cast<const RuntimeException*>(&error)) {
        return runtime->Message();
    }
    return QString::fromUtf8(error.what());
}

// A technical reason as the end of a sentence.
QString AsSentence(QString reason)
{
    if (reason.isEmpty()) {
        return reason;
    }
    reason[0] = reason.at(0).toUpper();
    if (!reason.endsWith(QLatin1Char('.'))) {
        reason.append(QLatin1Char('.'));
    }
    return reason;
}

} // namespace

DocumentRef ReadFile(const QString& file)
{
    SetError(QString());
    if (file.isEmpty()) {
        return nullptr;
    }
    QString failure;
    QByteArray bytes;
    try {
        const QFileInfo item(file);
        if (!item.exists() || item.isDir()) {
            failure = QStringLiteral("The selected configuration file is unavailable.");
        } else {
            // Opened without blocking and checked on the open descriptor, so a
            // pipe or a device chosen in the panel can neither hang nor feed us.
            QString reason;
            const std::unique_ptr<QIODevice> stream = Platform::FileSys().OpenRegularFile(file, reason);
            if (!stream) {
                failure = QStringLiteral("The configuration file could not be read. ")
                          + (item.isFile() ? AsSentence(reason)
                                           : QStringLiteral("Only a regular file can be imported."));
            } else {
                const qint64 length = stream->size();
                if (length <= 0 || length > kMaximumBytes) {
                    failure = QStringLiteral("Choose a nonempty configuration no larger than 1 MiB.");
                } else {
                    bytes = stream->read(kMaximumBytes + 1);
                    if (bytes.size() > kMaximumBytes || stream->size() > kMaximumBytes) {
                        failure = QStringLiteral("The selected configuration exceeds 1 MiB.");
                    }
                }
                stream->close();
            }
        }
    } catch (const std::exception& error) {
        failure = QStringLiteral("The configuration file could not be read. ") + ReadingErrorText(error);
    }
    if (!failure.isEmpty()) {
        SetError(failure);
        return nullptr;
    }
    return Decode(bytes);
}

bool IsChoosing()
{
    return gChoosing;
}

bool OwnerIsAvailable(QWidget* window)
{
    if (!window) {
        return true;
    }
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
        SetError(QStringLiteral("Another configuration chooser is already open."));
        return false;
    }
    const TrayStatusItem* item = StatusMenuItem::eStatusItem();
    if (item && item->IsTracking()) {
        SetError(QStringLiteral("Close the application menu before choosing a configuration file."));
        return false;
    }
    return OwnerIsAvailable(window);
}

DocumentRef ChooseImport(QWidget* window)
{
    SetError(QString());
    if (!CanChoose(window)) {
        return nullptr;
    }
    gChoosing = true;
    DocumentRef document;
    try {
        CoreBasicUI::ActivateApplication();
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
        if (chosen.size() == 1 && OwnerIsAvailable(window)) {
            document = ReadFile(chosen.first());
        }
    } catch (const std::exception& error) {
        SetError(QStringLiteral("The configuration chooser could not open. ") + ReadingErrorText(error));
        document.reset();
    }
    gChoosing = false;
    return document;
}

} // namespace MenuConfigurationTransfer
