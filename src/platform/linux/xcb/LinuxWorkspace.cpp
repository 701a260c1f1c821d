#include "platform/linux/xcb/LinuxWorkspace.h"

#include "platform/BundleInspector.h"
#include "platform/linux/BusNameOwner.h"
#include "platform/linux/ProcProcessFacts.h"
#include "platform/linux/ProcessExitWatch.h"
#include "platform/linux/XdgApplicationIndex.h"
#include "platform/linux/xcb/XcbClientWatcher.h"

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QSet>
#include <QTimer>

namespace Platform::Linux {

namespace {

const QByteArray kLaunchedFile = QByteArrayLiteral("GIO_LAUNCHED_DESKTOP_FILE");
const QByteArray kLaunchedPid = QByteArrayLiteral("GIO_LAUNCHED_DESKTOP_FILE_PID");
// How often a workspace that matched without the entries looks whether
// they are in.
constexpr int kEntriesPollMs = 50;

// What the windows of one process add up to.
struct WindowState {
    QString Instance;
    QString Class;
    bool Active = false;
    bool Hidden = true; // every ordinary window iconified
    bool HasOrdinary = false;
    bool Regular = false; // one ordinary window meant for the task bar
};

} // namespace

LinuxWorkspace::LinuxWorkspace(const QString& ownDesktopId)
    : mOwnDesktopId(ownDesktopId)
{
}

LinuxWorkspace::~LinuxWorkspace()
{
    // The worker tells this object when it is done.
    if (mBuilding.valid()) {
        mBuilding.wait();
    }
}

void LinuxWorkspace::Start()
{
    if (mStarted) {
        return;
    }
    mStarted = true;
    mX11 = XcbClientWatcher::Connect([this] { ReconcileWindows(); });
    // Matched from any sender and checked against logind's owner, followed
    // without waiting: a match by the name would look the owner up with a
    // blocking call.
    QDBusConnection bus = QDBusConnection::systemBus();
    if (bus.isConnected()) {
        mLogind = new BusNameOwner(bus, QStringLiteral("org.freedesktop.login1"), this);
        bus.connect(QString(), QStringLiteral("/org/freedesktop/login1"),
                    QStringLiteral("org.freedesktop.login1.Manager"), QStringLiteral("PrepareForSleep"), this,
                    SLOT(PrepareForSleepFrom(bool, QDBusMessage)));
    }
    if (mX11) {
        ReconcileWindows();
    }
}

void LinuxWorkspace::PrepareForSleep(bool sleeping)
{
    if (!sleeping) {
        Notify(WorkspaceEvent::Woke, nullptr);
    }
}

void LinuxWorkspace::PrepareForSleepFrom(bool sleeping, const QDBusMessage& message)
{
    if (mLogind && mLogind->Sent(message.service())) {
        PrepareForSleep(sleeping);
    }
}

bool LinuxWorkspace::RefreshMatcher()
{
    const quint64 generation = Bundles().InstalledApplicationsGeneration();
    if (generation == mMatcherGeneration && !mBuilding.valid()) {
        return true;
    }
    // A change while a matcher is being made is taken up once it is in.
    if (mBuilding.valid()) {
        return false;
    }
    if (!Bundles().InstalledApplicationsReady()) {
        // The entries are still being read: match once they are in, rather
        // than hold up the caller.
        WaitForEntries();
        return false;
    }
    mBuildingGeneration = generation;
    mBuilding = std::async(std::launch::async, [this, entries = Bundles().InstalledApplications()] {
        DesktopEntryMatcher matcher;
        matcher.SetEntries(entries, [](const QString& path) {
            return Bundles().HasBundleForm(path) ? Bundles().Inspect(path) : BundleInfo();
        });
        QMetaObject::invokeMethod(this, &LinuxWorkspace::TakeMatcher, Qt::QueuedConnection);
        return matcher;
    });
    return false;
}

void LinuxWorkspace::TakeMatcher()
{
    if (!mBuilding.valid()) {
        return;
    }
    mMatcher = mBuilding.get();
    mMatcherGeneration = mBuildingGeneration;
    // Applications that matched no entry so far may now have one.
    QList<RunningApplicationRef> named;
    for (const Tracked& tracked : std::as_const(mTracked)) {
        const RunningApplicationRef& application = tracked.Application;
        if (application->BundlePath().isEmpty() && application != mCurrent) {
            Match(application, QString(), application->WindowClass());
            if (!application->BundlePath().isEmpty()) {
                named.append(application);
            }
        }
    }
    for (const RunningApplicationRef& application : std::as_const(named)) {
        Notify(WorkspaceEvent::Launched, application);
    }
    // Windows that came or changed meanwhile.
    if (mX11) {
        ReconcileWindows();
    } else {
        RefreshMatcher();
    }
}

void LinuxWorkspace::WaitForEntries()
{
    if (!mEntriesPoll) {
        mEntriesPoll = new QTimer(this);
        mEntriesPoll->setInterval(kEntriesPollMs);
        connect(mEntriesPoll, &QTimer::timeout, this, [this] {
            if (!Bundles().InstalledApplicationsReady()) {
                return;
            }
            mEntriesPoll->stop();
            if (mX11) {
                ReconcileWindows();
            } else {
                RefreshMatcher();
            }
        });
    }
    if (!mEntriesPoll->isActive()) {
        mEntriesPoll->start();
    }
}

void LinuxWorkspace::Match(const RunningApplicationRef& application, const QString& instance,
                           const QString& windowClass)
{
    const qint64 pid = application->ProcessIdentifier();
    ProcessMatchFacts process;
    process.Pid = pid;
    process.LaunchedFile = ProcProcessFacts::EnvironmentValue(pid, kLaunchedFile);
    process.LaunchedPid = ProcProcessFacts::EnvironmentValue(pid, kLaunchedPid);
    process.WindowInstance = instance;
    process.WindowClass = windowClass;
    process.Executable = ProcProcessFacts::Executable(pid);
    const std::optional<BundleInfo> entry = mMatcher.Match(process);
    // The program of a window may have been installed after its entry was
    // read: the matcher made of the entries read again matches it.
    if (!entry && mX11 && Bundles().InstalledApplicationsReady() && Bundles().RecheckInstalledApplications()) {
        RefreshMatcher();
    }
    if (!entry) {
        application->SetBundle(QString(), QString());
        application->SetLocalizedName(windowClass.isEmpty() ? instance : windowClass);
        application->SetIcon(QIcon());
        return;
    }
    application->SetBundle(entry->Identifier, entry->Path);
    application->SetLocalizedName(entry->Name);
    application->SetIcon(mIcons.IconForFile(entry->Path));
    if (!mX11 && entry->BackgroundOnly) {
        application->SetPolicy(ActivationPolicy::Prohibited);
    }
}

Workspace::RunningApplicationRef LinuxWorkspace::MakeApplication(qint64 pid, const QString& instance,
                                                                 const QString& windowClass)
{
    auto application = std::make_shared<RunningApplication>();
    application->SetProcessIdentifier(pid);
    application->SetWindowClass(windowClass);
    application->SetLaunchDate(ProcProcessFacts::StartTime(pid));
    Match(application, instance, windowClass);
    return application;
}

void LinuxWorkspace::ReconcileWindows()
{
    // Windows are taken in once the matcher knows the present entries, so
    // that an application shows with its entry from the start.
    if (!RefreshMatcher()) {
        return;
    }
    const qint64 ownPid = QCoreApplication::applicationPid();
    // A pid that kept its windows cannot have been given to another process.
    const bool listChanged = mX11->ListGeneration() != mListGeneration;
    mListGeneration = mX11->ListGeneration();
    QMap<qint64, WindowState> states;
    QList<qint64> order;
    for (const ClientWindow& client : mX11->Clients()) {
        if (client.Pid <= 0) {
            continue;
        }
        if (!states.contains(client.Pid)) {
            order.append(client.Pid);
            states[client.Pid].Instance = client.Instance;
            states[client.Pid].Class = client.Class;
        }
        WindowState& state = states[client.Pid];
        state.Active = state.Active || client.Window == mX11->ActiveWindow();
        if (client.Normal) {
            state.HasOrdinary = true;
            state.Hidden = state.Hidden && client.Hidden;
            state.Regular = state.Regular || !client.SkipTaskbar;
        }
    }
    QList<std::pair<WorkspaceEvent, RunningApplicationRef>> events;
    for (const qint64 pid : std::as_const(mOrder)) {
        if (!states.contains(pid)) {
            LeftTheList(pid, events);
        }
    }
    for (const qint64 pid : std::as_const(order)) {
        const WindowState& state = states.value(pid);
        const bool hidden = state.HasOrdinary && state.Hidden;
        const ActivationPolicy policy = state.Regular ? ActivationPolicy::Regular : ActivationPolicy::Accessory;
        auto found = mTracked.find(pid);
        quint64 ticks = 0;
        if (found != mTracked.end() && !found->Exit && !listChanged) {
            ticks = found->StartTicks;
        } else {
            const std::optional<ProcProcessFacts::Stat> stat = ProcProcessFacts::ReadStat(pid);
            ticks = stat ? stat->StartTicks : 0;
        }
        if (found != mTracked.end() && found->StartTicks != ticks) {
            // The pid was taken by another process.
            found->Application->SetTerminated(true);
            events.append({WorkspaceEvent::Terminated, found->Application});
            mTracked.erase(found);
            found = mTracked.end();
        }
        if (found != mTracked.end() && found->Exit) {
            // Windows again from a process that lived on without them.
            found->Exit.reset();
            events.append({WorkspaceEvent::Launched, found->Application});
        }
        if (found == mTracked.end()) {
            RunningApplicationRef application;
            if (pid == ownPid) {
                application = CurrentApplication();
            } else {
                application = MakeApplication(pid, state.Instance, state.Class);
                application->SetPolicy(policy);
            }
            application->SetActive(state.Active);
            application->SetHidden(hidden);
            mTracked.insert(pid, Tracked{application, ticks, nullptr});
            events.append({WorkspaceEvent::Launched, application});
            continue;
        }
        const RunningApplicationRef& application = found->Application;
        if (application != mCurrent) {
            application->SetPolicy(policy);
            if (application->WindowClass() != state.Class) {
                application->SetWindowClass(state.Class);
                if (application->BundlePath().isEmpty()) {
                    Match(application, state.Instance, state.Class);
                }
            }
        }
        if (application->IsHidden() != hidden) {
            application->SetHidden(hidden);
            events.append({hidden ? WorkspaceEvent::Hidden : WorkspaceEvent::Unhidden, application});
        }
        if (application->IsActive() != state.Active) {
            application->SetActive(state.Active);
            if (state.Active) {
                events.append({WorkspaceEvent::Activated, application});
            }
        }
    }
    mOrder = order;
    for (const auto& [event, application] : events) {
        Notify(event, application);
    }
}

void LinuxWorkspace::LeftTheList(qint64 pid, QList<std::pair<WorkspaceEvent, RunningApplicationRef>>& events)
{
    auto found = mTracked.find(pid);
    if (found == mTracked.end()) {
        return;
    }
    const RunningApplicationRef application = found->Application;
    application->SetActive(false);
    if (application == mCurrent) {
        // The program's own object lives as long as the program.
        application->SetHidden(false);
        mTracked.erase(found);
        events.append({WorkspaceEvent::Terminated, application});
        return;
    }
    if (!found->Exit) {
        found->Exit = ProcessExitWatch::Open(pid, found->StartTicks, [this, pid, application] {
            QTimer::singleShot(0, this, [this, pid, application] { ProcessEnded(pid, application); });
        });
    }
    if (!found->Exit) {
        application->SetTerminated(true);
        mTracked.erase(found);
    }
    events.append({WorkspaceEvent::Terminated, application});
}

void LinuxWorkspace::ProcessEnded(qint64 pid, const RunningApplicationRef& application)
{
    const auto found = mTracked.find(pid);
    if (found == mTracked.end() || found->Application != application || !found->Exit) {
        return;
    }
    mTracked.erase(found);
    application->SetTerminated(true);
    Notify(WorkspaceEvent::Terminated, application);
}

void LinuxWorkspace::ReadProcesses()
{
    if (!RefreshMatcher()) {
        return;
    }
    QList<qint64> order;
    QHash<qint64, Tracked> tracked;
    QHash<qint64, qint64> parents;
    for (const qint64 pid : ProcProcessFacts::UserProcesses()) {
        const std::optional<ProcProcessFacts::Stat> stat = ProcProcessFacts::ReadStat(pid);
        if (!stat) {
            continue;
        }
        parents.insert(pid, stat->ParentPid);
        auto found = mTracked.constFind(pid);
        if (found != mTracked.constEnd() && found->StartTicks == stat->StartTicks) {
            tracked.insert(pid, *found);
        } else {
            tracked.insert(pid, Tracked{MakeApplication(pid, QString(), QString()), stat->StartTicks, nullptr});
        }
        order.append(pid);
    }
    for (auto it = mTracked.cbegin(); it != mTracked.cend(); ++it) {
        const auto now = tracked.constFind(it.key());
        if (now == tracked.constEnd() || now->Application != it->Application) {
            it->Application->SetTerminated(true);
        }
    }
    mTracked = tracked;
    // A process of an application whose parent runs the same entry is part
    // of that application, not another one.
    mOrder.clear();
    for (const qint64 pid : std::as_const(order)) {
        const RunningApplicationRef& application = mTracked.value(pid).Application;
        const QString entry = application->BundlePath();
        if (entry.isEmpty()) {
            continue;
        }
        const auto parent = mTracked.constFind(parents.value(pid));
        if (parent != mTracked.constEnd() && parent->Application->BundlePath() == entry) {
            continue;
        }
        mOrder.append(pid);
    }
}

bool LinuxWorkspace::RunningApplications(QList<RunningApplicationRef>& applications, QString& error)
{
    Start();
    if (!mX11) {
        ReadProcesses();
    } else {
        RefreshMatcher();
    }
    applications.clear();
    applications.reserve(mOrder.size());
    for (const qint64 pid : std::as_const(mOrder)) {
        applications.append(mTracked.value(pid).Application);
    }
    Q_UNUSED(error);
    return true;
}

Workspace::RunningApplicationRef LinuxWorkspace::CurrentApplication()
{
    if (!mCurrent) {
        const qint64 pid = QCoreApplication::applicationPid();
        mCurrent = std::make_shared<RunningApplication>();
        mCurrent->SetProcessIdentifier(pid);
        mCurrent->SetLaunchDate(ProcProcessFacts::StartTime(pid));
        mCurrent->SetLocalizedName(QCoreApplication::applicationName());
        mCurrent->SetPolicy(ActivationPolicy::Accessory);
        // Found by its id alone: the list of every entry may still be read.
        mCurrent->SetBundle(mOwnDesktopId, XdgApplicationIndex::EntryPath(mOwnDesktopId));
    }
    return mCurrent;
}

int LinuxWorkspace::AddObserver(Observer observer)
{
    Start();
    const int id = mNextObserver++;
    mObservers.insert(id, std::move(observer));
    return id;
}

void LinuxWorkspace::RemoveObserver(int id)
{
    mObservers.remove(id);
}

void LinuxWorkspace::Notify(WorkspaceEvent event, const RunningApplicationRef& application)
{
    const QMap<int, Observer> observers = mObservers;
    for (const Observer& observer : observers) {
        observer(event, application);
    }
}

QIcon LinuxWorkspace::IconForFile(const QString& path)
{
    return mIcons.IconForFile(path);
}

} // namespace Platform::Linux
