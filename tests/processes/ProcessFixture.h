#pragma once

// The process catalogue on a scripted process table: fresh simulated process
// services and module states for every test, and helpers that run a refresh
// to its end.
#include "notifications/ResourceNotifications.h"
#include "notifications/ResourceNotificationsTesting.h"
#include "platform/sim/SimApplicationControl.h"
#include "platform/sim/SimApplicationResponsiveness.h"
#include "platform/sim/SimProcessSignals.h"
#include "platform/sim/SimProcessTable.h"
#include "processes/ProcessCatalog.h"
#include "processes/ProcessCatalogTesting.h"
#include "processes/ProcessScanPass.h"
#include "processes/ProcessTableReader.h"
#include "processes/ProcessTableReaderTesting.h"
#include "processes/RunningApplicationSource.h"
#include "processes/RunningApplicationSourceTesting.h"
#include "support/EventLoop.h"
#include "support/SimServices.h"

#include <gtest/gtest.h>

namespace TestSupport {

template <class Base = ::testing::Test>
class ProcessFixtureOf : public Base {
protected:
    using Sim = Platform::Sim::SimProcessTable;
    using Running = RunningApplicationSource::RunningApplication;

    static constexpr quint32 kUser = Sim::kOwnUser;
    static constexpr quint32 kOtherUser = 502;

    void SetUp() override
    {
        Base::SetUp();
        ResetStates();
        mTable = &FreshSim<Platform::ProcessTable, Sim>();
        mSignals = &FreshSim<Platform::ProcessSignals, Platform::Sim::SimProcessSignals>();
        mResponsiveness = &FreshSim<Platform::ApplicationResponsiveness, Platform::Sim::SimApplicationResponsiveness>();
        mControl = &FreshSim<Platform::ApplicationControl, Platform::Sim::SimApplicationControl>();
        mTable->SetUserName(kUser, QStringLiteral("ada"));
    }

    void TearDown() override
    {
        ResetStates();
        Base::TearDown();
    }

    static void ResetStates()
    {
        ProcessCatalogTesting::Reset();
        RunningApplicationSourceTesting::Reset();
        ProcessTableReaderTesting::ResetUserNameCache();
        ResourceNotificationsTesting::Reset();
    }

    // A readable process of the user, or of another one.
    void Put(qint32 pid, const QByteArray& name, quint32 user = kUser)
    {
        mTable->Put(Sim::Make(pid, user, 1700000000 + static_cast<quint64>(pid), name, "/usr/bin/" + name));
    }

    // A running application of the process, launched at its start time.
    static Running Application(qint32 pid, const QString& id, const QString& title)
    {
        Running application;
        application.ProcessID = pid;
        application.BundlePath = QStringLiteral("/usr/share/applications/%1.desktop").arg(id);
        application.BundleIdentifier = id;
        application.LocalizedName = title;
        application.LaunchDate = 1700000000.0 + pid;
        return application;
    }

    // Waits for the current scan to end and its result to be taken in.
    static bool SettleRefresh()
    {
        return WaitUntil([] { return !ProcessCatalog::IsRefreshing(); }, 10000);
    }

    Sim* mTable = nullptr;
    Platform::Sim::SimProcessSignals* mSignals = nullptr;
    Platform::Sim::SimApplicationResponsiveness* mResponsiveness = nullptr;
    Platform::Sim::SimApplicationControl* mControl = nullptr;
};

using ProcessFixture = ProcessFixtureOf<>;

} // namespace TestSupport
