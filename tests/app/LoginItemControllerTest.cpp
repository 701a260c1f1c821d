// The login-item controller against a scripted login-item service: statuses,
// sentences, the state checks before a change and the start-up reconcile.
#include "support/MessageFixture.h"
#include "support/PreferenceFixtures.h"

#include "app/App.h"
#include "app/LoginItemController.h"
#include "app/LoginItemControllerTesting.h"
#include "core/DebugLogTesting.h"
#include "core/Startup.h"
#include "core/StartupTesting.h"
#include "platform/ProductIdentity.h"
#include "platform/sim/SimLoginItem.h"

#include <optional>

namespace {

using Platform::LoginItem;
using Platform::Sim::SimLoginItem;

// LastError gives this sentence bare, while the log puts a prefix in front of it.
const QString kNoService = QStringLiteral("Linux did not provide a login item service.");

// Installs a scripted service in the slot and keeps a plain pointer to it, so that a test can set
// the status and outcomes first, call the controller, and then read the call counts, the stored
// preference and the log.
class LoginItemControllerTest : public TestSupport::MessageFixture {
protected:
    void SetUp() override
    {
        MessageFixture::SetUp();
        CorePreferences::Load();
        auto service = std::make_unique<SimLoginItem>();
        // Taken before ownership moves into the slot. The pointer stays good for as long as the
        // slot holds the service.
        mService = service.get();
        mPrevious = Platform::ServiceSlot<LoginItem>::Install(std::move(service));
        LoginItemControllerTesting::Reset();
        StartupTesting::Reset();
        DebugLogTesting::Reset();
    }

    void TearDown() override
    {
        // The scripted service is handed back here and destroyed with the unused result, so
        // mService must not be used after this line. The base class is torn down last, the reverse
        // of SetUp.
        Platform::ServiceSlot<LoginItem>::Install(std::move(mPrevious));
        StartupTesting::Reset();
        DebugLogTesting::Reset();
        MessageFixture::TearDown();
    }

    std::optional<bool> StoredStartOnLogin()
    {
        const Platform::PlistValue value = mPrefs.Domain().CopyValue(QStringLiteral("StartOnLogin"),
                                                                     ProductIdentity::BundleIdentifier());
        // Nil means that nothing is stored, which the tests have to tell from a stored false.
        if (value.IsNil()) {
            return std::nullopt;
        }
        return value.BoolValue();
    }

    // Turns the lines round, as the log hands them out newest first, so that expectations read in
    // the order of events.
    static QStringList Log()
    {
        QStringList lines = DebugLogging::LogLines();
        std::reverse(lines.begin(), lines.end()); // oldest first
        return lines;
    }

