#include "processes/ProcessCatalog.h"

#include "platform/ProcessTable.h"
#include "processes/ProcessCatalogState.h"
#include "processes/ProcessTableReader.h"
#include "processes/RunningApplicationSource.h"

#include <limits>

namespace {

using RunningApplicationSource::ActivationPolicy;
using RunningApplicationSource::RunningApplication;

const QString kApplicationWithoutDetails = QStringLiteral(
    "Application identity is available; process details are unavailable or access was denied.");

std::shared_ptr<ApplicationEntry> EntryFor(const RunningApplication& application, const QString& token)
{
    auto entry = std::make_shared<ApplicationEntry>();
    entry->BundlePath = application.BundlePath;
    entry->BundleIdentifier = application.BundleIdentifier;
    entry->Title = application.LocalizedName.isEmpty() ? application.BundleIdentifier : application.LocalizedName;
    entry->ProcessID = application.ProcessID;
    entry->LaunchToken = token;
    entry->StableID =
        QStringLiteral("running:%1:%2:%3").arg(application.BundlePath).arg(application.ProcessID).arg(token);
    entry->IsRunning = true;
    entry->IsActive = application.IsActive;
    entry->IsHidden = application.IsHidden;
    entry->Icon = application.Icon;
    return entry;
}

} // namespace

namespace ProcessCatalog {

QString NativeToken(const std::optional<double>& launchDate)
{
    if (!launchDate) {
        return {};
    }
    return QString::asprintf("%.6f", *launchDate);
}

QList<qint32> CaptureGUI()
{
    ProcessCatalogState& state = ProcessCatalogInternal::State();
    state.GUIByPID.emplace();
    QList<qint32> pids;
    const QList<RunningApplication> applications = RunningApplicationSource::RunningApplications();
    for (const RunningApplication& application : applications) {
        if (application.IsTerminated) {
            continue;
        }
        if (application.Policy != ActivationPolicy::Regular && application.Policy != ActivationPolicy::Accessory) {
            continue;
        }
        if (application.ProcessID < 1 || application.ProcessID > std::numeric_limits<qint32>::max()) {
            continue;
        }
        const QString token = NativeToken(application.LaunchDate);
        if (application.BundlePath.isEmpty() || token.isEmpty() || application.BundleIdentifier.isEmpty()) {
            continue;
        }
        const auto pid = static_cast<qint32>(application.ProcessID);
        state.GUIByPID->insert(pid, EntryFor(application, token));
        pids.append(pid);
    }
    return pids;
}

std::shared_ptr<ApplicationEntry> CurrentApplication(const std::shared_ptr<ApplicationEntry>& entry)
{
    if (!entry || entry->ProcessID < 1) {
        return nullptr;
    }
    const std::optional<RunningApplication> running = RunningApplicationSource::ForProcess(entry->ProcessID);
    if (!running || running->IsTerminated) {
        return nullptr;
    }
    if (NativeToken(running->LaunchDate) != entry->LaunchToken || running->BundleIdentifier != entry->BundleIdentifier
        || running->BundlePath != entry->BundlePath) {
        return nullptr;
    }
    auto current = entry->Copy();
    current->IsActive = running->IsActive;
    current->IsHidden = running->IsHidden;
    current->Icon = running->Icon;
    return current;
}

std::shared_ptr<ProcessEntry> FromRecord(const ProcessRecord& record)
{
    auto row = std::make_shared<ProcessEntry>();
    row->PID = record.pid;
    row->ParentPID = record.parent;
    row->UserID = record.uid;
    row->UserName = record.userName;
    row->EffectiveUserID = record.euid;
    row->StartSeconds = record.seconds;
    row->StartMicroseconds = record.microseconds;
    row->StartToken = record.token;
    row->Name = record.name;
    row->ExecutablePath = record.path;
    row->IsReadable = record.readable;
    row->IsCurrentUser = record.currentUser;
    row->StatusText = record.status;
    row->MemoryFootprintBytes = record.memoryFootprintBytes;
    row->HasMemoryFootprint = record.hasMemoryFootprint;
    row->ResponsivenessKnown = record.responsivenessKnown;
    row->IsNotResponding = record.isNotResponding;
    row->HasResourceUsage = record.hasResourceUsage;
    row->ResourceUserTicks = record.resourceUserTicks;
    row->ResourceSystemTicks = record.resourceSystemTicks;
    row->ResourceWallTicks = record.resourceWallTicks;
    row->ResourceSampledAt = record.resourceSampledAt;
    row->ResourceSampledWallTime = record.resourceSampledWallTime;
    row->UID = row->UserID;
    row->EUID = row->EffectiveUserID;
    row->StartTime = static_cast<double>(row->StartSeconds) + static_cast<double>(row->StartMicroseconds) / 1000000.0;
    row->IsUnavailable = !row->IsReadable;
    row->Kind = row->IsReadable ? QStringLiteral("process") : QStringLiteral("unavailable");
    return row;
}

bool AttachGUI(ProcessEntry* row, const std::shared_ptr<ApplicationEntry>& application, bool withResponsiveness)
{
    if (!row || !application || row->PID != application->ProcessID) {
        return false;
    }
    const std::shared_ptr<ApplicationEntry> current = CurrentApplication(application);
    if (!current) {
        return false;
    }
    row->IsGUI = true;
    row->Kind = QStringLiteral("application");
    row->Name = current->Title;
    row->BundleIdentifier = current->BundleIdentifier;
    row->Application = current;
    row->Icon = current->Icon;
    if (!row->IsReadable) {
        row->StartToken = QStringLiteral("app:") + current->LaunchToken;
        row->StatusText = kApplicationWithoutDetails;
    }
    if (!withResponsiveness) {
        return true;
    }
    const ProcessTableReader reader;
    bool notResponding = false;
    if (!reader.ReadResponsiveness(row, notResponding)) {
        return true;
    }
    if (!CurrentApplication(current)) {
        return true;
    }
    Platform::ProcessTable& table = Platform::Processes();
    row->ResponsivenessKnown = true;
    row->IsNotResponding = notResponding;
    row->ResponsivenessSampledAt = table.MonotonicSeconds();
    row->ResponsivenessSampledWallTime = table.WallSeconds();
    return true;
}

} // namespace ProcessCatalog
