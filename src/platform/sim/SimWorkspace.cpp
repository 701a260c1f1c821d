/*
 * Keeps a hand-filled list of applications and a table of observers. Adding or removing an
 * application changes the list and the object but tells nobody; observers hear of it when Send is
 * called, so a test that wants both makes both calls.
 */
#include "platform/sim/SimWorkspace.h"

#include "platform/ProductIdentity.h"
#include "platform/sim/SimProcessTable.h"

#include <QDateTime>

namespace Platform::Sim {

SimWorkspace::SimWorkspace()
    : mCurrent(std::make_shared<RunningApplication>())
{
    // The simulated program's own process, the same as the simulated process
    // table's; never the test's real pid, which a test's made-up pids could hit.
    mCurrent->SetProcessIdentifier(SimProcessTable::kOwnPID);
    mCurrent->SetBundle(ProductIdentity::BundleIdentifier(), QString());
    mCurrent->SetLocalizedName(QStringLiteral("Vantrel"));
    mCurrent->SetPolicy(ActivationPolicy::Accessory);
}

bool SimWorkspace::RunningApplications(QList<RunningApplicationRef>& applications, QString& error)
{
    // Counted before the error check, so failed reads count too. A failed read leaves the caller's
    // list untouched.
    ++mReadCount;
    if (!mReadError.isEmpty()) {
        error = mReadError;
        return false;
    }
    applications = mApplications;
    return true;
}

int SimWorkspace::AddObserver(Observer observer)
{
    // Ids start at 1 and are not reused after a removal, which leaves 0 free to mean that nothing
    // was registered.
    if (!mNotifications) {
        return 0;
    }
    const int id = mNextObserver++;
    mObservers.insert(id, std::move(observer));
    return id;
}

void SimWorkspace::RemoveObserver(int id)
{
    mObservers.remove(id);
}

QIcon SimWorkspace::IconForFile(const QString& path)
{
    ++mIconLookups;
    return mIcons.value(path);
}

Workspace::RunningApplicationRef SimWorkspace::AddApplication(qint64 pid, const QString& bundlePath,
                                                              const QString& identifier, const QString& name)
{
    auto application = std::make_shared<RunningApplication>();
    application->SetProcessIdentifier(pid);
    application->SetBundle(identifier, bundlePath);
    application->SetLocalizedName(name);
    // Dividing by 1000.0 keeps the fraction of a second: 1500 ms becomes 1.5.
    application->SetLaunchDate(double(QDateTime::currentMSecsSinceEpoch()) / 1000.0);
    mApplications.append(application);
    return application;
}

void SimWorkspace::RemoveApplication(const RunningApplicationRef& application)
{
    // The flag is set on the shared object, so holders of the reference still see the end after
    // the list has dropped it.
    if (application) {
        application->SetTerminated(true);
    }
    mApplications.removeAll(application);
}

void SimWorkspace::Send(WorkspaceEvent event, const RunningApplicationRef& application)
{
    // A copy, so an observer may register or leave while being told.
    const QMap<int, Observer> observers = mObservers;
    // Observers are told in order of id, oldest first. One removed during the round is still
    // called in it, and one added is first told at the next Send.
    for (const Observer& observer : observers) {
        observer(event, application);
    }
}

} // namespace Platform::Sim
