#include "programwindows/preferences/DebugSettingsPane.h"

#include "controls/TabPanel.h"
#include "controls/ValueCheckbox.h"
#include "controls/text/TextFieldUndo.h"
#include "core/CorePreferences.h"
#include "core/PreferenceKeys.h"
#include "programwindows/preferences/PreferencesControlMaker.h"

#include <QRegularExpressionValidator>
#include <QScopedValueRollback>

#include <cmath>

namespace {

// The tab panel's frame in the pane; controls on a tab sit in the tab's own
// coordinates, the design frames less the tab's content origin.
constexpr int kTabLeft = 20;
constexpr int kTabTop = 6;
constexpr int kTabContentLeft = kTabLeft + 1;
constexpr int kTabContentTop = kTabTop + 30;

QRect OnTab(int left, int top, int width, int height)
{
    return {left - kTabContentLeft, top - kTabContentTop, width, height};
}

enum DebugTab { kTabGeneral, kTabAppStore, kTabErrors, kTabDebugging, kTabWeb };

} // namespace

DebugSettingsPane::lblSmallInfo::lblSmallInfo(int index, QWidget* parent)
    : QLabel(parent)
    , Index(index)
{
    setObjectName(QStringLiteral("lblSmallInfo"));
}

DebugSettingsPane::lblBigInfo::lblBigInfo(int index, QWidget* parent)
    : QLabel(parent)
    , Index(index)
{
    setObjectName(QStringLiteral("lblBigInfo"));
}

DebugSettingsPane::DebugSettingsPane(QWidget* parent)
    : PaneBase(parent)
{
    resize(481, 431);
    setAutoFillBackground(false);
    CreateControls();
}

ValueCheckbox* DebugSettingsPane::NewCheckbox(QWidget* tab, const char* name, int top, const QString& caption)
{
    auto* box = PreferencesControlMaker::Checkbox(tab, name, OnTab(32, top, 417, 20), caption);
    connect(box, &ValueCheckbox::ValueChanged, this, [this, box] {
        if (box == mEnableProxy) {
            chkEnableProxy_ValueChanged();
            return;
        }
        if (assigning_values) {
            return;
        }
        const std::pair<ValueCheckbox*, const PreferenceKeys::BooleanKey*> keys[] = {
            {mLiveSearch, &PreferenceKeys::EnableLiveSearch},
            {mDontAskRate, &PreferenceKeys::AppStoreRateDontAskAgain},
            {mHasRated, &PreferenceKeys::HasRated},
            {mShowDebugMenu, &PreferenceKeys::ShowDebugMenu},
            {mUltraDebug, &PreferenceKeys::BypassHeaven},
            {mWebNoticesDisabled, &PreferenceKeys::WebNoticesCheckDisabled},
        };
        for (const auto& [each, key] : keys) {
            if (each == box) {
                CorePreferences::SetPrefsValue(*key, box->Value());
            }
        }
    });
    return box;
}

void DebugSettingsPane::AddSmallInfo(QWidget* tab, int index, const QRect& frame, const QString& text)
{
    auto* label = new lblSmallInfo(index, tab);
    label->setText(text);
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    label->setGeometry(frame);
    PreferencesControlMaker::UseSmallFont(label);
}

QLabel* DebugSettingsPane::AddBigInfo(QWidget* tab, int index, const QRect& frame, const QString& text)
{
    auto* label = new lblBigInfo(index, tab);
    label->setText(text);
    label->setTextFormat(Qt::PlainText);
    label->setGeometry(frame);
    return label;
}

