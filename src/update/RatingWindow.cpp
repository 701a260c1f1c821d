/*
 * Builds the rating prompt, fills in its texts when it opens and records the user's answer. The
 * constructor creates the controls with placeholders in their texts; Opening replaces these with
 * the product name and the days of use, then fits and centres the window. Each button ends in a
 * handler that closes the window, and two of them first store a preference that
 * ProgramServices::AskToRate reads before it prompts again. The keyboard takes the same way, by
 * clicking the buttons.
 */
#include "update/RatingWindow.h"

#include "controls/ApplicationIconCanvas.h"
#include "controls/PlainTextLabel.h"
#include "controls/PushButton.h"
#include "core/CorePreferences.h"
#include "core/MakerWebSite.h"
#include "foundation/DateTexts.h"
#include "foundation/GlobalLocalization.h"
#include "platform/DesktopActions.h"
#include "platform/ProductIdentity.h"
#include "update/LabelHeightFit.h"
#include "update/SmallWindowsClock.h"
#include "update/SmallWindowsFont.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QUrl>
#include <QUrlQuery>
#include <QVBoxLayout>

#include <cmath>

namespace {

constexpr int kRateWidth = 500;
constexpr int kRateHeight = 205;

// The object name is the key by which the window's accessors find the label later, so the two must
// match.
QLabel* NewRateLabel(QWidget* parent, const char* name, const QString& text)
{
    auto* label = new PlainTextLabel(text, parent);
    label->setObjectName(QLatin1String(name));
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    label->setWordWrap(true);
    return label;
}

PushButton* NewRateButton(QWidget* parent, const char* name, int width, const QString& caption)
{
    auto* button = new PushButton(caption, parent);
    button->setObjectName(QLatin1String(name));
    // The width it was drawn with; a larger font widens it.
    button->setMinimumWidth(width);
    return button;
}

} // namespace

RatingWindow::RatingWindow(QWidget* parent)
    : WindowBase(parent)
{
    setWindowTitle(QString());
    // A small window of its own: no menu bar, the bar's keys still work.
    ShowsMainMenu = false;
    SetHasMinimizeButton(false);
    SetHasMaximizeButton(false);
    CreateControls();
}

// Invalid dates count as 0 days. The cut is towards zero: 2.9 days give 2, and a first use half a
// day after now gives 0, where rounding down would give -1.
qint64 RatingWindow::DaysOfUse(const QDateTime& now, const QDateTime& firstUse)
{
    const QDateTime nowClock = DateTexts::CopyWithNewGMTOffset(now, 0);
    const QDateTime firstClock = DateTexts::CopyWithNewGMTOffset(firstUse, 0);
    if (!nowClock.isValid() || !firstClock.isValid()) {
        return 0;
    }
    const double seconds = double(nowClock.toSecsSinceEpoch() - firstClock.toSecsSinceEpoch());
    return qint64(std::trunc(seconds / 60.0 / 60.0 / 24.0));
}

QUrl RatingWindow::ReviewPageURL()
{
    QUrl address(MakerWebSite::Address(QStringLiteral("/products/review.php")));
    QUrlQuery query;
    query.addQueryItem(QStringLiteral("family_sku"), ProductIdentity::Name().toLower());
    // Replaces the whole query of the address, so a query in the path above would be lost.
    address.setQuery(query);
    return address;
}

void RatingWindow::CreateControls()
{
    auto* content = new QWidget(this);
    content->setObjectName(QStringLiteral("RateContent"));
    // The drawn width; as high as drawn unless a larger font needs more.
    content->setFixedWidth(kRateWidth);
    content->setMinimumHeight(kRateHeight);
    setCentralWidget(content);

    auto* icon = new ApplicationIconCanvas(content);
    icon->setObjectName(QStringLiteral("cvsAppIcon"));
    icon->setFixedSize(ApplicationIconCanvas::IconSize, ApplicationIconCanvas::IconSize);
    icon->setFocusPolicy(Qt::NoFocus);

    // ^0 and ^1 stay in the texts until Opening puts in the product name and the number of days.
    QLabel* big = NewRateLabel(content, "lblBigInfo",
                               QStringLiteral("If you enjoy using ^0, would you mind taking a moment to rate it? It "
                                              "won't take more than a minute. Thanks for your support!"));
    QFont bold = big->font();
    bold.setBold(true);
    big->setFont(bold);
    QLabel* small = NewRateLabel(content, "lblSmallInfo", QStringLiteral("You have been using ^0 for ^1 days."));
    small->setFont(SmallWindowsFont::Small());

    auto* dontAsk = NewRateButton(content, "btnDontAskAgain", 134, QStringLiteral("Don't Ask Again"));
    auto* notNow = NewRateButton(content, "btnNotNow", 86, QStringLiteral("Not Now"));
    auto* rate = NewRateButton(content, "btnRate", 80, QStringLiteral("Rate"));
    // Marks Rate as the default button; Return itself is handled in keyPressEvent.
    rate->setDefault(true);
    connect(dontAsk, &PushButton::Pressed, this, &RatingWindow::btnDontAskAgain_Pressed);
    connect(notNow, &PushButton::Pressed, this, &RatingWindow::btnNotNow_Pressed);
    connect(rate, &PushButton::Pressed, this, &RatingWindow::btnRate_Pressed);
    setTabOrder(dontAsk, notNow);
    setTabOrder(notNow, rate);

    // The icon beside the request and the days of use; the buttons along
    // the bottom, Don't Ask Again at the left.
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(20, 14, 20, 20);
    column->setSpacing(0);
    auto* top = new QHBoxLayout();
    top->setSpacing(12);
    top->addWidget(icon, 0, Qt::AlignTop);
    auto* texts = new QVBoxLayout();
    texts->setSpacing(12);
    texts->addWidget(big);
    texts->addWidget(small);
    texts->addStretch(1);
    top->addLayout(texts, 1);
    column->addLayout(top);
    // The stretch takes up spare height, while the fixed 12 below it keeps texts and buttons apart
    // when there is none.
    column->addStretch(1);
    column->addSpacing(12);
    auto* buttons = new QHBoxLayout();
    buttons->setSpacing(12);
    buttons->addWidget(dontAsk);
    // This stretch pushes Not Now and Rate to the right edge and leaves Don't Ask Again at the
    // left.
    buttons->addStretch(1);
    buttons->addWidget(notNow);
    buttons->addWidget(rate);
    column->addLayout(buttons);
    for (QLabel* label : {big, small}) {
        LabelHeightFit::Follow(label);
    }

    // The window takes the size its layout asks for: the user cannot resize it, and it grows when
    // a label needs more height.
    layout()->setSizeConstraint(QLayout::SetFixedSize);
}

