/*
 * Tests what the program does around its windows: keyboard focus for buttons, the outcome of an
 * update check, the timing of the rating prompt, and the About window. Each test sets the
 * circumstances first, such as a preference, the network state or the checker, then calls the
 * service and looks at what opened or was said. Messages are answered by a handler that SetUp
 * installs, which keeps their headers in mHeaders for the tests to compare.
 */
#include "support/AppFixture.h"

#include "controls/ControlState.h"
#include "core/CorePreferences.h"
#include "platform/ProductIdentity.h"
#include "update/AboutWindow.h"
#include "update/LegacyUpdateEngine.h"
#include "update/RatingWindow.h"
#include "windows/WindowHelpers.h"
#include "windows/messages/MessagePane.h"
#include "windows/messages/MessageWindowBase.h"

#include <QLabel>

namespace {

class ProgramServicesTest : public TestSupport::AppFixture {
protected:
    void SetUp() override
    {
        AppFixture::SetUp();
        CorePreferences::Load();
        // The header is read before OK is pressed, while the window is still there. A window of
        // another kind is answered too but leaves no entry in mHeaders.
        AnswerWith([this](QWidget* window) {
            if (auto* message = qobject_cast<MessageWindowBase*>(window)) {
                mHeaders << message->ctnMsgBox()->lblHeader()->text();
            }
            PressOk(window);
        });
    }

    // Puts a value straight into a preference domain, by default the product's own. Settings that
    // belong to the system need the domain named, as the focus test does.
    void Seed(const QString& key, const Platform::PlistValue& value,
              const QString& domain = ProductIdentity::BundleIdentifier())
    {
        mPrefs->Domain().Seed(domain, key, value);
    }

