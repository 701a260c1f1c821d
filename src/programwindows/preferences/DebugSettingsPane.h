#pragma once

#include "windows/PaneBase.h"

#include <QLabel>
#include <QString>

class TabPanel;
class ValueCheckbox;
class TextFieldUndo;

// The Debug pane of the Preferences window: advanced switches of the shared
// library on five tabs, each bound to one preference key and stored at
// every click or keystroke. It loads its values once, when it opens.
class DebugSettingsPane : public PaneBase {
    Q_OBJECT
public:
    // The pane's two kinds of information label, each a set found by its
    // index.
    class lblSmallInfo : public QLabel {
    public:
        lblSmallInfo(int index, QWidget* parent);
        const int Index;
        // Exactly its words' height at that width, as the opening's height
        // check measures it (a label's own rounds each line up).
        int heightForWidth(int width) const override;
    };
    class lblBigInfo : public QLabel {
    public:
        lblBigInfo(int index, QWidget* parent);
        const int Index;
    };

    static constexpr int kOpenedHeight = 441;
    static constexpr int kPortLength = 6;

    explicit DebugSettingsPane(QWidget* parent = nullptr);

    // True only while LoadSettings writes the controls.
    bool assigning_values = false;

    TabPanel* tabAdvanced() const { return mTabs; }
    ValueCheckbox* chkEnableLiveSearch() const { return mLiveSearch; }
    ValueCheckbox* chkRateDontAskAgain() const { return mDontAskRate; }
    ValueCheckbox* chkRateHasRated() const { return mHasRated; }
    ValueCheckbox* chkShowDebugMenu() const { return mShowDebugMenu; }
    ValueCheckbox* chkUltraDebugMode() const { return mUltraDebug; }
    ValueCheckbox* chkWebNoticesCheckDisabled() const { return mWebNoticesDisabled; }
    ValueCheckbox* chkEnableProxy() const { return mEnableProxy; }
    TextFieldUndo* txtProxyAddress() const { return mProxyAddress; }
    TextFieldUndo* txtProxyPort() const { return mProxyPort; }
    // The member of the set with that index; null for none.
    QLabel* SmallInfo(int index) const;
    QLabel* BigInfo(int index) const;

    void LoadSettings();

    // The pane's texts, by the language code given (empty: the user's).
    static QString kGUI_General(const QString& language = QString());
    static QString kGUI_Rating(const QString& language = QString());
    static QString kGUI_Errors(const QString& language = QString());
    static QString kGUI_Debugging(const QString& language = QString());
    static QString kGUI_Web(const QString& language = QString());
    static QString kGUI_LiveSearch(const QString& language = QString());
    static QString kGUI_DoNotAskRateAgain(const QString& language = QString());
    static QString kGUI_DoNotAskRateAgainHelp(const QString& language = QString());
    static QString kGUI_UserHasRated(const QString& language = QString());
    static QString kGUI_UserHasRatedHelp(const QString& language = QString());
    static QString kGUI_DebuggingMode(const QString& language = QString());
    static QString kGUI_DebuggingModeHelp(const QString& language = QString());
    static QString kGUI_EnableProxies(const QString& language = QString());
    static QString kGUI_Address(const QString& language = QString());
    static QString kGUI_Port(const QString& language = QString());

protected:
    void Opening() override;

private:
    void CreateControls();
    ValueCheckbox* NewCheckbox(QWidget* tab, const char* name, int top, const QString& caption);
    void AddSmallInfo(QWidget* tab, int index, const QRect& frame, const QString& text);
    QLabel* AddBigInfo(QWidget* tab, int index, const QRect& frame, const QString& text);
    // The help text of that index on the tab.
    static QLabel* SmallInfoOn(QWidget* tab, int index);
    void chkEnableProxy_ValueChanged();

    TabPanel* mTabs = nullptr;
    ValueCheckbox* mLiveSearch = nullptr;
    ValueCheckbox* mDontAskRate = nullptr;
    ValueCheckbox* mHasRated = nullptr;
    ValueCheckbox* mShowDebugMenu = nullptr;
    ValueCheckbox* mUltraDebug = nullptr;
    ValueCheckbox* mWebNoticesDisabled = nullptr;
    ValueCheckbox* mEnableProxy = nullptr;
    TextFieldUndo* mProxyAddress = nullptr;
    TextFieldUndo* mProxyPort = nullptr;
};
