#pragma once

#include "bugreporter/BugReporterPane.h"
#include "bugreporter/BugReporterWindowBase.h"
#include "bugreporter/BugReporterWindows.h"
#include "core/DebugLog.h"
#include "platform/sim/SimContacts.h"
#include "platform/sim/SimCrashExit.h"
#include "platform/sim/SimDesktopActions.h"
#include "platform/sim/SimHostReport.h"
#include "platform/sim/SimSystemStatus.h"
#include "platform/sim/SimToolLauncher.h"
#include "support/MessageFixture.h"
#include "support/PreferenceFixtures.h"
#include "support/SimServices.h"

#include <QPointer>

namespace TestSupport {

// Report windows over simulated services: a machine with a network, a
// scripted contact store and a desktop that records what it is asked.
class BugReporterFixture : public MessageFixture {
protected:
    void SetUp() override
    {
        MessageFixture::SetUp();
        DebugLogging::ClearDebugLog();
        mStatus = &FreshSim<Platform::SystemStatus, Platform::Sim::SimSystemStatus>();
        mStatus->SetNetworkConnected(true);
        mContacts = &FreshSim<Platform::Contacts, Platform::Sim::SimContacts>();
        mDesktop = &FreshSim<Platform::DesktopActions, Platform::Sim::SimDesktopActions>();
        mCrash = &FreshSim<Platform::CrashExit, Platform::Sim::SimCrashExit>();
        FreshSim<Platform::HostReport, Platform::Sim::SimHostReport>();
        FreshSim<Platform::ToolLauncher, Platform::Sim::SimToolLauncher>();
    }

    void TearDown() override
    {
        for (const QPointer<WindowBase>& window : mWindows) {
            if (window) {
                window->close();
            }
        }
        MessageFixture::TearDown();
    }

    // A new report window of the kind that the style opens, configured and shown.
    BugReporterPane* Open(int style, const QString& crashLog = QString())
    {
        WindowBase* window = style == BugReporterPane::kLastRun ? BugReporterWindows::ShowFloating(crashLog)
                                                                : BugReporterWindows::ShowInteractive(crashLog);
        mWindows.append(window);
        return static_cast<BugReporterWindowBase*>(window)->myBugReporter();
    }

    // Keeps each message's text, header and description joined by a blank
    // line, and presses "OK".
    void RecordAndDismissMessages()
    {
        AnswerWith([this](QWidget* window) {
            if (auto* box = qobject_cast<MessageWindowBase*>(window)) {
                mMessages << box->ctnMsgBox()->lblHeader()->text() + QStringLiteral("\n\n")
                                 + box->ctnMsgBox()->lblDescription()->text();
            }
            PressOk(window);
        });
    }

    QStringList mMessages;
    SimPreferences mPreferences;
    Platform::Sim::SimSystemStatus* mStatus = nullptr;
    Platform::Sim::SimContacts* mContacts = nullptr;
    Platform::Sim::SimDesktopActions* mDesktop = nullptr;
    Platform::Sim::SimCrashExit* mCrash = nullptr;
    QList<QPointer<WindowBase>> mWindows;
};

} // namespace TestSupport
