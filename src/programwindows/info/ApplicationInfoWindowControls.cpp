#include "programwindows/info/ApplicationInfoWindow.h"

#include "controls/Canvas.h"
#include "controls/PagePanel.h"
#include "controls/PlainTextLabel.h"
#include "controls/TabPanel.h"
#include "controls/text/TextAreaUndo.h"
#include "controls/toolbar/ToolbarController.h"
#include "foundation/PlatformWords.h"
#include "programwindows/info/FittedLabel.h"

#include <utility>

namespace {

constexpr int kCreatedWidth = 620;
constexpr int kCreatedHeight = 380;
constexpr int kMinimumWidth = 580;
constexpr int kMinimumHeight = 360;
constexpr int kMaximumSide = 32000;

// Which page or tab shows a label.
enum class InfoPage { Overview, Running, Stopped, ProcessView };

} // namespace

void ApplicationInfoWindow::_Layout()
{
    setWindowTitle(QStringLiteral("Application Info"));
    SetType(kDocument);
    SetHasCloseButton(true);
    SetHasMinimizeButton(true);
    SetHasMaximizeButton(false);
    SetResizeable(true);
    // Set before the first show so the Window menu never lists the window.
    IncludeInWindowMenu = false;
    mContent = new QWidget(this);
    mContent->setObjectName(QStringLiteral("ApplicationInfoContent"));
    mContent->setMinimumSize(kMinimumWidth, kMinimumHeight);
    mContent->setMaximumSize(kMaximumSide, kMaximumSide);
    mContent->resize(kCreatedWidth, kCreatedHeight);
    mContent->installEventFilter(this);
    setCentralWidget(mContent);
    resize(kCreatedWidth, kCreatedHeight);
}

PlainTextLabel* ApplicationInfoWindow::NewLabel(LabelIndex index, const char* name, const QRect& frame,
                                                const QString& text, bool bold, Qt::Alignment alignment,
                                                bool selectable, bool multiLine)
{
    auto* label = new FittedLabel(text, mContent);
    label->setObjectName(QLatin1String(name));
    label->setGeometry(frame);
    if (bold) {
        QFont font = label->font();
        font.setBold(true);
        label->setFont(font);
    }
    label->setAlignment(alignment | Qt::AlignTop);
    label->setWordWrap(multiLine);
    if (selectable) {
        // A value is a read-only field: Tab reaches it, and its text is
        // selected with the mouse or the keyboard.
        label->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
        label->setFocusPolicy(Qt::StrongFocus);
    } else {
        label->setFocusPolicy(Qt::NoFocus);
    }
    mLabels[index] = label;
    return label;
}

