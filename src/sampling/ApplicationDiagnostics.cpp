/*
 * Publishes the engine's shared state and decides which processes may be sampled. The getters read
 * a single EngineState that the start and finish code changes. The two identity readers check a
 * freshly read record for owner, flags and start time, and hand back the start time, which
 * together with the pid names one process instance. StartTarget stores that time, and FinishTask
 * reads it again to discard a report whose pid has passed to another process. CanSample and
 * CanSampleProcess use the same readers but keep only the yes or no.
 */
#include "sampling/ApplicationDiagnostics.h"

#include "catalog/ApplicationCatalog.h"
#include "catalog/ApplicationCatalogActions.h"
#include "catalog/ApplicationEntry.h"
#include "foundation/PlatformWords.h"
#include "platform/ProcessTable.h"
#include "platform/SampleTool.h"
#include "platform/SystemFacts.h"
#include "processes/ProcessCatalog.h"
#include "processes/ProcessEntry.h"
#include "sampling/ActivitySampleTask.h"
#include "sampling/ApplicationDiagnosticsState.h"

#include <optional>

namespace ApplicationDiagnostics::Detail {

EngineState& State()
{
    // Built on the first call and shared by every later one, so its use does not depend on the
    // order in which files initialize their globals.
    static EngineState state;
    return state;
}

int gShutdownCount = 0;
std::function<bool(const ApplicationEntry&)> gSampleProbe;
const QString kTickKey = QStringLiteral("ApplicationDiagnostics.Tick");

} // namespace ApplicationDiagnostics::Detail

