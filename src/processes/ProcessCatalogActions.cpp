#include "processes/ProcessCatalog.h"

#include <cmath>
#include <cstdlib>

#include "catalog/ApplicationCatalog.h"
#include "catalog/ApplicationCatalogActions.h"
#include "core/AppRequests.h"
#include "core/DebugLog.h"
#include "core/UserMessage.h"
#include "platform/FileReveal.h"
#include "platform/ProcessSignals.h"
#include "processes/ProcessActionRequest.h"
#include "processes/ProcessCatalogEvents.h"
#include "processes/ProcessCatalogState.h"

#include <QClipboard>
#include <QFileInfo>
#include <QGuiApplication>
#include <QTimer>

#include <cmath>
#include <cstdlib>

#include <csignal>
#include <exception>

namespace ProcessCatalogInternal {

QPointer<QObject> gDispatchContext;

} // namespace ProcessCatalogInternal

namespace {

using Request = std::shared_ptr<ProcessActionRequest>;

constexpr int kDispatchMs = 1;
constexpr int kBusyRetryMs = 20;
constexpr int kShownFailures = 8;

using ProcessCatalogInternal::gDispatchContext;

void DispatchProcessAction(const Request& request);

void PostDispatch(const Request& request, int ms)
{
    if (!gDispatchContext) {
        gDispatchContext = new QObject();
    }
    QTimer::singleShot(ms, gDispatchContext, [request] { DispatchProcessAction(request); });
}

QString Signal(const std::shared_ptr<ProcessEntry>& row, int signal)
{
    // The hold comes first: whatever the checks then read must be the
    // process that the signal reaches, or the signal reaches nothing.
    const std::unique_ptr<Platform::ProcessTarget> target = Platform::Signals().Hold(row->PID);
    QString reason;
    const auto fresh = ProcessCatalog::CheckControllableProcess(row, reason);
    if (!fresh) {
        return reason;
    }
    // The process behind the hold started when the checked one did, or it
    // is another one that got the id.
    const std::optional<double> start = target ? target->StartTime() : std::nullopt;
    const qint64 checked = static_cast<qint64>(fresh->StartSeconds) * 1000000
                           + static_cast<qint64>(fresh->StartMicroseconds);
    if (target && (!start || std::llabs(std::llround(*start * 1e6) - checked) > 1)) {
        return QStringLiteral("The process changed immediately before the request. No action was taken.");
    }
    if (!target || target->PID() != fresh->PID || !Platform::Signals().Send(*target, signal)) {
        return QStringLiteral(
            "Linux did not accept the process request. The process may have ended or access was denied.");
    }
    return {};
}

QString Reveal(const std::shared_ptr<ProcessEntry>& row)
{
    QString reason;
    const auto fresh = ProcessCatalog::ValidateProcess(row, reason);
    if (!fresh) {
        return reason;
    }
    if (!QFileInfo::exists(fresh->ExecutablePath)) {
        return QStringLiteral("The executable is no longer available.");
    }
    QString error;
    if (!Platform::Revealer().Reveal(fresh->ExecutablePath, error)) {
        return QStringLiteral("The executable could not be shown in the file manager.");
    }
    return {};
}

QString PerformOnApplication(ProcessCommand command, const std::shared_ptr<ProcessEntry>& row)
{
    ApplicationCatalog::PerformAction(ProcessCommands::Word(command), row->Application->Copy(),
                                      command == ProcessCommand::ForceQuit);
    return ApplicationCatalog::LastError();
}

// What the command does to one row; the sentence of its failure, if any.
QString PerformOnRow(ProcessCommand command, const std::shared_ptr<ProcessEntry>& row, QStringList& copied)
{
    if (!ProcessCatalog::CanRequestAction(command, row.get())) {
        return QStringLiteral("That action is not available for the selected process.");
    }
    if (command == ProcessCommand::CopyPID) {
        if (const auto fresh = ProcessCatalog::Validate(row)) {
            copied.append(QString::number(fresh->PID));
            return {};
        }
        return QStringLiteral("The selected process ended or changed.");
    }
    if (row->Application) {
        return PerformOnApplication(command, row);
    }
    switch (command) {
    case ProcessCommand::Reveal:
        return Reveal(row);
    case ProcessCommand::Quit:
        return Signal(row, SIGTERM);
    case ProcessCommand::ForceQuit:
        return Signal(row, SIGKILL);
    default:
        return {};
    }
}

void ExecuteProcessRequest(const ProcessActionRequest& request)
{
    ProcessCatalogState& state = ProcessCatalogInternal::State();
    if (request.Entries.isEmpty()) {
        return;
    }
    if (request.Command == ProcessCommand::Information || request.Command == ProcessCommand::Sample) {
        if (request.Entries.size() == 1) {
            ProcessCatalogEvents& events = ProcessCatalog::Events();
            const auto entry = request.Entries.first()->Copy();
            if (request.Command == ProcessCommand::Information) {
                emit events.ApplicationInfoRequested(entry);
            } else {
                emit events.SampleRequested(entry);
            }
        }
        return;
    }
    QStringList failures;
    QStringList copied;
    for (const auto& row : request.Entries) {
        if (state.Closing) {
            break;
        }
        const QString reason = request.Command
                                   ? PerformOnRow(*request.Command, row, copied)
                                   : QStringLiteral("That action is not available for the selected process.");
        if (!reason.isEmpty()) {
            failures.append(row->Name + QStringLiteral(": ") + reason);
        }
    }
    if (!copied.isEmpty()) {
        QGuiApplication::clipboard()->setText(copied.join(QLatin1Char('\n')));
    }
    ProcessCatalog::Refresh(state.WantedAll);
    if (!failures.isEmpty()) {
        QStringList shown = failures.mid(0, kShownFailures);
        if (failures.size() > kShownFailures) {
            shown.append(QStringLiteral("%1 additional issues.").arg(failures.size() - kShownFailures));
        }
        AppRequests::ActivateProgram();
        UserMessage::Show(shown.join(QLatin1Char('\n')));
    }
}

void DispatchProcessAction(const Request& request)
{
    ProcessCatalogState& state = ProcessCatalogInternal::State();
    if (state.Closing || !request) {
        return;
    }
    if (state.ProcessActionBusy) {
        PostDispatch(request, kBusyRetryMs);
        return;
    }
    state.ProcessActionBusy = true;
    try {
        ExecuteProcessRequest(*request);
    } catch (const std::exception& error) {
        DebugLogging::LogDebugLine(QStringLiteral("Vantrel process action: ") + QString::fromUtf8(error.what()));
        AppRequests::ActivateProgram();
        UserMessage::Show(QStringLiteral("The process action could not be completed. Refresh the list and try again."));
    }
    state.ProcessActionBusy = false;
}

} // namespace

namespace {

void QueueRequest(std::optional<ProcessCommand> command, const ProcessRows& entries)
{
    if (ProcessCatalogInternal::State().Closing || entries.isEmpty()) {
        return;
    }
    auto request = std::make_shared<ProcessActionRequest>();
    request->Command = command;
    for (const auto& entry : entries) {
        if (entry) {
            request->Entries.append(entry->Copy());
        }
    }
    if (request->Entries.isEmpty()) {
        return;
    }
    PostDispatch(request, kDispatchMs);
}

} // namespace

namespace ProcessCatalog {

void QueueActions(ProcessCommand command, const ProcessRows& entries)
{
    QueueRequest(command, entries);
}

void QueueAction(const QString& action, const std::shared_ptr<ProcessEntry>& entry)
{
    if (entry) {
        QueueActions(action, {entry->Copy()});
    }
}

void QueueActions(const QString& action, const ProcessRows& entries)
{
    // A word that names no command is still carried out: every row refuses it.
    if (action.isEmpty()) {
        return;
    }
    if (const std::optional<ProcessCommand> command = ProcessCommands::FromWord(action)) {
        QueueActions(*command, entries);
    } else {
        QueueRequest(std::nullopt, entries);
    }
}

} // namespace ProcessCatalog
