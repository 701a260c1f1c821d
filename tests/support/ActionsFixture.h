#pragma once

// The application actions against simulated services: the catalogue's
// fixture plus the desktop's application control, the process table and
// signals, a clock the test moves, messages caught instead of shown, and a
// status menu that is open only when the test says so.
#include "catalog/ApplicationCatalogActions.h"
#include "catalog/ApplicationCatalogDeferredActions.h"
#include "catalog/ApplicationCatalogTesting.h"
#include "core/AppRequests.h"
#include "platform/sim/SimApplicationControl.h"
#include "platform/sim/SimProcessSignals.h"
#include "platform/sim/SimProcessTable.h"
#include "support/CatalogFixture.h"
#include "support/EventLoop.h"
#include "support/RecordedMessages.h"

#include <QStringList>

namespace TestSupport {

class ActionsFixture : public CatalogFixture {
protected:
    void SetUp() override
    {
        CatalogFixture::SetUp();
        Control = &FreshSim<Platform::ApplicationControl, Platform::Sim::SimApplicationControl>();
        Processes = &FreshSim<Platform::ProcessTable, Platform::Sim::SimProcessTable>();
        Signals = &FreshSim<Platform::ProcessSignals, Platform::Sim::SimProcessSignals>();
        ApplicationCatalogTesting::SetActionClock([this] { return Now; });
        // The sentences go to the message service and the menu's state is
        // asked of the application, as in the program.
        auto messages = std::make_shared<RecordedMessages>();
        messages->OnShow = [this](const QString& text) { Messages.append(text); };
        mProgramMessagesBeforeActions = UserMessage::Install(std::move(messages));
        mRequestsBeforeActions = AppRequests::Install(
            {.ActivateProgram = {}, .MenuIsOpen = [this] { return MenuOpen; }});
        ApplicationCatalog::Initialize();
    }

    void TearDown() override
    {
        ApplicationCatalogTesting::SetActionClock(nullptr);
        AppRequests::Install(std::move(mRequestsBeforeActions));
        UserMessage::Install(std::move(mProgramMessagesBeforeActions));
        CatalogFixture::TearDown();
    }

    // A running application of the user, with its bundle, its process and
    // its entry as a fresh menu would hold it.
    ApplicationEntryRef Running(qint64 pid, const QString& name,
                                quint32 user = Platform::Sim::SimProcessTable::kOwnUser)
    {
        const QString identifier = QStringLiteral("org.test.") + name.toLower();
        const QString bundle = MakeApp(name + QStringLiteral(".app"), identifier, name);
        auto application = Run(pid, bundle, identifier, name);
        Processes->Put(
            Platform::Sim::SimProcessTable::Make(static_cast<qint32>(pid), user, 1000, name.toUtf8(), bundle.toUtf8()));
        return ApplicationCatalog::EntryForRunning(application);
    }

    // Moves the clock on and runs the deferred calls pending now, which
    // judge their deadlines by that clock, and the calls those schedule in
    // turn (a check, then its report). Polls that keep rescheduling
    // themselves stop the rounds at a bound.
    void Advance(double seconds)
    {
        Now += seconds;
        for (int round = 0; round < 10; ++round) {
            QCoreApplication::processEvents();
            if (DeferredCallsTesting::RunPending() == 0) {
                break;
            }
        }
        QCoreApplication::processEvents();
    }

    double Now = 1000;
    bool MenuOpen = false;
    QStringList Messages;
    Platform::Sim::SimApplicationControl* Control = nullptr;
    Platform::Sim::SimProcessTable* Processes = nullptr;
    Platform::Sim::SimProcessSignals* Signals = nullptr;

private:
    std::shared_ptr<MessageService> mProgramMessagesBeforeActions;
    AppRequests::Handlers mRequestsBeforeActions;
};

} // namespace TestSupport
