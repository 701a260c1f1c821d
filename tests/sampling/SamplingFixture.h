#pragma once

// The sampling engine on a scripted tool, a simulated process table and its
// clock; ticks run when the test says so.
#include "../processes/ProcessFixture.h"
#include "foundation/DeferredCallsTesting.h"
#include "platform/sim/SimSampleTool.h"
#include "platform/sim/SimSystemFacts.h"
#include "sampling/ApplicationDiagnostics.h"
#include "sampling/ApplicationDiagnosticsTesting.h"

namespace TestSupport {

class SamplingFixture : public ProcessFixture {
protected:
    using Run = Platform::Sim::SimSampleRun;
    static constexpr qint32 kTarget = 3100;
    static constexpr qint32 kTool = 7001;

    void SetUp() override
    {
        ProcessFixture::SetUp();
        ApplicationDiagnosticsTesting::Reset();
        mFacts = &FreshSim<Platform::SystemFacts, Platform::Sim::SimSystemFacts>();
        mTools = &FreshSim<Platform::SampleToolLauncher, Platform::Sim::SimSampleToolLauncher>();
        Put(kTarget, "busyapp");
    }

    void TearDown() override
    {
        ApplicationDiagnosticsTesting::Reset();
        ProcessFixture::TearDown();
    }

    std::shared_ptr<ProcessEntry> Row(qint32 pid)
    {
        return ProcessCatalog::FromRecord(ProcessTableReader().Read(pid, true, false));
    }

    // The tool's process as the program's own child of the user.
    void PutTool(qint32 pid = kTool, quint64 start = 1700009000)
    {
        auto tool = Sim::Make(pid, kUser, start, "vantrel-sample", "/opt/vantrel/vantrel-sample");
        tool.Identity.ParentPID = Sim::kOwnPID;
        mTable->Put(tool);
    }

    // Starts a run on the target with a scripted tool.
    std::shared_ptr<Run> StartRun(bool withToolIdentity = true)
    {
        auto run = std::make_shared<Run>();
        mTools->QueueRun(run);
        if (withToolIdentity) {
            PutTool();
        }
        EXPECT_TRUE(ApplicationDiagnostics::StartProcess(Row(kTarget)));
        return run;
    }

    // One tick 100 ms later.
    void Tick(double seconds = 0.1)
    {
        mTable->Advance(seconds);
        DeferredCallsTesting::RunPending();
    }

    static QByteArray CompleteReport(qint32 pid = kTarget)
    {
        return "Process: busyapp [" + QByteArray::number(pid) + "]\r\nCall graph:\r\n    3 main\r\n";
    }

    Platform::Sim::SimSampleToolLauncher* mTools = nullptr;
    Platform::Sim::SimSystemFacts* mFacts = nullptr;
};

} // namespace TestSupport
