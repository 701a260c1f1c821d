/*
 * Checks that the debug pane of the Preferences window shows stored preferences and writes back
 * what the user changes. The tests open the pane through the real window, work its checkboxes and
 * its port field, and then read the preference domain directly. Loading and editing are kept apart
 * throughout: loading must leave the store as it was, while a click or a typed digit must reach it
 * at once.
 */
#include "programwindows/PreferencesFixture.h"

#include "controls/TabPanel.h"
#include "controls/text/TextFieldUndo.h"
#include "programwindows/preferences/DebugSettingsPane.h"

#include <QApplication>
#include <QKeyEvent>

namespace {

using namespace TestSupport;

// Types the characters into the field as key presses.
void TypeKeys(QWidget* field, const QString& text)
{
    for (const QChar character : text) {
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(character));
        QApplication::sendEvent(field, &press);
        QKeyEvent release(QEvent::KeyRelease, 0, Qt::NoModifier, QString(character));
        QApplication::sendEvent(field, &release);
    }
}

class DebugSettingsPaneTest : public PreferencesFixture {
protected:
    // A pane as the Preferences window shows it, opened and loaded.
    DebugSettingsPane* OpenPane()
    {
        mAlt = true;
        PreferencesWindow* window = OpenPreferences();
        window->ChangeTitle(PreferencesPanes::kDebug, false);
        return window->DebugSettingsPane1();
    }

    QString StoredPort() const { return Raw(QStringLiteral("ProxyPort")).Text(); }
    // Looks for the key itself, so that a port that was removed can be told from one stored as an
    // empty text.
    bool PortStored() const { return mPrefs->Domain().Contents(Domain()).contains(QStringLiteral("ProxyPort")); }
};

TEST_F(DebugSettingsPaneTest, CaptionsAreFoundByTheirNumberAndKind)
{
    DebugSettingsPane* pane = OpenPane();
    ASSERT_NE(pane->BigInfo(2), nullptr);
    EXPECT_EQ(pane->BigInfo(2)->text(), QStringLiteral("Address:"));
    ASSERT_NE(pane->BigInfo(3), nullptr);
    EXPECT_EQ(pane->BigInfo(3)->text(), QStringLiteral("Port:"));
    ASSERT_NE(pane->SmallInfo(14), nullptr);
    EXPECT_TRUE(pane->SmallInfo(14)->text().startsWith(QStringLiteral("Used when checking")));
    EXPECT_EQ(pane->BigInfo(14), nullptr) << "a small caption's number is no big caption's";
}

TEST_F(DebugSettingsPaneTest, AFreshPaneShowsTheDefaultsAndWritesNothing)
{
    // Taken before the pane opens, so that anything written while it opens or loads shows up as a
    // difference.
    const auto before = mPrefs->Domain().Contents(Domain());
    DebugSettingsPane* pane = OpenPane();
    EXPECT_EQ(pane->height(), DebugSettingsPane::kOpenedHeight);
    EXPECT_TRUE(pane->chkEnableLiveSearch()->Value());
    EXPECT_FALSE(pane->chkShowDebugMenu()->Value());
    EXPECT_EQ(pane->txtProxyPort()->text(), QStringLiteral("80"));
    EXPECT_TRUE(pane->txtProxyAddress()->text().isEmpty());
    EXPECT_FALSE(pane->txtProxyAddress()->isEnabled());
    EXPECT_FALSE(pane->txtProxyPort()->isEnabled());
    EXPECT_FALSE(pane->assigning_values);
    EXPECT_EQ(pane->tabAdvanced()->count(), 5);
    EXPECT_EQ(pane->tabAdvanced()->tabText(2), QStringLiteral("Errors"));
    EXPECT_TRUE(mPrefs->Domain().Contents(Domain()) == before);
}

TEST_F(DebugSettingsPaneTest, ThePortFieldTakesSixDigitsAndStoresEveryChangeAsText)
{
    DebugSettingsPane* pane = OpenPane();
    pane->chkEnableProxy()->click();
    EXPECT_TRUE(pane->txtProxyPort()->isEnabled());
    EXPECT_TRUE(CorePreferences::GetPrefsBoolValue(PreferenceKeys::ProxyEnabled));

    TextFieldUndo* port = pane->txtProxyPort();
    port->setFocus();
    // Selecting the default "80" makes the typed text replace it. Of "8x0a8-0" the digits 8, 0, 8
    // and 0 get through, which gives "8080".
    port->selectAll();
    TypeKeys(port, QStringLiteral("8x0a8-0"));
    EXPECT_EQ(port->text(), QStringLiteral("8080")) << "only digits";
    EXPECT_EQ(StoredPort(), QStringLiteral("8080"));
    // "8080" has room for two more digits, so 1 and 2 are taken and 3, 4 and 5 are refused.
    TypeKeys(port, QStringLiteral("12345"));
    EXPECT_EQ(port->text(), QStringLiteral("808012")) << "at most six";

    port->clear();
    EXPECT_FALSE(PortStored()) << "an empty field removes the key";

    // What a later load shows for what is stored.
    const std::pair<const char*, const char*> loads[] = {{"0080", "80"}, {"abc", "80"}, {"8080", "8080"}};
    // The shown text may differ from the stored one: "0080" is read as the number 80, and "abc",
    // which is no number, falls back to the default 80. Neither is corrected in the store.
    for (const auto& [stored, shown] : loads) {
        Seed(QStringLiteral("ProxyPort"), PlistValue::FromString(QLatin1String(stored)));
        pane->LoadSettings();
        EXPECT_EQ(port->text(), QLatin1String(shown)) << stored;
        EXPECT_EQ(StoredPort(), QLatin1String(stored)) << "loading writes nothing";
    }

    pane->chkEnableProxy()->click();
    EXPECT_FALSE(port->isEnabled());
    EXPECT_EQ(port->text(), QStringLiteral("8080")) << "a disabled field keeps its text";
}

TEST_F(DebugSettingsPaneTest, EachSwitchStoresItsOwnKey)
{
    DebugSettingsPane* pane = OpenPane();
    // The key need not resemble the name of its checkbox, so the pairs are spelled out.
    const std::pair<ValueCheckbox*, const char*> switches[] = {
        {pane->chkEnableLiveSearch(), "EnableLiveSearch"},
        {pane->chkRateDontAskAgain(), "AppStoreRateDontAskAgain"},
        {pane->chkRateHasRated(), "HasRated"},
        {pane->chkShowDebugMenu(), "ShowDebugMenu"},
        {pane->chkUltraDebugMode(), "BypassHeaven"},
        {pane->chkWebNoticesCheckDisabled(), "WebNoticesCheckDisabled"},
    };
    for (const auto& [box, key] : switches) {
        // The switches do not share one default: live search starts on and must store false, while
        // the debug menu starts off and must store true. Hence the state is read before the click.
        const bool before = box->Value();
        box->click();
        EXPECT_EQ(Raw(QLatin1String(key)), PlistValue::FromBoolean(!before)) << key;
    }
}

} // namespace
