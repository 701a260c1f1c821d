/*
 * Builds five tabs of check boxes, help texts and proxy fields, and ties the boxes and fields to
 * stored preferences. The constructor makes all the controls; Opening later sets the height and
 * has LoadSettings copy the stored values into them. Edits travel the other way, through change
 * handlers that write to CorePreferences at once. Both directions share assigning_values: while it
 * is true the handlers store nothing, so loading does not write the values straight back.
 */
#include "programwindows/preferences/DebugSettingsPane.h"

#include "controls/TabPanel.h"
#include "controls/ValueCheckbox.h"
#include "controls/text/TextFieldUndo.h"
#include "core/CorePreferences.h"
#include "core/PreferenceKeys.h"
#include "programwindows/preferences/DesignColumn.h"
#include "programwindows/preferences/PreferencesControlMaker.h"

#include <QBoxLayout>
#include <QFontMetricsF>
#include <QRegularExpressionValidator>
#include <QScopedValueRollback>
#include <QTabBar>

#include <cmath>

namespace {

// The pane's design at the default font: the tab panel 20 in from the sides
// and 6 below the top, 441 by 415; on a tab, the boxes 11 in and 11 down,
// their help 20 further in and 4 below them. A larger font makes the rows
// taller instead of cutting their words.
constexpr QMargins kDebugPaneMargins(20, 6, 20, 10);
// With the margins above, this gives the size set in the constructor: 20 + 441 + 20 = 481 wide and
// 6 + 415 + 10 = 431 high.
constexpr QSize kTabsSize(441, 415);
constexpr QMargins kTabMargins(11, 11, 11, 11);
constexpr int kHelpIndent = 20;
constexpr int kHelpGap = 4;

// The values index the tabs array in CreateControls, so their order must match the captions listed
// there; a new tab also needs the array size and the loop bound raised.
enum DebugTab { kTabGeneral, kTabRating, kTabErrors, kTabDebugging, kTabWeb };

} // namespace

DebugSettingsPane::lblSmallInfo::lblSmallInfo(int index, QWidget* parent)
    : QLabel(parent)
    , Index(index)
{
    setObjectName(QStringLiteral("lblSmallInfo"));
}

