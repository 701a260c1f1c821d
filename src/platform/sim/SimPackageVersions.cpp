/*
 * Looks packages up in a table filled by the test, with one mutex guarding the table, the log and
 * the hold flag. Owning logs its files before it waits, so Asked() already shows a lookup that is
 * still held.
 */
#include "platform/sim/SimPackageVersions.h"

#include <chrono>

namespace Platform::Sim {

PackageVersion SimPackageVersions::Owning(const QStringList& files, const std::atomic_bool& cancelled)
{
    std::unique_lock lock(mMutex);
    mAsked.append(files);
    // A held lookup still ends once cancelled, as the real one does.
    while (mHeld && !cancelled) {
        // Waiting gives up the mutex, which lets Release and SetOwner in. The timeout matters
        // because setting the cancel flag does not wake the condition.
        mReleased.wait_for(lock, std::chrono::milliseconds(5));
    }
    if (cancelled) {
        return {};
    }
    for (const QString& file : files) {
        if (const auto found = mOwners.constFind(file); found != mOwners.cend()) {
            return *found;
        }
    }
    return {};
}

void SimPackageVersions::SetOwner(const QString& file, const PackageVersion& package)
{
    const std::lock_guard lock(mMutex);
    mOwners.insert(file, package);
}

void SimPackageVersions::Hold()
{
    const std::lock_guard lock(mMutex);
    mHeld = true;
}

void SimPackageVersions::Release()
{
    {
        const std::lock_guard lock(mMutex);
        mHeld = false;
    }
    mReleased.notify_all();
}

QList<QStringList> SimPackageVersions::Asked() const
{
    const std::lock_guard lock(mMutex);
    return mAsked;
}

} // namespace Platform::Sim