// Works on the texts the labels hold at the time, so the placeholders are used up by the first
// run.
void RatingWindow::Opening()
{
    const QDateTime now = SmallWindowsClock::Now();
    // Now is also the fallback for a missing date of first use, which then gives 0 days.
    const QDateTime firstUse = CorePreferences::GetPrefsDateValue(PreferenceKeys::FirstUseDate, now);
    const QString product = ProductIdentity::Name();
    lblBigInfo()->setText(GlobalLocalization::Localize(lblBigInfo()->text(), QStringList{product}));
    lblSmallInfo()->setText(
        GlobalLocalization::Localize(lblSmallInfo()->text(),
                                     QStringList{product, QString::number(DaysOfUse(now, firstUse))}));
    // The order matters: the labels get the height of their final texts, the layout takes that up,
    // and then the window is centred. Centring first would go by the size of the unfilled texts.
    for (QLabel* label : {lblBigInfo(), lblSmallInfo()}) {
        LabelHeightFit::Fit(label);
    }
    layout()->activate();
    SetWindowCenter();
}

void RatingWindow::keyPressEvent(QKeyEvent* event)
{
    // Enter on the number pad arrives with the keypad modifier, which is masked out here. With
    // Shift, Ctrl or Alt held the key goes on to the base class.
    const bool plain = (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
    if (plain && (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)) {
        btnRate()->click();
        return;
    }
    if (plain && event->key() == Qt::Key_Escape) {
        btnNotNow()->click();
        return;
    }
    WindowBase::keyPressEvent(event);
}

void RatingWindow::btnRate_Pressed()
{
    // Whether a browser came up is not known; the answer counts all the same.
    Platform::Desktop().OpenWebPage(ReviewPageURL());
    // From now on AskToRate returns at its first test.
    CorePreferences::SetPrefsValue(PreferenceKeys::HasRated, true);
    close();
}

void RatingWindow::btnNotNow_Pressed()
{
    // Nothing to store: AskToRate noted the time when it showed the window, and the next prompt
    // counts from there.
    close();
}

void RatingWindow::btnDontAskAgain_Pressed()
{
    // Has the same effect on AskToRate as a rating, but under a key of its own, so the two answers
    // stay distinct.
    CorePreferences::SetPrefsValue(PreferenceKeys::AppStoreRateDontAskAgain, true);
    close();
}

// This lookup and those below search the whole tree, as the controls are children of the content
// widget and not of the window itself. A name that is not found gives null.
ApplicationIconCanvas* RatingWindow::cvsAppIcon() const
{
    return findChild<ApplicationIconCanvas*>(QStringLiteral("cvsAppIcon"));
}

QLabel* RatingWindow::lblBigInfo() const
{
    return findChild<QLabel*>(QStringLiteral("lblBigInfo"));
}

QLabel* RatingWindow::lblSmallInfo() const
{
    return findChild<QLabel*>(QStringLiteral("lblSmallInfo"));
}

PushButton* RatingWindow::btnRate() const
{
    return findChild<PushButton*>(QStringLiteral("btnRate"));
}

PushButton* RatingWindow::btnNotNow() const
{
    return findChild<PushButton*>(QStringLiteral("btnNotNow"));
}

PushButton* RatingWindow::btnDontAskAgain() const
{
    return findChild<PushButton*>(QStringLiteral("btnDontAskAgain"));
}