    QStringList mHeaders;
};

TEST_F(ProgramServicesTest, ButtonsTakeFocusOnlyInFullKeyboardMode)
{
    const QString key = QStringLiteral("AppleKeyboardUIMode");
    const QString global = QStringLiteral("NSGlobalDomain");
    // Asked before the test seeds the key, so a missing value has to count as off.
    EXPECT_FALSE(ControlState::ButtonsAcceptFocus());
    for (const auto& [value, expected] :
         {std::pair{Platform::PlistValue::FromInteger(3), true}, std::pair{Platform::PlistValue::FromInteger(2), false},
          std::pair{Platform::PlistValue::FromInteger(0), false},
          std::pair{Platform::PlistValue::FromString(QStringLiteral("full")), false}}) {
        // Each round overwrites the value of the last one, so the answer has to follow the stored
        // value and cannot be one remembered from the first call. Only the integer 3 turns the
        // mode on; a string in its place counts as off.
        Seed(key, value, global);
        EXPECT_EQ(ControlState::ButtonsAcceptFocus(), expected);
    }
}

// The outcome of an update check by its circumstances.
struct UpdateCase {
    // Becomes the last part of the test's name, where googletest accepts only letters, digits and
    // underscores.
    const char* Name;
    bool Silent;
    bool Online;
    bool Checker;
    const char* Header; // the message shown; "" for none
    // Compared only when there is a checker, since otherwise there is none to ask whether it is
    // busy.
    bool Requested;
};

class UpdateCheckTest : public ProgramServicesTest, public ::testing::WithParamInterface<UpdateCase> {};

TEST_P(UpdateCheckTest, ChecksOrSaysWhyItCannot)
{
    const UpdateCase& c = GetParam();
    mStatus->SetNetworkConnected(c.Online);
    if (c.Checker) {
        ProgramServices::SetxUpdateChecker(new LegacyUpdateEngine());
    }
    ProgramServices::ShowCheckForUpdates(QString(), c.Silent);

    if (QString::fromUtf8(c.Header).isEmpty()) {
        EXPECT_TRUE(mHeaders.isEmpty());
    } else {
        // The whole list is compared, so a second message fails the case just as a wrong one does.
        EXPECT_EQ(mHeaders, QStringList{QString::fromUtf8(c.Header)});
    }
    if (c.Checker) {
        EXPECT_EQ(ProgramServices::xUpdateChecker()->LikelyBusy(), c.Requested); // a request is under way
        if (c.Requested) {
            // A check the user asked for reports everything, a silent one does not, hence the
            // opposite of Silent.
            EXPECT_EQ(ProgramServices::xUpdateChecker()->showAllNotices, !c.Silent);
        }
    }
}

// Silence hides the missing connection but not the missing checker. The last case is offline as
// well and still gets the message about the damaged copy, so the checker is looked at before both
// the network and the silence.
INSTANTIATE_TEST_SUITE_P(
    Cases, UpdateCheckTest,
    ::testing::Values(UpdateCase{"asked_online", false, true, true, "", true},
                      UpdateCase{"silent_online", true, true, true, "", true},
                      UpdateCase{"asked_offline", false, false, true,
                                 "Cannot check for updates without an internet connection.", false},
                      UpdateCase{"silent_offline", true, false, true, "", false},
                      UpdateCase{"asked_no_checker", false, true, false,
                                 "Cannot check for updates as this copy of Vantrel is damaged.", false},
                      UpdateCase{"silent_no_checker", true, false, false,
                                 "Cannot check for updates as this copy of Vantrel is damaged.", false}),
    [](const ::testing::TestParamInfo<UpdateCase>& info) { return std::string(info.param.Name); });

TEST_F(ProgramServicesTest, TheRatingPromptIsDueFourteenDaysAfterTheFirstUseOrTheLastPrompt)
{
    // Read once so that the dates below are offsets from the same moment. The service reads its
    // own clock slightly later.
    const QDateTime now = QDateTime::currentDateTime();
    // First launch: not due.
    ProgramServices::AskToRate();
    EXPECT_TRUE(Open<RatingWindow>().isEmpty());

    // One minute short of fourteen days, which leaves the test time to run before the limit
    // passes.
    CorePreferences::SetPrefsValue(PreferenceKeys::FirstUseDate, now.addDays(-14).addSecs(60));
    ProgramServices::AskToRate();
    EXPECT_TRUE(Open<RatingWindow>().isEmpty());

    CorePreferences::SetPrefsValue(PreferenceKeys::FirstUseDate, now.addDays(-14).addSecs(-1));
    ProgramServices::AskToRate();
    EXPECT_EQ(Open<RatingWindow>().size(), 1);
    const QDateTime lastAsk = CorePreferences::GetPrefsDateValue(PreferenceKeys::AppStoreRateLastAsk);
    // The prompt stores its own current time, not the one read above, so a few seconds of
    // difference are allowed.
    EXPECT_LE(qAbs(lastAsk.secsTo(now)), 5);

    // The last prompt now counts, so the next launch shows nothing.
    CloseWindows();
    // The first use still lies more than fourteen days back, so only the date of the last prompt
    // can hold this one off.
    ProgramServices::AskToRate();
    EXPECT_TRUE(Open<RatingWindow>().isEmpty());

    // Never again once rated, whatever the dates.
    CorePreferences::SetPrefsValue(PreferenceKeys::AppStoreRateLastAsk, now.addDays(-30));
    // With thirty days since the last prompt it would be due again, so HasRated alone has to stop
    // it.
    CorePreferences::SetPrefsValue(PreferenceKeys::HasRated, true);
    ProgramServices::AskToRate();
    EXPECT_TRUE(Open<RatingWindow>().isEmpty());
}

TEST_F(ProgramServicesTest, OneAboutWindowAndActivation)
{
    ProgramServices::ShowAboutWindow();
    ProgramServices::ShowAboutWindow();
    // The second call has to make do with the window the first one opened.
    EXPECT_EQ(Open<AboutWindow>().size(), 1);
    EXPECT_EQ(Open<AboutWindow>().first()->AnimationStyle(), 4) << "the utility-window behaviour";

    // Compared with the count so far, because the steps above may have activated the application
    // already.
    const int before = mDesktop->Activations();
    WindowHelpers::ActivateApplication();
    EXPECT_EQ(mDesktop->Activations(), before + 1);
}

} // namespace