namespace ApplicationDiagnostics {

using Detail::State;

namespace {

constexpr quint32 kSampleRefusedFlags = Platform::kProcessFlagSystem | Platform::kProcessFlagPrivilegeChanging;

// The identity record of a process, only when it is the one asked for.
std::optional<Platform::ProcessIdentity> ReadSampleIdentity(qint64 pid)
{
    // The range is checked before the cast to 32 bits: 4294967297 would otherwise narrow to 1 and
    // ask about a different process.
    if (pid < 1 || pid > 2147483647) {
        return std::nullopt;
    }
    std::optional<Platform::ProcessIdentity> record = Platform::Processes().Identity(static_cast<qint32>(pid));
    if (!record || record->PID != pid) {
        return std::nullopt;
    }
    return record;
}

// All three user ids have to be the caller's. With caller 1000, a process with real id 1000 but
// effective id 0 is refused.
bool SampleOwnedByCaller(const Platform::ProcessIdentity& record, quint32 caller)
{
    return record.EffectiveUserID == caller && record.UserID == caller && record.SavedUserID == caller;
}

// Zero seconds counts as no start time, and the microseconds must be a fraction of one second:
// 999999 passes, 1000000 does not.
bool ValidSampleStart(quint64 seconds, quint64 microseconds)
{
    return seconds != 0 && microseconds < 1000000;
}

} // namespace

quint64 CurrentJobID()
{
    return State().CurrentJobID;
}
bool IsBusy()
{
    return State().IsBusy;
}
qint64 ProgressState()
{
    return State().ProgressState;
}
QString ReportText()
{
    return State().ReportText;
}
QString LastError()
{
    return State().LastError;
}
// Kept apart from LastError(): a start refused because another sample is running writes only here,
// so the state published for the running job stays as it was.
QString LastStartError()
{
    return State().LastStartError;
}
bool IsStopping()
{
    return State().IsStopping;
}
QString StatusText()
{
    return State().StatusText;
}
QString TargetTitle()
{
    return State().TargetTitle;
}
qint64 TargetPID()
{
    return State().TargetPID;
}
// Goes up by one when a start, a failed start or a finish changes the published state, so a reader
// can compare one number instead of every field.
quint64 Revision()
{
    return State().Revision;
}

double MonotonicSeconds()
{
    return Platform::Processes().MonotonicSeconds();
}

quint32 CallerUserID()
{
    return ProcessCatalog::CallerUserID();
}

qint32 OwnProcessID()
{
    return Platform::Processes().OwnProcessID();
}

// The sandbox and the user are checked before the tool's file is inspected. An exception from any
// of these calls counts as unavailable, so callers get a plain false.
bool IsAvailable()
{
    try {
        if (Platform::Facts().IsSandboxed() || CallerUserID() == 0) {
            return false;
        }
        Platform::SampleToolLauncher& tools = Platform::SampleTools();
        const Platform::SampleToolFile file = tools.Inspect(tools.ToolPath());
        // A tool that would run with other ids than the user's is never used.
        return file.Exists && !file.IsFolder && file.StatusRead && (file.Mode & 0xC00) == 0;
    } catch (...) {
        return false;
    }
}

// On true, `message` is empty and the start time is valid. On false, `message` holds the sentence
// to show, and the two numbers must not be used: they may be untouched or hold a time that was
// just rejected.
bool ReadTargetIdentity(const std::shared_ptr<ApplicationEntry>& entry, quint64& seconds, quint64& microseconds,
                        QString& message)
{
    message.clear();
    const QString gone = QStringLiteral("This application is no longer available for sampling.");
    if (!entry || entry->IsSeparator || entry->IsFolder || entry->IsFile || entry->ProcessID < 1
        || entry->ProcessID > 2147483647) {
        message = gone;
        return false;
    }
    const quint32 caller = CallerUserID();
    // Refused before the ownership test, because for caller 0 that test would accept processes
    // whose three ids are all 0.
    if (caller == 0) {
        message = QStringLiteral("Sample Activity is available only for an ordinary signed-in user.");
        return false;
    }
    const std::optional<Platform::ProcessIdentity> record = ReadSampleIdentity(entry->ProcessID);
    if (!record) {
        message = PlatformWords::OperatingSystem()
                  + QStringLiteral(" did not provide the selected application's process ownership. Try ")
                  + PlatformWords::SystemMonitor() + QLatin1Char('.');
        return false;
    }
    if (!SampleOwnedByCaller(*record, caller)) {
        message = QStringLiteral("Sample Activity is limited to applications owned by your current user.");
        return false;
    }
    if ((record->Flags & kSampleRefusedFlags) != 0) {
        message = QStringLiteral("System and privilege-changing processes cannot be sampled from Vantrel.");
        return false;
    }
    seconds = record->StartSeconds;
    microseconds = record->StartMicroseconds;
    if (!ValidSampleStart(seconds, microseconds)) {
        message = QStringLiteral("The application's launch identity could not be verified.");
        return false;
    }
    return true;
}

// Stricter than the application reader: the row must still be valid in the process catalogue, must
// not be this program itself, and must have the same start time as the entry passed in.
bool ReadProcessTargetIdentity(const std::shared_ptr<ProcessEntry>& entry, quint64& seconds, quint64& microseconds,
                               QString& message)
{
    message.clear();
    if (!entry) {
        message = QStringLiteral("Choose a current process to sample.");
        return false;
    }
    const std::shared_ptr<ProcessEntry> current = ProcessCatalog::ValidateProcess(entry, message);
    if (!current) {
        return false;
    }
    if (current->PID == OwnProcessID()) {
        message = QStringLiteral("Vantrel cannot sample its own process from this window.");
        return false;
    }
    const quint32 caller = CallerUserID();
    if (caller == 0) {
        message = QStringLiteral("Sample Activity is available only for an ordinary signed-in user.");
        return false;
    }
    const QString notOwned = QStringLiteral("Sample Activity is limited to processes owned by your current user.");
    // A first ownership test on the catalogue's row. The one further down repeats it on the record
    // read just now, which also covers the saved user id.
    if (current->UserID != caller || current->EffectiveUserID != caller) {
        message = notOwned;
        return false;
    }
    const std::optional<Platform::ProcessIdentity> record = ReadSampleIdentity(current->PID);
    if (!record) {
        message = PlatformWords::OperatingSystem()
                  + QStringLiteral(" did not provide the selected process ownership. Try ")
                  + PlatformWords::SystemMonitor() + QLatin1Char('.');
        return false;
    }
    if (!SampleOwnedByCaller(*record, caller)) {
        message = notOwned;
        return false;
    }
    if ((record->Flags & kSampleRefusedFlags) != 0) {
        message = QStringLiteral("System and privilege-changing processes cannot be sampled from Vantrel.");
        return false;
    }
    seconds = record->StartSeconds;
    microseconds = record->StartMicroseconds;
    // Compared with the caller's entry, because a pid can be reused after its process ends. An
    // entry that started at second 1000 is refused when the same pid now reports 1200.
    if (!ValidSampleStart(seconds, microseconds) || seconds != entry->StartSeconds
        || microseconds != entry->StartMicroseconds) {
        message = QStringLiteral("The selected process instance changed. Select its current row and try again.");
        return false;
    }
    return true;
}

// Reads the identity of the target held in the state. StartTarget calls it twice before the launch
// and FinishTask once after the tool has ended, so all three results come from the same checks and
// can be compared.
bool ReadCurrentTargetIdentity(quint64& seconds, quint64& microseconds, QString& message)
{
    message.clear();
    // StartTarget sets only one of the two targets. A process target is looked at first, so a
    // leftover one would hide a newly chosen application.
    if (State().mProcessTarget) {
        return ReadProcessTargetIdentity(State().mProcessTarget, seconds, microseconds, message);
    }
    if (!State().mTarget || !ApplicationCatalog::ValidateRunning(State().mTarget)) {
        message = QStringLiteral(
            "The selected application exited or changed. Select its current instance and try again.");
        return false;
    }
    return ReadTargetIdentity(State().mTarget, seconds, microseconds, message);
}

bool CanSample(const std::shared_ptr<ApplicationEntry>& entry)
{
    if (State().mShuttingDown || !entry) {
        return false;
    }
    // A probe that is set replaces every check below, availability included. Shutdown and a null
    // entry are still refused before it.
    if (Detail::gSampleProbe) {
        return Detail::gSampleProbe(*entry);
    }
    if (!IsAvailable() || entry->IsSeparator || entry->IsFolder || entry->IsFile) {
        return false;
    }
    // Asking must not disturb the sentence another caller left in the catalogue.
    const QString saved = ApplicationCatalog::LastError();
    bool answer = false;
    try {
        quint64 seconds = 0;
        quint64 microseconds = 0;
        QString message;
        answer = ApplicationCatalog::ValidateRunning(entry) != nullptr
                 && ReadTargetIdentity(entry, seconds, microseconds, message);
    } catch (...) {
        answer = false;
    }
    // Reached after an exception too, since the catch above turns it into a false answer.
    ApplicationCatalog::SetLastError(saved);
    return answer;
}

bool CanSampleProcess(const ProcessEntry* entry)
{
    if (State().mShuttingDown || !entry || !IsAvailable()) {
        return false;
    }
    quint64 seconds = 0;
    quint64 microseconds = 0;
    QString message;
    // The reader takes a shared pointer, which Copy() supplies, so the caller's raw pointer is
    // never given a second owner. The sentence is dropped.
    return ReadProcessTargetIdentity(entry->Copy(), seconds, microseconds, message);
}

} // namespace ApplicationDiagnostics