    TestSupport::SimPreferences mPrefs;
    SimLoginItem* mService = nullptr;
    std::unique_ptr<LoginItem> mPrevious;
};

TEST_F(LoginItemControllerTest, WithoutAServiceNothingIsReadChangedOrStored)
{
    mService->SetHasService(false);

    EXPECT_EQ(LoginItemController::ReadStatus(), -1);
    // The value -2 makes StatusText read the status itself; here that read yields the sentence for
    // an unavailable status.
    EXPECT_EQ(LoginItemController::StatusText(-2), QStringLiteral("Login item status is unavailable"));
    for (bool wanted : {true, false}) {
        EXPECT_FALSE(LoginItemController::SetEnabled(wanted));
        EXPECT_EQ(LoginItemController::LastError(), kNoService);
    }
    LoginItemController::Initialize();
    // With no readable status Initialize must not invent a preference, not even false.
    EXPECT_EQ(StoredStartOnLogin(), std::nullopt);
    EXPECT_EQ(mService->RegisterCalls() + mService->UnregisterCalls(), 0);
    // The two lines belong to the two SetEnabled calls; the status reads and Initialize add none.
    EXPECT_EQ(Log(), QStringList({QStringLiteral("Vantrel login item: ") + kNoService,
                                  QStringLiteral("Vantrel login item: ") + kNoService}));
}

TEST_F(LoginItemControllerTest, StatusSentences)
{
    // The last row is a number outside the known statuses, which gets the same sentence as -1.
    const struct {
        qint64 status;
        QString sentence;
    } cases[] = {
        {0, QStringLiteral("Not installed: does not open at login")},
        {1, QStringLiteral("Installed: opens at login")},
        {2, QStringLiteral("Registered: needs approval in Startup Applications")},
        {3, QStringLiteral("Not installed: move Vantrel to its install folder and try again")},
        {-1, QStringLiteral("Login item status is unavailable")},
        {7, QStringLiteral("Login item status is unavailable")},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(LoginItemController::StatusText(c.status), c.sentence) << c.status;
    }
    mService->SetStatus(1);
    EXPECT_EQ(LoginItemController::StatusText(-2), QStringLiteral("Installed: opens at login"));
    // One read in total: the rows above, which pass their status in, did not ask the service, and
    // -2 asked it once.
    EXPECT_EQ(mService->StatusReads(), 1);
}

TEST_F(LoginItemControllerTest, InitializeCopiesAKnownStatusIntoStartOnLogin)
{
    // Status 2 is stored as true: the item is registered and waits for approval, so opening at
    // login is what was chosen.
    const struct {
        qint64 status;
        bool stored;
    } cases[] = {{0, false}, {1, true}, {2, true}, {3, false}};
    for (const auto& c : cases) {
        // Starts each round with the opposite value, so the check below can pass only if
        // Initialize wrote.
        mPrefs.Domain().SetValue(QStringLiteral("StartOnLogin"), Platform::PlistValue::FromBoolean(!c.stored),
                                 ProductIdentity::BundleIdentifier());
        mService->SetStatus(c.status);
        LoginItemController::Initialize();
        EXPECT_EQ(StoredStartOnLogin(), c.stored) << c.status;
    }
    EXPECT_TRUE(Log().isEmpty());
}

TEST_F(LoginItemControllerTest, AnUnreadableStatusLeavesStartOnLoginAndIsLogged)
{
    mPrefs.Domain().SetValue(QStringLiteral("StartOnLogin"), Platform::PlistValue::FromBoolean(true),
                             ProductIdentity::BundleIdentifier());
    mService->SetStatusReadError(QStringLiteral("entry is not a regular file"));

    LoginItemController::Initialize();

    // An unreadable status says nothing about the user's choice, so the stored true must survive.
    EXPECT_EQ(StoredStartOnLogin(), true);
    EXPECT_EQ(Log(), QStringList{QStringLiteral("Vantrel login item status: entry is not a regular file")});
}

TEST_F(LoginItemControllerTest, AStateAlreadyReachedNeedsNoCallAndClearsTheLastError)
{
    mService->SetHasService(false);
    // Provokes an error first, so that there is a sentence for the next successful call to clear.
    LoginItemController::SetEnabled(true);
    mService->SetHasService(true);
    DebugLogTesting::Reset();

    // Status 2 counts as reached when enabling: registering again would not bring the approval.
    const struct {
        qint64 status;
        bool wanted;
    } cases[] = {{1, true}, {2, true}, {0, false}};
    for (const auto& c : cases) {
        mService->SetStatus(c.status);
        EXPECT_TRUE(LoginItemController::SetEnabled(c.wanted)) << c.status;
        EXPECT_EQ(LoginItemController::LastError(), QString());
    }
    EXPECT_EQ(mService->RegisterCalls() + mService->UnregisterCalls(), 0);
    EXPECT_TRUE(Log().isEmpty());
}

TEST_F(LoginItemControllerTest, ARegistrationWaitingForApprovalCountsAsSuccess)
{
    // The four values are the service's result, its sentence, the status afterwards and the text
    // of an exception. Here the call fails but leaves status 2, which the controller takes as
    // success.
    mService->SetRegisterOutcome({false, QStringLiteral("Operation not permitted"), 2, std::nullopt});

    EXPECT_TRUE(LoginItemController::SetEnabled(true));
    EXPECT_EQ(LoginItemController::LastError(), QString());
    EXPECT_EQ(Log(), QStringList{QStringLiteral("Vantrel login item updated; state 2.")});
}

TEST_F(LoginItemControllerTest, EnablingThatEndsEnabledCountsOnlyThroughTheServiceResult)
{
    // Differs from the test above in the status alone: 1 afterwards does not turn a failed call
    // into a success.
    mService->SetRegisterOutcome({false, QStringLiteral("The entry could not be written."), 1, std::nullopt});

    EXPECT_FALSE(LoginItemController::SetEnabled(true));
    EXPECT_EQ(LoginItemController::LastError(), QStringLiteral("The entry could not be written."));
    EXPECT_EQ(Log(), QStringList{QStringLiteral("Vantrel login item: The entry could not be written.")});
}

TEST_F(LoginItemControllerTest, AFailureWithoutASentenceGetsTheGeneralOne)
{
    mService->SetStatus(1);
    // The outcome has neither a sentence nor a new status, so the controller has to supply its own
    // words.
    mService->SetUnregisterOutcome({false, QString(), std::nullopt, std::nullopt});
    mPrefs.Domain().SetValue(QStringLiteral("StartOnLogin"), Platform::PlistValue::FromBoolean(true),
                             ProductIdentity::BundleIdentifier());

    EXPECT_FALSE(LoginItemController::SetEnabled(false));
    EXPECT_EQ(LoginItemController::LastError(), QStringLiteral("The login item could not be updated."));
    EXPECT_EQ(StoredStartOnLogin(), true); // no failure path writes the preference
}

TEST_F(LoginItemControllerTest, DisablingANotFoundItemUnregistersAndNeedsSuccessOrStatusZero)
{
    // Either sign is enough: a good result although the status stays 3, or status 0 although the
    // call failed. With neither, disabling has failed.
    const struct {
        bool ok;
        qint64 after;
        bool result;
    } cases[] = {{true, 3, true}, {false, 0, true}, {false, 3, false}};
    for (const auto& c : cases) {
        mService->SetStatus(3);
        mService->SetUnregisterOutcome({c.ok, QString(), c.after, std::nullopt});
        // The counter runs on through the rounds, so each round compares with its own start. The
        // rise by one shows that status 3 is not taken for "already off".
        const int before = mService->UnregisterCalls();
        EXPECT_EQ(LoginItemController::SetEnabled(false), c.result) << c.ok << " " << c.after;
        EXPECT_EQ(mService->UnregisterCalls(), before + 1);
    }
}

TEST_F(LoginItemControllerTest, AnExceptionOfTheServiceBecomesTheSentence)
{
    // The outcome says success as well, but the exception wins and its text becomes the sentence.
    mService->SetRegisterOutcome({true, QString(), std::nullopt, QStringLiteral("service crashed")});

    EXPECT_FALSE(LoginItemController::SetEnabled(true));
    EXPECT_EQ(LoginItemController::LastError(), QStringLiteral("service crashed"));
    EXPECT_EQ(Log(), QStringList{QStringLiteral("Vantrel login item: service crashed")});
}

TEST_F(LoginItemControllerTest, ReconcileWaitsForStartUpThenPushesThePreference)
{
    mPrefs.Domain().SetValue(QStringLiteral("StartOnLogin"), Platform::PlistValue::FromBoolean(true),
                             ProductIdentity::BundleIdentifier());

    // Start-up is not yet handled, so the stored true must not reach the service.
    LoginItemController::ReconcileAfterPreferencesReload();
    EXPECT_EQ(mService->RegisterCalls(), 0);

    Startup::SetApplicationStartupHandled(true);
    LoginItemController::ReconcileAfterPreferencesReload();
    EXPECT_EQ(mService->RegisterCalls(), 1);
    // One registration was enough to reach status 1, and the preference it came from is unchanged.
    EXPECT_EQ(mService->Status(), 1);
    EXPECT_EQ(StoredStartOnLogin(), true);
}

TEST_F(LoginItemControllerTest, AFailedReconcileLogsTwoLines)
{
    Startup::SetApplicationStartupHandled(true);
    mService->SetHasService(false);

    LoginItemController::ReconcileAfterPreferencesReload();

    // The first line comes from the failed change and the second from the reconcile that asked for
    // it, so the same sentence appears under two prefixes.
    EXPECT_EQ(Log(), QStringList({QStringLiteral("Vantrel login item: ") + kNoService,
                                  QStringLiteral("Vantrel login-item update: ") + kNoService}));
}

TEST_F(LoginItemControllerTest, OpeningTheSettingsThatCannotBeOpenedSaysWhereTheyAre)
{
    mService->SetOpenSettingsError(QStringLiteral("no settings page"));
    // Has to be set up before the call, which shows a message that needs an answer.
    AnswerWith([](QWidget* window) { PressOk(window); });

    LoginItemController::OpenSystemSettings();

    // An assertion rather than an expectation, because first() below needs an element.
    ASSERT_EQ(mShown.size(), 1);
    auto* message = qobject_cast<MessageWindowBase*>(mShown.first().data());
    ASSERT_NE(message, nullptr);
    EXPECT_EQ(message->ctnMsgBox()->lblHeader()->text(),
              QStringLiteral("Open your desktop's Startup Applications settings to allow Vantrel to open at login."));
    EXPECT_EQ(Log(), QStringList{QStringLiteral("Vantrel could not open Startup Applications: no settings page")});

    mService->SetOpenSettingsError(std::nullopt);
    LoginItemController::OpenSystemSettings();
    // Still the one message from before: a successful opening shows none, though the service was
    // asked both times.
    EXPECT_EQ(mShown.size(), 1);
    EXPECT_EQ(mService->OpenSettingsCalls(), 2);
}

} // namespace
