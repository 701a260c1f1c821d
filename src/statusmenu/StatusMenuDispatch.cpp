/*
 * Carries out commands chosen in the status menu, but only once that menu has closed. The queue
 * functions wrap a command in a shared record and hand it to a one-shot timer. When it fires, the
 * dispatcher either puts the record off again, because the menu is open or another command is
 * running, or acts on it. Program words go to the installed handler, while other words act on a
 * catalogue entry. The timers hang on a context object in the shared state, and destroying it
 * cancels whatever is queued.
 */
#include "statusmenu/StatusMenuItem.h"

#include "catalog/ApplicationCatalog.h"
#include "catalog/ApplicationCatalogActions.h"
#include "catalog/ApplicationHideAllRequest.h"
#include "core/DebugLog.h"
#include "statusmenu/StatusMenuNotifier.h"
#include "statusmenu/StatusMenuState.h"
#include "statusmenu/TrayStatusItem.h"
#include "windows/WindowHelpers.h"
#include "windows/messages/MsgBox.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QTimer>

#include <exception>

namespace StatusMenuItem {

namespace {

// One chosen command on its way from the menu to the dispatcher.
struct QueuedMenuAction {
    QString Command;
    ApplicationEntryRef Entry;
    // Filled in when "hideall" is queued, not at dispatch, so the request dates from the moment of
    // choosing.
    ApplicationCatalog::HideAllRequestRef HideAllRequest;
    std::shared_ptr<FolderMenuTarget> FolderTarget;
};
using QueuedRef = std::shared_ptr<QueuedMenuAction>;

bool Is(const QString& command, const char* word)
{
    return command.compare(QLatin1String(word), Qt::CaseInsensitive) == 0;
}

void DispatchAction(const QueuedRef& record);

// The context object is made on first use and again after a reset. Qt does not call the lambda
// once that object is gone, so resetting it drops every waiting record.
void Schedule(const QueuedRef& record, int ms)
{
    StatusMenuState& state = State();
    if (!state.mDispatchContext) {
        state.mDispatchContext = std::make_unique<QObject>();
    }
    ++state.mPendingDispatches;
    QTimer::singleShot(ms, state.mDispatchContext.get(), [record] {
        // Counted down before dispatching, since DispatchAction may schedule the same record
        // again: with one record waiting, the count goes 1, 0, 1.
        --State().mPendingDispatches;
        DispatchAction(record);
    });
}

void ShowCatalogError()
{
    if (!ApplicationCatalog::LastError().isEmpty()) {
        ShowMessage(ApplicationCatalog::LastError());
    }
}

bool ConfirmForceQuit(const ApplicationEntryRef& entry)
{
    const QString message = QStringLiteral("Force Quit ") + entry->Title + QStringLiteral("?");
    WindowHelpers::ActivateApplication();
    // Return keeps the application running: the safe answer is the default.
    return MessageBoxes::MsgDialogCancelDefault(1, message,
                                                QStringLiteral("Any unsaved changes in this application will be lost."),
                                                QStringLiteral("Force Quit"), QStringLiteral("Cancel"), false,
                                                QStringLiteral("No"))
           == 1;
}

// The process may have ended since the entry was put into the menu, so the number is copied only
// after the catalogue confirms that this instance still runs.
void CopyProcessID(const ApplicationEntryRef& entry)
{
    if (ApplicationCatalog::ValidateRunning(entry)) {
        QGuiApplication::clipboard()->setText(QString::number(entry->ProcessID));
        return;
    }
    ShowMessage(QStringLiteral(
        "That application instance is no longer running. Open Vantrel again to select its current instance."));
}

void DispatchAction(const QueuedRef& record)
{
    StatusMenuState& state = State();
    TrayStatusItem* item = state.eStatusItem.data();
    if (!item) {
        return;
    }
    // Polls every 20 ms. A menu that closes 50 ms after the choice is found open at about 1, 21
    // and 41 ms, and the command runs at about 61. The flag matters because a dialog's event loop
    // can fire a second record's timer while the first command is unfinished.
    if (item->IsTracking() || state.mDispatching) {
        Schedule(record, 20);
        return;
    }
    state.mDispatching = true;
    // Declared outside the try block, so the flag stays set while the catch handler shows its
    // message and is cleared on every way out. The returns above come earlier, so a postponed
    // record cannot clear the flag of the command still running.
    struct Done {
        ~Done() { State().mDispatching = false; }
    } done;
    try {
        if (Is(record->Command, "hideall")) {
            if (record->HideAllRequest) {
                ApplicationCatalog::HideAll(record->HideAllRequest);
            }
            Refresh();
        } else if (Is(record->Command, "folder-open")) {
            if (record->FolderTarget) {
                emit Notifier().FolderChosen(record->FolderTarget);
            }
        } else {
            PerformAction(record->Command, record->Entry);
        }
    } catch (const std::exception& exception) {
        DebugLogging::LogDebugLine(QStringLiteral("Vantrel action failed: ") + QString::fromUtf8(exception.what()));
        ShowMessage(QStringLiteral("Vantrel could not complete that action. Please try again. If this continues, use "
                                   "Help and Support to contact Brenvik."));
    }
}

} // namespace

void QueueAction(const QString& command, const ApplicationEntryRef& entry)
{
    if (command.isEmpty() || !State().eStatusItem) {
        return;
    }
    auto record = std::make_shared<QueuedMenuAction>();
    record->Command = command;
    record->Entry = entry;
    if (Is(command, "hideall")) {
        record->HideAllRequest = ApplicationCatalog::CaptureHideAll();
    }
    Schedule(record, 1);
}

void QueueFolderAction(const std::shared_ptr<FolderMenuTarget>& target)
{
    if (!target || !State().eStatusItem) {
        return;
    }
    auto record = std::make_shared<QueuedMenuAction>();
    record->Command = QStringLiteral("folder-open");
    record->FolderTarget = target;
    Schedule(record, 1);
}

void CancelFolderActions()
{
    // Dispatch timers carry every kind of record; dropping them all at quit
    // is what the folder menus' shutdown needs, and nothing else calls this.
    StatusMenuState& state = State();
    state.mDispatchContext.reset();
    // Set by hand because the dropped timers will not count themselves down.
    state.mPendingDispatches = 0;
}

// Matches whole words without regard to case: "Settings" gives Settings, while "forcequit" or an
// empty word gives none, and PerformAction then treats it as an entry command.
std::optional<StatusMenuProgramCommand> ProgramCommandForWord(const QString& word)
{
    using Command = StatusMenuProgramCommand;
    struct Named {
        const char* Word;
        Command Value;
    };
    // clang-format off
    static const Named kNames[] = {
        {"welcome", Command::Welcome},         {"processes", Command::Processes},
        {"applications", Command::Applications}, {"settings", Command::Settings},
        {"about", Command::About},             {"help", Command::Help},
        {"support", Command::Support},         {"releasenotes", Command::ReleaseNotes},
        {"updates", Command::Updates},         {"debug", Command::DebugLog},
        {"quitutility", Command::QuitUtility}, {"sample", Command::Sample},
        {"information", Command::Information},
    };
    // clang-format on
    for (const Named& named : kNames) {
        if (Is(word, named.Word)) {
            return named.Value;
        }
    }
    return std::nullopt;
}

void PerformAction(const QString& command, const ApplicationEntryRef& entry)
{
    const std::optional<StatusMenuProgramCommand> program = ProgramCommandForWord(command);
    // An empty optional equals neither value, so this is also false for words outside the table.
    const bool onEntry = program == StatusMenuProgramCommand::Sample
                         || program == StatusMenuProgramCommand::Information;
    if (program && !onEntry) {
        if (State().mProgramCommands) {
            State().mProgramCommands(*program, nullptr);
        }
        Refresh();
        return;
    }
    if (!entry) {
        return;
    }
    if (onEntry) {
        if (State().mProgramCommands) {
            State().mProgramCommands(*program,
                                     *program == StatusMenuProgramCommand::Information ? entry->Copy() : entry);
        }
    } else if (Is(command, "exclude")) {
        if (entry->IsSeparator) {
            return;
        }
        ApplicationCatalog::SetExcluded(entry, true);
        ShowCatalogError();
    } else if (Is(command, "copypid")) {
        CopyProcessID(entry);
    } else if (Is(command, "forcequit")) {
        if (!ConfirmForceQuit(entry)) {
            // Nothing has changed, so the menu is not marked for rebuilding.
            return;
        }
        // The last argument is true only here, after the user has confirmed; the other catalogue
        // words pass false.
        ApplicationCatalog::PerformAction(command, entry, true);
        ShowCatalogError();
    } else {
        ApplicationCatalog::PerformAction(command, entry, false);
        ShowCatalogError();
    }
    Refresh();
}

bool CanOpenFromShortcut()
{
    const StatusMenuState& state = State();
    return state.eStatusItem && !state.mDispatching && !state.eStatusItem->IsTracking();
}

} // namespace StatusMenuItem