void ApplicationInfoWindow::CreateControls()
{
    const Qt::Alignment left = Qt::AlignLeft;
    const Qt::Alignment right = Qt::AlignRight;
    const Qt::Alignment centred = Qt::AlignHCenter;

    mIcon = new Canvas(mContent);
    mIcon->setObjectName(QStringLiteral("cvsAppIcon"));
    mIcon->setGeometry(20, 20, 48, 48);
    mIcon->setToolTip(QStringLiteral("Application icon"));
    mIcon->setAccessibleName(mIcon->toolTip());
    mIcon->setFocusPolicy(Qt::NoFocus);

    mAppName = new FittedLabel(QStringLiteral("Application"), mContent);
    mAppName->setObjectName(QStringLiteral("lblAppName"));
    mAppName->setGeometry(80, 24, 520, 17);
    QFont bold = mAppName->font();
    bold.setBold(true);
    mAppName->setFont(bold);
    mState = new FittedLabel(QStringLiteral("Not running"), mContent);
    mState->setObjectName(QStringLiteral("lblState"));
    mState->setGeometry(80, 48, 520, 17);
    for (PlainTextLabel* header : {mAppName, mState}) {
        header->setTextInteractionFlags(Qt::TextSelectableByMouse);
        header->setFocusPolicy(Qt::ClickFocus);
    }

    // The panels draw no page content of their own: the controls of a page
    // are shown or hidden as a whole (ApplyPageVisibility).
    mInfoKind = new PagePanel(mContent);
    mInfoKind->setObjectName(QStringLiteral("panInfoKind"));
    mInfoKind->setGeometry(20, 88, 580, 232);
    mInfoKind->addWidget(new QWidget);
    mInfoKind->addWidget(new QWidget);
    mInfoKind->setAttribute(Qt::WA_TransparentForMouseEvents);
    mInfoKind->setFocusPolicy(Qt::NoFocus);

    mDetails = new TabPanel(mContent);
    mDetails->setObjectName(QStringLiteral("tabDetails"));
    mDetails->setGeometry(20, 88, 580, 232);
    mDetails->addTab(new QWidget, QStringLiteral("Overview"));
    mDetails->addTab(new QWidget, QStringLiteral("Current Process"));
    mDetails->setFocusPolicy(Qt::TabFocus);
    mDetails->setAccessibleName(QStringLiteral("Details"));
    connect(mDetails, &TabPanel::PanelChanged, this, [this] {
        ApplyPageVisibility();
        tabDetails_PanelChanged();
    });

    NewLabel(kVersionCaption, "lblVersionCaption", {32, 132, 88, 17}, QStringLiteral("Version:"), true, right, false,
             false);
    NewLabel(kVersion, "lblVersion", {132, 132, 456, 17}, QString(), false, left, true, false);
    NewLabel(kIdentifierCaption, "lblIdentifierCaption", {32, 184, 88, 17},
             PlatformWords::ApplicationId() + QLatin1Char(':'), true, right, false, false);
    NewLabel(kIdentifier, "lblIdentifier", {132, 184, 456, 17}, QString(), false, left, true, false);
    NewLabel(kLocationCaption, "lblLocationCaption", {32, 210, 88, 17}, QStringLiteral("Location:"), true, right, false,
             false);
    NewLabel(kLocation, "lblLocation", {132, 210, 456, 17}, QString(), false, left, true, true);
    NewLabel(kMenuStateCaption, "lblMenuStateCaption", {32, 241, 88, 17}, QStringLiteral("Menu:"), true, right, false,
             false);
    NewLabel(kMenuState, "lblMenuState", {132, 241, 456, 17}, QString(), false, left, true, true);

    mProcessState = new PagePanel(mContent);
    mProcessState->setObjectName(QStringLiteral("panProcessState"));
    mProcessState->setGeometry(32, 126, 556, 194);
    mProcessState->addWidget(new QWidget);
    mProcessState->addWidget(new QWidget);
    mProcessState->setAttribute(Qt::WA_TransparentForMouseEvents);
    mProcessState->setFocusPolicy(Qt::NoFocus);

    NewLabel(kPIDCaption, "lblPIDCaption", {32, 132, 88, 17}, QStringLiteral("Process ID:"), true, right, false, false);
    NewLabel(kPID, "lblPID", {132, 132, 456, 17}, QString(), false, left, true, false);
    NewLabel(kArchitectureCaption, "lblArchitectureCaption", {32, 158, 88, 17}, QStringLiteral("Architecture:"), true,
             right, false, false);
    NewLabel(kArchitecture, "lblArchitecture", {132, 158, 456, 17}, QString(), false, left, true, false);
    NewLabel(kOpenedCaption, "lblOpenedCaption", {32, 184, 88, 17}, QStringLiteral("Opened:"), true, right, false,
             false);
    NewLabel(kOpened, "lblOpened", {132, 184, 456, 17}, QString(), false, left, true, false);
    NewLabel(kProcessStateCaption, "lblProcessStateCaption", {32, 210, 88, 17}, QStringLiteral("State:"), true, right,
             false, false);
    NewLabel(kProcessStateValue, "lblProcessState", {132, 210, 456, 17}, QString(), false, left, true, false);
    NewLabel(kStoppedTitle, "lblStoppedTitle", {48, 193, 524, 17}, QStringLiteral("This application is not running"),
             false, centred, false, false);
    NewLabel(kStoppedDetail, "lblStoppedDetail", {48, 219, 524, 42},
             QStringLiteral("Open the application to see its process details."), false, centred, false, true);
    NewLabel(kBuildCaption, "lblBuildCaption", {32, 158, 88, 17}, PlatformWords::BuildNumber() + QLatin1Char(':'), true,
             right, false, false);
    NewLabel(kBuild, "lblBuild", {132, 158, 456, 17}, QString(), false, left, true, false);

    NewLabel(kNativePIDCaption, "lblNativePIDCaption", {32, 112, 110, 17}, QStringLiteral("Process ID"), true, right,
             false, false);
    NewLabel(kNativePID, "lblNativePID", {154, 112, 434, 17}, QString(), false, left, true, false);
    NewLabel(kNativeParentCaption, "lblNativeParentCaption", {32, 138, 110, 17}, QStringLiteral("Parent process"), true,
             right, false, false);
    NewLabel(kNativeParent, "lblNativeParent", {154, 138, 434, 17}, QString(), false, left, true, false);
    NewLabel(kNativeUserCaption, "lblNativeUserCaption", {32, 164, 110, 17}, QStringLiteral("User"), true, right, false,
             false);
    NewLabel(kNativeUser, "lblNativeUser", {154, 164, 434, 17}, QString(), false, left, true, false);
    NewLabel(kNativeStartedCaption, "lblNativeStartedCaption", {32, 190, 110, 17}, QStringLiteral("Started"), true,
             right, false, false);
    NewLabel(kNativeStarted, "lblNativeStarted", {154, 190, 434, 17}, QString(), false, left, true, false);
    NewLabel(kNativeExecutableCaption, "lblNativeExecutableCaption", {32, 220, 110, 17}, QStringLiteral("Executable"),
             true, right, false, false);

    mExecutable = new TextAreaUndo(mContent);
    mExecutable->setObjectName(QStringLiteral("txtNativeExecutable"));
    mExecutable->setGeometry(154, 216, 434, 64);
    mExecutable->SetMultiLine(true);
    mExecutable->setLineWrapMode(QTextEdit::NoWrap);
    mExecutable->setReadOnly(true);
    mExecutable->setAcceptRichText(false);
    mExecutable->setTabChangesFocus(true);
    mExecutable->setFocusPolicy(Qt::StrongFocus);
    lblNativeExecutableCaption()->setBuddy(mExecutable);
    // A reader names each value after its caption; Tab goes down the rows
    // as they show.
    const std::pair<LabelIndex, LabelIndex> rows[] = {
        {kVersionCaption, kVersion},
        {kBuildCaption, kBuild},
        {kIdentifierCaption, kIdentifier},
        {kLocationCaption, kLocation},
        {kMenuStateCaption, kMenuState},
        {kPIDCaption, kPID},
        {kArchitectureCaption, kArchitecture},
        {kOpenedCaption, kOpened},
        {kProcessStateCaption, kProcessStateValue},
        {kNativePIDCaption, kNativePID},
        {kNativeParentCaption, kNativeParent},
        {kNativeUserCaption, kNativeUser},
        {kNativeStartedCaption, kNativeStarted},
    };
    for (const auto& [caption, value] : rows) {
        mLabels[caption]->setBuddy(mLabels[value]);
    }
    setTabOrder(mLabels[kVersion], mLabels[kBuild]);
    setTabOrder(mLabels[kBuild], mLabels[kIdentifier]);
    setTabOrder(mLabels[kIdentifier], mLabels[kLocation]);
    setTabOrder(mLabels[kLocation], mLabels[kMenuState]);

    NewLabel(kNativeDetail, "lblNativeDetail", {32, 294, 556, kNativeDetailRoom}, QString(), false, left, true, true);

    mToolbar = new ToolbarController(this);
    mToolbar->setObjectName(QStringLiteral("xToolbar"));
    mToolbar->hide();
    connect(mToolbar, &ToolbarController::Action, this,
            [this](const std::shared_ptr<ToolbarItemSpec>& item) { xToolbar_Action(item); });

    connect(mInfoKind, &QStackedWidget::currentChanged, this, [this] { ApplyPageVisibility(); });
    connect(mProcessState, &QStackedWidget::currentChanged, this, [this] { ApplyPageVisibility(); });
    ApplyPageVisibility();
}

void ApplicationInfoWindow::ApplyPageVisibility()
{
    const auto pageOf = [](int index) {
        if (index >= kNativePIDCaption) {
            return InfoPage::ProcessView;
        }
        if (index == kStoppedTitle || index == kStoppedDetail) {
            return InfoPage::Stopped;
        }
        if (index >= kPIDCaption && index <= kProcessStateValue) {
            return InfoPage::Running;
        }
        return InfoPage::Overview;
    };
    const bool application = mInfoKind->currentIndex() == 0;
    const bool overview = application && mDetails->currentIndex() == 0;
    const bool process = application && mDetails->currentIndex() == 1;
    const bool running = process && mProcessState->currentIndex() == 0;
    mDetails->setVisible(application);
    mProcessState->setVisible(process);
    mExecutable->setVisible(!application);
    for (int i = 0; i < kLabelCount; ++i) {
        bool shown = false;
        switch (pageOf(i)) {
        case InfoPage::Overview:
            shown = overview;
            break;
        case InfoPage::Running:
            shown = running;
            break;
        case InfoPage::Stopped:
            shown = process && !running;
            break;
        case InfoPage::ProcessView:
            shown = !application;
            break;
        }
        mLabels[i]->setVisible(shown);
    }
}
