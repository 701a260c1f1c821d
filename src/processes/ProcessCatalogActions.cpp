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

bool Is(const QString& word, const char* expected)
{
    return word.compare(QLatin1String(expected), Qt::CaseInsensitive) == 0;
}

// Asks before signals and before every force quit; true when confirmed.
bool Confirmed(const ProcessActionRequest& request)
{
    const bool force = Is(request.Command, "forcequit");
    bool ask = force;
    if (Is(request.Command, "quit")) {
        for (const auto& row : request.Entries) {
            ask = ask || !row->Application;
        }
    }
    if (!ask) {
        return true;
    }
    QString subject;
    if (request.Entries.size() == 1) {
        subject = request.Entries.first()->Name;
    } else {
        subject = QString::number(request.Entries.size()) + QStringLiteral(" selected processes");
    }
    if (subject.isEmpty()) {
        subject = QStringLiteral("the selected process");
    }
    if (request.Entries.size() == 1) {
        subject += QStringLiteral(" (PID %1)").arg(request.Entries.first()->PID);
    }
    const QString title = force ? QStringLiteral("Force Quit") : QStringLiteral("Quit");
    const QString explanation = force
                                    ? QStringLiteral("Any unsaved work will be lost.")
                                    : QStringLiteral("Background processes may stop without presenting a Save dialog.");
    AppRequests::ActivateProgram();
    return UserMessage::Ask({
        .Message = title + QLatin1Char(' ') + subject + QLatin1Char('?'),
        .Explanation = explanation,
        .Action = title,
        .Cancel = QStringLiteral("Cancel"),
    });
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

QString PerformOnApplication(const QString& action, const std::shared_ptr<ProcessEntry>& row, bool confirmed)
{
    ApplicationCatalog::PerformAction(action, row->Application->Copy(), confirmed);
    return ApplicationCatalog::LastError();
}

void ExecuteProcessRequest(const ProcessActionRequest& request)
{
    ProcessCatalogState& state = ProcessCatalogInternal::State();
    if (request.Entries.isEmpty()) {
        return;
    }
    const QString& word = request.Command;
    if (Is(word, "information") || Is(word, "sample")) {
        const auto& show = Is(word, "information") ? state.Hooks.ShowProcessApplicationInfo
                                                   : state.Hooks.ShowProcessSample;
        if (request.Entries.size() == 1 && show) {
            show(request.Entries.first()->Copy());
        }
        return;
    }
    if (!Confirmed(request)) {
        return;
    }
    QStringList failures;
    QStringList copied;
    for (const auto& row : request.Entries) {
        if (state.Closing) {
            break;
        }
        QString reason;
        if (!ProcessCatalog::CanRequestAction(word, row.get())) {
            reason = QStringLiteral("That action is not available for the selected process.");
        } else if (Is(word, "copypid")) {
            if (const auto fresh = ProcessCatalog::Validate(row)) {
                copied.append(QString::number(fresh->PID));
            } else {
                reason = QStringLiteral("The selected process ended or changed.");
            }
        } else if (row->Application) {
            reason = PerformOnApplication(word.toLower(), row, Is(word, "forcequit"));
        } else if (Is(word, "reveal")) {
            reason = Reveal(row);
        } else if (Is(word, "quit") || Is(word, "forcequit")) {
            reason = Signal(row, Is(word, "forcequit") ? SIGKILL : SIGTERM);
        }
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
        CoreBasicUI::LogDebugLine(QStringLiteral("Vantrel process action: ") + QString::fromUtf8(error.what()));
        AppRequests::ActivateProgram();
        UserMessage::Show(QStringLiteral("The process action could not be completed. Refresh the list and try again."));
    }
    state.ProcessActionBusy = false;
}

} // namespace

namespace ProcessCatalog {

void QueueAction(const QString& action, const std::shared_ptr<ProcessEntry>& entry)
{
    if (!entry) {
        return;
    }
    QueueActions(action, {entry->Copy()});
}

void QueueActions(const QString& action, const ProcessRows& entries)
{
    if (ProcessCatalogInternal::State().Closing || action.isEmpty() || entries.isEmpty()) {
        return;
    }
    auto request = std::make_shared<ProcessActionRequest>();
    request->Command = action;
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

} // namespace ProcessCatalog
