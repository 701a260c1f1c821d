#pragma once

#include "platform/SystemStatus.h"

namespace Platform::Sim {

// A scripted machine: 500 GB free on a volume named "System", the
// test program as the executable, and no network (so nothing reaches out).
class SimSystemStatus final : public SystemStatus {
public:
    SimSystemStatus();

    qint64 BootVolumeFreeBytes() override { return mFreeBytes; }
    QString BootVolumeName() override { return mVolumeName; }
    QString ExecutablePath() override { return mExecutable; }
    bool IsNetworkConnected() override { return mConnected; }

    void SetBootVolumeFreeBytes(qint64 bytes) { mFreeBytes = bytes; }
    void SetBootVolumeName(const QString& name) { mVolumeName = name; }
    void SetExecutablePath(const QString& path) { mExecutable = path; }
    void SetNetworkConnected(bool connected) { mConnected = connected; }

private:
    qint64 mFreeBytes = 500LL * 1000 * 1000 * 1000;
    QString mVolumeName = QStringLiteral("System");
    QString mExecutable;
    bool mConnected = false;
};

} // namespace Platform::Sim
