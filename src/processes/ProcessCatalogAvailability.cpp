#include "processes/ProcessCatalog.h"

#include "platform/ProcessTable.h"
#include "platform/ProductIdentity.h"
#include "processes/ProcessCatalogState.h"
#include "processes/ProcessTableReader.h"
#include "processes/RunningApplicationSource.h"

namespace {

constexpr quint32 kPrivilegeMask = Platform::kProcessFlagSystem | Platform::kProcessFlagPrivilegeChanging;

bool SameIdentifier(const QString& first, const QString& second)
{
    return !first.isEmpty() && first.compare(second, Qt::CaseInsensitive) == 0;
}

bool IsOwnApplication(const ApplicationEntry& application)
{
    return SameIdentifier(application.BundleIdentifier, ProductIdentity::BundleIdentifier());
}

// Signals leave only an ordinary signed-in user's session.
bool IsOrdinarySession()
{
    Platform::ProcessTable& table = Platform::Processes();
    const quint32 uid = table.OwnRealUserID();
    return uid != 0 && uid == table.OwnEffectiveUserID();
}

} // namespace

namespace ProcessCatalog {

bool CanRequestAction(ProcessCommand command, const ProcessEntry* entry)
{
    if (!entry) {
        return false;
    }
    const ApplicationEntry* application = entry->Application.get();
    switch (command) {
    case ProcessCommand::Information:
        return entry->PID >= 0;
    case ProcessCommand::CopyPID:
        return entry->PID >= 1 && (entry->IsReadable || application);
    case ProcessCommand::Sample: {
        const auto& services = ProcessCatalogInternal::State().Services;
        return services.CanSampleProcess && services.CanSampleProcess(entry);
    }
    case ProcessCommand::Reveal:
        return application ? !application->BundlePath.isEmpty() : entry->IsReadable && !entry->ExecutablePath.isEmpty();
    case ProcessCommand::Open:
    case ProcessCommand::Hide:
    case ProcessCommand::Show:
    case ProcessCommand::Relaunch:
        if (!application || IsOwnApplication(*application) || !application->IsRunning) {
            return false;
        }
        return command != ProcessCommand::Relaunch
               || !RunningApplicationSource::IsFileManager(application->BundleIdentifier);
    case ProcessCommand::Quit:
    case ProcessCommand::ForceQuit:
        if (application) {
            return application->IsRunning && !IsOwnApplication(*application)
                   && !RunningApplicationSource::IsFileManager(application->BundleIdentifier);
        }
        return entry->IsReadable && entry->IsCurrentUser && entry->PID >= 2 && !entry->StartToken.isEmpty()
               && entry->PID != Platform::Processes().OwnProcessID() && IsOrdinarySession();
    }
    return false;
}

bool CanRequestAction(const QString& action, const ProcessEntry* entry)
{
    const std::optional<ProcessCommand> command = ProcessCommands::FromWord(action);
    return command && CanRequestAction(*command, entry);
}

QString SessionRefusal(ProcessCommand command, const ProcessEntry* entry)
{
    switch (command) {
    case ProcessCommand::Quit:
    case ProcessCommand::ForceQuit:
        if (entry && !entry->Application && !IsOrdinarySession()) {
            return QStringLiteral("Process actions require an ordinary signed-in user session.");
        }
        break;
    case ProcessCommand::Sample:
        if (ProcessCatalog::CallerUserID() == 0) {
            return QStringLiteral("Sample Activity is available only for an ordinary signed-in user.");
        }
        break;
    default:
        break;
    }
    return QString();
}

QString SessionRefusal(const QString& action, const ProcessEntry* entry)
{
    const std::optional<ProcessCommand> command = ProcessCommands::FromWord(action);
    return command ? SessionRefusal(*command, entry) : QString();
}

bool NeedsApplicationController(const ProcessEntry* entry, QString& reason)
{
    if (!entry || entry->PID <= 1) {
        reason = QStringLiteral("This process cannot be controlled from Vantrel.");
        return true;
    }
    try {
        const auto running = RunningApplicationSource::ForProcess(entry->PID);
        if (!running) {
            return false;
        }
        if (running->IsTerminated || running->ProcessID != entry->PID) {
            reason = QStringLiteral("This process ended or its application identity changed. Refresh the list.");
            return true;
        }
        const bool fileManagerOrSelf = RunningApplicationSource::IsFileManager(running->BundleIdentifier)
                                       || SameIdentifier(running->BundleIdentifier, ProductIdentity::BundleIdentifier())
                                       || running->ProcessID == Platform::Processes().OwnProcessID();
        if (fileManagerOrSelf || running->Policy != RunningApplicationSource::ActivationPolicy::Prohibited) {
            reason = QStringLiteral("This process is now an application. Refresh the list and use its application "
                                    "actions; no process signal was sent.");
            return true;
        }
        return false;
    } catch (const std::exception&) {
        reason = QStringLiteral("The process's current application classification could not be verified. Refresh "
                                "the list before trying again.");
        return true;
    }
}

std::shared_ptr<ProcessEntry> CheckControllableProcess(const std::shared_ptr<ProcessEntry>& entry, QString& reason)
{
    auto fresh = ValidateProcess(entry, reason);
    if (!fresh) {
        return nullptr;
    }
    Platform::ProcessTable& table = Platform::Processes();
    if (fresh->PID == table.OwnProcessID()) {
        reason = QStringLiteral("Vantrel cannot target itself.");
        return nullptr;
    }
    if (NeedsApplicationController(fresh.get(), reason)) {
        return nullptr;
    }
    const quint32 uid = table.OwnRealUserID();
    if (uid == 0 || uid != table.OwnEffectiveUserID()) {
        reason = QStringLiteral("Process actions require an ordinary signed-in user session.");
        return nullptr;
    }
    const ProcessTableReader reader;
    const ProcessTableReader::Identity first = reader.BSDInfo(fresh->PID);
    if (!first) {
        reason = QStringLiteral("Linux no longer provides the selected process identity.");
        return nullptr;
    }
    if (first->StartSeconds != entry->StartSeconds || first->StartMicroseconds != entry->StartMicroseconds
        || first->EffectiveUserID != uid || first->UserID != uid || first->SavedUserID != uid) {
        reason = QStringLiteral("Process actions are limited to unchanged processes owned by your user.");
        return nullptr;
    }
    if (first->Flags & kPrivilegeMask) {
        reason = QStringLiteral("System and privilege-changing processes cannot be controlled from Vantrel.");
        return nullptr;
    }
    if (NeedsApplicationController(fresh.get(), reason)) {
        return nullptr;
    }
    const QString path = reader.ExecutablePath(fresh->PID);
    const ProcessTableReader::Identity second = reader.BSDInfo(fresh->PID);
    if (!ProcessTableReader::SameBSDIdentity(first, second) || path != entry->ExecutablePath) {
        reason = QStringLiteral("The process changed immediately before the request. No action was taken.");
        return nullptr;
    }
    if (second->SavedUserID != uid || (second->Flags & kPrivilegeMask)) {
        reason = QStringLiteral(
            "The process's privileges changed immediately before the request. No action was taken.");
        return nullptr;
    }
    return fresh;
}

} // namespace ProcessCatalog