void DebugSettingsPane::CreateControls()
{
    mTabs = new TabPanel(this);
    mTabs->setObjectName(QStringLiteral("tabAdvanced"));
    mTabs->setGeometry(kTabLeft, kTabTop, 441, 415);
    QWidget* tabs[5];
    const QString captions[] = {kGUI_General(), kGUI_AppStore(), kGUI_Errors(), kGUI_Debugging(), kGUI_Web()};
    for (int index = 0; index < 5; ++index) {
        tabs[index] = new QWidget;
        mTabs->addTab(tabs[index], captions[index]);
    }

    mLiveSearch = NewCheckbox(tabs[kTabGeneral], "chkEnableLiveSearch", 47, kGUI_LiveSearch());
    AddSmallInfo(tabs[kTabGeneral], 0, OnTab(52, 71, 397, 28),
                 QStringLiteral("When typing in a search field, update search results while typing instead of "
                                "waiting for the Enter key."));
    mDontAskRate = NewCheckbox(tabs[kTabAppStore], "chkAppStoreRateDontAskAgain", 47, kGUI_DoNotAskRateAgain());
    mHasRated = NewCheckbox(tabs[kTabAppStore], "chkAppStoreRateHasRated", 103, kGUI_UserHasRatedAppStore());
    AddSmallInfo(tabs[kTabAppStore], 5, OnTab(52, 71, 397, 28), kGUI_DoNotAskRateAgainHelp());
    AddSmallInfo(tabs[kTabAppStore], 6, OnTab(52, 127, 397, 28), kGUI_UserHasRatedAppStoreHelp());
    mShowDebugMenu = NewCheckbox(tabs[kTabDebugging], "chkShowDebugMenu", 47, kGUI_DebuggingMode());
    AddSmallInfo(tabs[kTabDebugging], 13, OnTab(52, 71, 397, 42), kGUI_DebuggingModeHelp());
    mUltraDebug = NewCheckbox(tabs[kTabDebugging], "chkUltraDebugMode", 117, QStringLiteral("Bypass Heaven"));
    AddSmallInfo(tabs[kTabWeb], 3, OnTab(53, 71, 396, 28),
                 QStringLiteral("Prevents pinging our web server for important announcements that are displayed "
                                "to the user."));
    mWebNoticesDisabled = NewCheckbox(tabs[kTabWeb], "chkWebNoticesCheckDisabled", 47,
                                      QStringLiteral("Disable checking for web notices"));
    mEnableProxy = NewCheckbox(tabs[kTabWeb], "chkEnableProxy", 103, kGUI_EnableProxies());
    QLabel* addressCaption = AddBigInfo(tabs[kTabWeb], 2, OnTab(53, 170, 60, 17), kGUI_Address());
    mProxyAddress = new TextFieldUndo(tabs[kTabWeb]);
    mProxyAddress->setObjectName(QStringLiteral("txtProxyAddress"));
    mProxyAddress->setGeometry(OnTab(121, 167, 217, 22));
    mProxyAddress->setEnabled(false);
    QLabel* portCaption = AddBigInfo(tabs[kTabWeb], 3, OnTab(350, 170, 33, 17), kGUI_Port());
    mProxyPort = new TextFieldUndo(tabs[kTabWeb]);
    mProxyPort->setObjectName(QStringLiteral("txtProxyPort"));
    mProxyPort->setGeometry(OnTab(391, 167, 58, 22));
    mProxyPort->setMaxLength(kPortLength);
    // Six digit places and nothing else.
    mProxyPort->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{0,6}")), mProxyPort));
    mProxyPort->setEnabled(false);
    addressCaption->setBuddy(mProxyAddress);
    portCaption->setBuddy(mProxyPort);
    AddSmallInfo(tabs[kTabWeb], 14, OnTab(53, 127, 396, 28),
                 QStringLiteral("Used when checking for web notices, software updates, reporting bugs, and "
                                "virtually any other time this product needs to connect to the web."));
    connect(mProxyAddress, &TextFieldUndo::TextChanged, this, [this] {
        if (!assigning_values) {
            CorePreferences::SetPrefsValue(PreferenceKeys::ProxyAddress, mProxyAddress->text());
        }
    });
    connect(mProxyPort, &TextFieldUndo::TextChanged, this, [this] {
        if (!assigning_values) {
            CorePreferences::SetPrefsValue(PreferenceKeys::ProxyPortText, mProxyPort->text());
        }
    });
}

// The two label kinds carry no meta-object of their own, so Qt's lookup by
// class would hand out every label; the C++ type tells them apart.
QLabel* DebugSettingsPane::SmallInfo(int index) const
{
    for (QLabel* label : findChildren<QLabel*>()) {
        if (auto* small = dynamic_cast<lblSmallInfo*>(label); small && small->Index == index) {
            return small;
        }
    }
    return nullptr;
}

QLabel* DebugSettingsPane::BigInfo(int index) const
{
    for (QLabel* label : findChildren<QLabel*>()) {
        if (auto* big = dynamic_cast<lblBigInfo*>(label); big && big->Index == index) {
            return big;
        }
    }
    return nullptr;
}

void DebugSettingsPane::Opening()
{
    resize(width(), kOpenedHeight);
    LoadSettings();
}

void DebugSettingsPane::LoadSettings()
{
    const QScopedValueRollback<bool> guard(assigning_values, true);
    mLiveSearch->SetValue(CorePreferences::GetPrefsBoolValue(PreferenceKeys::EnableLiveSearch));
    mWebNoticesDisabled->SetValue(CorePreferences::GetPrefsBoolValue(PreferenceKeys::WebNoticesCheckDisabled));
    mDontAskRate->SetValue(CorePreferences::GetPrefsBoolValue(PreferenceKeys::AppStoreRateDontAskAgain));
    mHasRated->SetValue(CorePreferences::GetPrefsBoolValue(PreferenceKeys::HasRated));
    mShowDebugMenu->SetValue(CorePreferences::GetPrefsBoolValue(PreferenceKeys::ShowDebugMenu));
    mUltraDebug->SetValue(CorePreferences::GetPrefsBoolValue(PreferenceKeys::BypassHeaven));
    mEnableProxy->SetValue(CorePreferences::GetPrefsBoolValue(PreferenceKeys::ProxyEnabled));
    mProxyAddress->setText(CorePreferences::GetPrefsStrValue(PreferenceKeys::ProxyAddress));
    const double port = CorePreferences::GetPrefsNumberValue(PreferenceKeys::ProxyPort);
    mProxyPort->setText(QString::number(qint64(std::trunc(port))));
}

void DebugSettingsPane::chkEnableProxy_ValueChanged()
{
    mProxyAddress->setEnabled(mEnableProxy->Value());
    mProxyPort->setEnabled(mEnableProxy->Value());
    if (!assigning_values) {
        CorePreferences::SetPrefsValue(PreferenceKeys::ProxyEnabled, mEnableProxy->Value());
    }
}
