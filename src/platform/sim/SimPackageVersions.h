#pragma once

#include "platform/PackageVersions.h"

#include <QHash>
#include <QStringList>

#include <condition_variable>
#include <mutex>

namespace Platform::Sim {

// Packages given by the test, one per owned file. A test may hold every
// lookup until it lets them go, to see the caller keep working meanwhile.
class SimPackageVersions final : public PackageVersions {
public:
    PackageVersion Owning(const QStringList& files, const std::atomic_bool& cancelled) override;

    void SetOwner(const QString& file, const PackageVersion& package);
    void Hold();
    void Release();
    // The files of every lookup so far, in order.
    QList<QStringList> Asked() const;

private:
    mutable std::mutex mMutex;
    std::condition_variable mReleased;
    QHash<QString, PackageVersion> mOwners;
    QList<QStringList> mAsked;
    bool mHeld = false;
};

} // namespace Platform::Sim