// Measures the text unwrapped first. If that fits the width, its height is the answer; otherwise
// the text is measured again with word wrap.
int DebugSettingsPane::lblSmallInfo::heightForWidth(int width) const
{
    const QFontMetricsF metrics(font());
    const QSizeF oneLine = metrics.size(0, text());
    if (oneLine.width() <= width) {
        return int(std::trunc(oneLine.height()));
    }
    // The height of 999999 is only room to wrap downwards without a limit. The fraction is cut
    // off, not rounded: 27.8 gives 27.
    return int(std::trunc(metrics.boundingRect(QRectF(0, 0, width, 999999), Qt::TextWordWrap, text()).height()));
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

// Makes a box and connects it to a handler that serves every box of the pane. The box's place
// comes from the DesignColumn it is put in later, so the top argument has no effect.
ValueCheckbox* DebugSettingsPane::NewCheckbox(QWidget* tab, const char* name, int /*top*/, const QString& caption)
{
    auto* box = PreferencesControlMaker::Checkbox(tab, name, QSize(0, 20), caption);
    connect(box, &ValueCheckbox::ValueChanged, this, [this, box] {
        // The proxy box is handled before the assigning_values check because its method must also
        // switch the address and port fields while settings are loading; that method does its own
        // check before storing.
        if (box == mEnableProxy) {
            chkEnableProxy_ValueChanged();
            return;
        }
        if (assigning_values) {
            return;
        }
        // The table is built anew at each change, not when the signal is connected. At connection
        // time the member for this box is still null, as CreateControls assigns it only after this
        // method returns. A new box needs a row here and a line in LoadSettings.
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

// Adds a help label to the tab without returning it; callers fetch it again by index through
// SmallInfoOn. Only the frame's height is used.
void DebugSettingsPane::AddSmallInfo(QWidget* tab, int index, const QRect& frame, const QString& text)
{
    auto* label = new lblSmallInfo(index, tab);
    label->setText(text);
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // The tab's width decides where the words break; the frame's height is
    // the room the design leaves the help.
    label->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    // Carries the design height to the help lambda in CreateControls, which reads it back as the
    // least height of the label's row.
    label->setProperty("designHeight", frame.height());
    PreferencesControlMaker::UseSmallFont(label);
}

// Makes a caption and returns it, since the caller puts it in a row and gives it a buddy. Only the
// frame's width counts, as a minimum, so a longer translation can widen the label.
QLabel* DebugSettingsPane::AddBigInfo(QWidget* tab, int index, const QRect& frame, const QString& text)
{
    auto* label = new lblBigInfo(index, tab);
    label->setText(text);
    label->setTextFormat(Qt::PlainText);
    label->setMinimumWidth(frame.width());
    return label;
}

// Works tab by tab: controls and help labels are created first, then placed from top to bottom by
// a DesignColumn. The order matters, because the help lambda looks into labels that must already
// be on the tab.
void DebugSettingsPane::CreateControls()
{
    mTabs = new TabPanel(this);
    mTabs->setObjectName(QStringLiteral("tabAdvanced"));
    mTabs->setMinimumSize(kTabsSize);
    QWidget* tabs[5];
    const QString captions[] = {kGUI_General(), kGUI_Rating(), kGUI_Errors(), kGUI_Debugging(), kGUI_Web()};
    for (int index = 0; index < 5; ++index) {
        tabs[index] = new QWidget;
        mTabs->addTab(tabs[index], captions[index]);
    }
    auto* pane = new QVBoxLayout(this);
    pane->setContentsMargins(kDebugPaneMargins);
    pane->addWidget(mTabs);
    // Takes the height the panel does not need: at the opened height of 441, the panel's 415 and
    // the margins' 16 leave 10 below it.
    pane->addStretch(1);

    // A help text below its box, in the room the design gives it.
    const auto help = [](DesignColumn& column, QLabel* label, int indent) {
        // The label is used without a null check, so AddSmallInfo must have run for the same tab
        // and index before. Top alignment lets the label keep its text's height inside a taller
        // row.
        column.Gap(kHelpGap);
        column.Row(label, label->property("designHeight").toInt(), Qt::AlignTop, indent);
    };

    mLiveSearch = NewCheckbox(tabs[kTabGeneral], "chkEnableLiveSearch", 47, kGUI_LiveSearch());
    AddSmallInfo(tabs[kTabGeneral], 0, {0, 0, 397, 28},
                 QStringLiteral("When typing in a search field, update search results while typing instead of "
                                "waiting for the Enter key."));
    DesignColumn general(tabs[kTabGeneral], kTabMargins);
    // Traced from the top margin of 11: the box's row covers 11 to 31, the gap ends at 35 and the
    // help has at least 28 more, to 63.
    general.Row(mLiveSearch, 20);
    help(general, SmallInfoOn(tabs[kTabGeneral], 0), kHelpIndent);
    general.Finish();

    mDontAskRate = NewCheckbox(tabs[kTabRating], "chkAppStoreRateDontAskAgain", 47, kGUI_DoNotAskRateAgain());
    mHasRated = NewCheckbox(tabs[kTabRating], "chkAppStoreRateHasRated", 103, kGUI_UserHasRated());
    AddSmallInfo(tabs[kTabRating], 5, {0, 0, 397, 28}, kGUI_DoNotAskRateAgainHelp());
    AddSmallInfo(tabs[kTabRating], 6, {0, 0, 397, 28}, kGUI_UserHasRatedHelp());
    DesignColumn rating(tabs[kTabRating], kTabMargins);
    rating.Row(mDontAskRate, 20);
    help(rating, SmallInfoOn(tabs[kTabRating], 5), kHelpIndent);
    rating.Gap(4);
    rating.Row(mHasRated, 20);
    help(rating, SmallInfoOn(tabs[kTabRating], 6), kHelpIndent);
    rating.Finish();

    // This tab has no controls but still needs its layout: the loop at the end of this method uses
    // the layout of every tab.
    DesignColumn errors(tabs[kTabErrors], kTabMargins);
    errors.Finish();

    mShowDebugMenu = NewCheckbox(tabs[kTabDebugging], "chkShowDebugMenu", 47, kGUI_DebuggingMode());
    AddSmallInfo(tabs[kTabDebugging], 13, {0, 0, 397, 42}, kGUI_DebuggingModeHelp());
    mUltraDebug = NewCheckbox(tabs[kTabDebugging], "chkUltraDebugMode", 117, QStringLiteral("Bypass Heaven"));
    DesignColumn debugging(tabs[kTabDebugging], kTabMargins);
    debugging.Row(mShowDebugMenu, 20);
    help(debugging, SmallInfoOn(tabs[kTabDebugging], 13), kHelpIndent);
    debugging.Gap(4);
    debugging.Row(mUltraDebug, 20);
    debugging.Finish();

    AddSmallInfo(tabs[kTabWeb], 3, {0, 0, 396, 28},
                 QStringLiteral("Prevents pinging our web server for important announcements that are displayed "
                                "to the user."));
    mWebNoticesDisabled = NewCheckbox(tabs[kTabWeb], "chkWebNoticesCheckDisabled", 47,
                                      QStringLiteral("Disable checking for web notices"));
    mEnableProxy = NewCheckbox(tabs[kTabWeb], "chkEnableProxy", 103, kGUI_EnableProxies());
    QLabel* addressCaption = AddBigInfo(tabs[kTabWeb], 2, {0, 0, 60, 17}, kGUI_Address());
    mProxyAddress = new TextFieldUndo(tabs[kTabWeb]);
    mProxyAddress->setObjectName(QStringLiteral("txtProxyAddress"));
    mProxyAddress->setMinimumSize(217, 22);
    // Stays off until chkEnableProxy_ValueChanged finds the proxy box on; the port field below
    // starts the same way.
    mProxyAddress->setEnabled(false);
    // Index 3 is also used by a help label on this tab. The two do not clash, because lookups
    // check the label's C++ type along with the index.
    QLabel* portCaption = AddBigInfo(tabs[kTabWeb], 3, {0, 0, 33, 17}, kGUI_Port());
    mProxyPort = new TextFieldUndo(tabs[kTabWeb]);
    mProxyPort->setObjectName(QStringLiteral("txtProxyPort"));
    mProxyPort->setMinimumSize(58, 22);
    // The limit of six stands both here and in the validator's pattern; change them together. The
    // pattern also accepts an empty field.
    mProxyPort->setMaxLength(kPortLength);
    // Six digit places and nothing else.
    mProxyPort->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{0,6}")), mProxyPort));
    mProxyPort->setEnabled(false);
    addressCaption->setBuddy(mProxyAddress);
    portCaption->setBuddy(mProxyPort);
    AddSmallInfo(tabs[kTabWeb], 14, {0, 0, 396, 28},
                 QStringLiteral("Used when checking for web notices, software updates, reporting bugs, and "
                                "virtually any other time this product needs to connect to the web."));
    DesignColumn web(tabs[kTabWeb], kTabMargins);
    web.Row(mWebNoticesDisabled, 20);
    // One further in than on the other tabs, matching the help frames here, which are one
    // narrower: 21 + 396 and 20 + 397 both end at 417.
    help(web, SmallInfoOn(tabs[kTabWeb], 3), kHelpIndent + 1);
    web.Gap(4);
    web.Row(mEnableProxy, 20);
    help(web, SmallInfoOn(tabs[kTabWeb], 14), kHelpIndent + 1);
    web.Gap(12);
    auto* proxy = new QHBoxLayout;
    proxy->setSpacing(8);
    proxy->addWidget(addressCaption, 0, Qt::AlignVCenter);
    // The address field alone has a stretch, so it takes the spare width while the captions and
    // the port field keep theirs.
    proxy->addWidget(mProxyAddress, 1);
    proxy->addSpacing(4);
    proxy->addWidget(portCaption, 0, Qt::AlignVCenter);
    proxy->addWidget(mProxyPort);
    // The proxy line is a layout of several widgets, so it goes in through NewRow and Put; Row
    // accepts a single widget only.
    web.NewRow(22);
    web.Put(proxy, 0, -1, kHelpIndent + 1);
    web.Finish();

    // Every tab laid out at the panel's inner size now, not only the one
    // first shown: each help text is as high as its words from the start.
    const QSize inner(kTabsSize.width() - 2, kTabsSize.height() - mTabs->tabBar()->sizeHint().height() - 2);
    for (QWidget* tab : tabs) {
        // A tab whose contents need more than the inner size gets its layout's minimum instead.
        // Activating the layout then places the controls at once, without waiting for the tab to
        // be shown.
        tab->resize(inner.expandedTo(tab->layout()->minimumSize()));
        tab->layout()->activate();
    }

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

// Looks only at the tab's own children. The labels are created with the tab as parent, so they are
// found here even before a layout holds them.
QLabel* DebugSettingsPane::SmallInfoOn(QWidget* tab, int index)
{
    for (QLabel* label : tab->findChildren<QLabel*>(Qt::FindDirectChildrenOnly)) {
        if (auto* small = dynamic_cast<lblSmallInfo*>(label); small && small->Index == index) {
            return small;
        }
    }
    return nullptr;
}

// The two label kinds carry no meta-object of their own, so Qt's lookup by
// class would hand out every label; the C++ type tells them apart.
QLabel* DebugSettingsPane::SmallInfo(int index) const
{
    // Searches every tab, so an index must be unique among all the pane's help labels; of two
    // equal ones only the first found would be returned.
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

// Raises the minimum height as well as the current one, so the pane cannot be made lower
// afterwards; its width is left alone.
void DebugSettingsPane::Opening()
{
    setMinimumHeight(kOpenedHeight);
    resize(width(), kOpenedHeight);
    LoadSettings();
}

void DebugSettingsPane::LoadSettings()
{
    // Puts the flag back to its former value on every way out of this method, so a return added
    // later cannot leave the handlers muted.
    const QScopedValueRollback<bool> guard(assigning_values, true);
    mLiveSearch->SetValue(CorePreferences::GetPrefsBoolValue(PreferenceKeys::EnableLiveSearch));
    mWebNoticesDisabled->SetValue(CorePreferences::GetPrefsBoolValue(PreferenceKeys::WebNoticesCheckDisabled));
    mDontAskRate->SetValue(CorePreferences::GetPrefsBoolValue(PreferenceKeys::AppStoreRateDontAskAgain));
    mHasRated->SetValue(CorePreferences::GetPrefsBoolValue(PreferenceKeys::HasRated));
    mShowDebugMenu->SetValue(CorePreferences::GetPrefsBoolValue(PreferenceKeys::ShowDebugMenu));
    mUltraDebug->SetValue(CorePreferences::GetPrefsBoolValue(PreferenceKeys::BypassHeaven));
    // Its change handler switches the proxy fields on or off even during loading; only the storing
    // is held back.
    mEnableProxy->SetValue(CorePreferences::GetPrefsBoolValue(PreferenceKeys::ProxyEnabled));
    mProxyAddress->setText(CorePreferences::GetPrefsStrValue(PreferenceKeys::ProxyAddress));
    const double port = CorePreferences::GetPrefsNumberValue(PreferenceKeys::ProxyPort);
    // Going through an integer keeps the text plain digits: 8080.7 shows as 8080, and a large
    // number does not turn into exponent form, as a double could.
    mProxyPort->setText(QString::number(qint64(std::trunc(port))));
}

// Keeps both proxy fields usable exactly while the box is on. This part runs for loading and for
// clicks alike, the storing for clicks only.
void DebugSettingsPane::chkEnableProxy_ValueChanged()
{
    mProxyAddress->setEnabled(mEnableProxy->Value());
    mProxyPort->setEnabled(mEnableProxy->Value());
    if (!assigning_values) {
        CorePreferences::SetPrefsValue(PreferenceKeys::ProxyEnabled, mEnableProxy->Value());
    }
}
