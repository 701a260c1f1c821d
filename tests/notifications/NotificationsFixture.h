/*
 * Gives a notification test a known starting point and lets it play out hours without waiting.
 * SetUp clears the shared states before it installs the simulated services and sets the clocks. A
 * test then usually calls StartMonitoring, builds rows with Process, and alternates Advance and
 * Sample with its own calls into ResourceNotifications. Readings carry the time they were taken,
 * so a test decides their exact age by how far it moves the clocks before the next call.
 */
#pragma once

// Resource notifications on a scripted notification service, process table
// and preference store: start-up handled, both clocks under the test's
// control, and helpers that answer the service as it would.
#include "core/CorePreferences.h"
#include "core/DebugLog.h"
#include "core/DebugLogTesting.h"
#include "core/Startup.h"
#include "core/StartupTesting.h"
#include "notifications/ResourceNotifications.h"
#include "notifications/ResourceNotificationsState.h"
#include "notifications/ResourceNotificationsTesting.h"
#include "platform/sim/SimNotificationCenter.h"
#include "platform/sim/SimProcessTable.h"
#include "processes/ProcessCatalog.h"
#include "processes/ProcessCatalogState.h"
#include "processes/ProcessCatalogTesting.h"
#include "processes/RunningApplicationSource.h"
#include "processes/RunningApplicationSourceTesting.h"
#include "support/MessageFixture.h"
#include "support/PreferenceFixtures.h"
#include "support/SimServices.h"

#include <memory>

namespace TestSupport {

class NotificationsFixture : public MessageFixture {
protected:
    using Center = Platform::Sim::SimNotificationCenter;
    using Table = Platform::Sim::SimProcessTable;

    static constexpr quint32 kUser = Table::kOwnUser;
    // High enough that a time still at 0 lies 50000 s back, well past the waits of 600 s and 3600
    // s that the tests use.
    static constexpr double kStartMonotonic = 50000;
    static constexpr double kStartWall = 1700000000;

    void SetUp() override
    {
        MessageFixture::SetUp();
        // These states outlive a single test, so leftovers must go before the new services are put
        // in place.
        ResetStates();
        mPreferences = std::make_unique<SimPreferences>();
        // Comes after the simulated store is created, so that loading finds it.
        CorePreferences::Load();
        mCenter = &FreshSim<Platform::NotificationCenter, Center>();
        mTable = &FreshSim<Platform::ProcessTable, Table>();
        mTable->SetClocks(kStartMonotonic, kStartWall);
        Startup::SetApplicationStartupHandled(true);
    }

    void TearDown() override
    {
        // The states are reset while the simulated store still exists; only then is the store
        // dropped.
        ResetStates();
        mPreferences.reset();
        MessageFixture::TearDown();
    }

    static void ResetStates()
    {
        ResourceNotificationsTesting::Reset();
        ProcessCatalogTesting::Reset();
        RunningApplicationSourceTesting::Reset();
        StartupTesting::Reset();
        DebugLogTesting::Reset();
    }

    static ResourceNotificationsState& State() { return ResourceNotificationsInternal::State(); }

    static void SetAlerts(bool cpu, bool memory, bool background)
    {
        CorePreferences::SetPrefsValue(PreferenceKeys::ResourceNotificationsCPU, cpu);
        CorePreferences::SetPrefsValue(PreferenceKeys::ResourceNotificationsMemory, memory);
        CorePreferences::SetPrefsValue(PreferenceKeys::ResourceNotificationsBackground, background);
    }

    // Answers the outstanding settings read as the service would.
    void AnswerSettings(qint64 authorization = 2, qint64 alert = 2, qint64 center = 2)
    {
        // A failed ASSERT leaves this helper only; the calling test carries on.
        ASSERT_FALSE(mCenter->SettingsTags().isEmpty());
        // The settings live on this stack frame, so the pointer handed to the delegate is good
        // only during the call.
        const Platform::NotificationSettings settings{authorization, alert, center};
        mCenter->Delegate()->SettingsCompleted(&settings, mCenter->SettingsTags().last());
        ResourceNotificationsTesting::Tick();
    }

    // Initialised, settings read and allowed: monitoring runs.
    void StartMonitoring(bool cpu = true, bool memory = true, bool background = true)
    {
        // The switches are set before Initialize. After it, one Tick must leave a settings read
        // outstanding, or AnswerSettings fails.
        SetAlerts(cpu, memory, background);
        ResourceNotifications::Initialize();
        ResourceNotificationsTesting::Tick();
        AnswerSettings();
        ASSERT_TRUE(ResourceNotifications::CanMonitor());
    }

    // A process of the user without a window, sampled now; the catalogue
    // holds a copy of it as its warning row with the given flags.
    std::shared_ptr<ProcessEntry> Process(qint32 pid, qint64 flags, double cpu = 95, double memory = 30)
    {
        auto entry = std::make_shared<ProcessEntry>();
        entry->PID = pid;
        entry->UserID = entry->UID = kUser;
        entry->EffectiveUserID = entry->EUID = kUser;
        // Differs for each pid: 600 gives 1690000600 and the token 1690000600:250000. The token
        // must stay in step with the two number fields.
        entry->StartSeconds = 1690000000 + static_cast<quint64>(pid);
        entry->StartMicroseconds = 250000;
        entry->StartToken = QString::number(entry->StartSeconds) + QStringLiteral(":250000");
        entry->Name = QStringLiteral("worker-%1").arg(pid);
        entry->ExecutablePath = QStringLiteral("/usr/bin/worker-%1").arg(pid);
        entry->IsReadable = true;
        entry->IsCurrentUser = true;
        // Comes last because Sample stores a copy; fields set later would be missing from the
        // catalogue's row.
        Sample(*entry, flags, cpu, memory);
        return entry;
    }

    // New readings of the process, taken now, also in the catalogue's row.
    void Sample(ProcessEntry& entry, qint64 flags, double cpu, double memory)
    {
        // Advance does not touch these stamps, so a reading ages until Sample is called again.
        entry.ResourceSampledAt = mTable->MonotonicSeconds();
        entry.ResourceSampledWallTime = mTable->WallSeconds();
        entry.CPUPercent = cpu;
        entry.HasCPUPercent = true;
        entry.MemoryPercent = memory;
        entry.HasMemoryPercent = true;
        entry.HasResourceUsage = true;
        entry.ResourceWarningFlags = flags;
        ProcessCatalogState& catalog = ProcessCatalogInternal::State();
        // Created only when absent, so rows of other processes stay.
        if (!catalog.WarningRowsByPID) {
            catalog.WarningRowsByPID.emplace();
        }
        // Keyed by pid, so a repeated call replaces the row. Edits made to the entry afterwards
        // reach the catalogue only through another Sample.
        catalog.WarningRowsByPID->insert(entry.PID, entry.Copy());
    }

    // Both clocks move on together.
    void Advance(double seconds) { mTable->Advance(seconds); }

    // Counts from the start of the test, not since the last call; a refused request is not
    // included.
    int SentCount() const { return static_cast<int>(mCenter->Added().size()); }

    std::unique_ptr<SimPreferences> mPreferences;
    // Set in SetUp to the services FreshSim returns; the fixture does not delete them.
    Center* mCenter = nullptr;
    Table* mTable = nullptr;
};

} // namespace TestSupport
