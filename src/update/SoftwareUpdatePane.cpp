/*
 * Shows the state of the update check in the settings and lets the user start one or switch the
 * check on launch. Opening loads the stored message, date and setting. Check Now goes to
 * ProgramServices, and the progress comes back through ProductWeb's list of panes to
 * UpdateFromStatus, which switches between a running bar and the stored outcome. The flag
 * assigning_values tells a value set by the pane from one set by the user. The controls are found
 * by object name, so those names are part of the code.
 */
#include "update/SoftwareUpdatePane.h"

#include "controls/PlainTextLabel.h"
#include "controls/PushButton.h"
#include "controls/SeparatorLine.h"
#include "controls/ValueCheckbox.h"
#include "core/CorePreferences.h"
#include "foundation/DateTexts.h"
#include "foundation/GlobalLocalization.h"
#include "foundation/ReadablePalette.h"
#include "platform/ProductIdentity.h"
#include "update/LabelHeightFit.h"
#include "update/ProductWeb.h"
#include "update/ProgramServices.h"

#include <QGridLayout>
#include <QProgressBar>
#include <QVBoxLayout>

namespace {

// Returns the pointer with its own type, so a control can be created and named in one expression.
template <class Control>
Control* PlaceUpdateControl(Control* control, const char* name)
{
    control->setObjectName(QLatin1String(name));
    return control;
}

PlainTextLabel* NewUpdateLabel(QWidget* parent, const char* name, const QString& text)
{
    auto* label = PlaceUpdateControl(new PlainTextLabel(text, parent), name);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    return label;
}

// The stored date of the last check that produced a result; "Never" when
// none is stored, also after a first check that failed.
QString LastCheckText()
{
    const QDateTime lastCheck = CorePreferences::GetPrefsDateValue(PreferenceKeys::SoftwareUpdateLastCheck);
    return GlobalLocalization::Localize(QStringLiteral("^0"), lastCheck.isValid()
                                                                  ? DateTexts::NiceDate(lastCheck, true, true)
                                                                  : QStringLiteral("Never"));
}

} // namespace

SoftwareUpdatePane::SoftwareUpdatePane(QWidget* parent)
    : PaneBase(parent)
{
    resize(kDesignWidth, kDesignHeight);
    setAutoFillBackground(false);
    CreateControls();
    // Comes last, so a progress report that reaches the pane finds its controls in place.
    ProductWeb::RegisterUpdateGUI(this);
}

SoftwareUpdatePane::~SoftwareUpdatePane()
{
    // Leaves the list while the pane's own part still exists, before the base classes are torn
    // down.
    ProductWeb::UnregisterUpdateGUI(this);
}

void SoftwareUpdatePane::CreateControls()
{
    auto* description = NewUpdateLabel(this, "lblDescription",
                                       QStringLiteral("Software Update checks for new and updated versions of ^0 by "
                                                      "requesting information from our website."));
    description->setWordWrap(true);

    auto* box = PlaceUpdateControl(new ValueCheckbox(QStringLiteral("Check for updates on launch"), this),
                                   "chkSUCheckAtStartup");
    // The width it was drawn with, at the left; it does not stretch.
    box->setMinimumWidth(441);
    connect(box, &ValueCheckbox::ValueChanged, this, &SoftwareUpdatePane::chkSUCheckAtStartup_ValueChanged);

    auto* button = PlaceUpdateControl(new PushButton(QStringLiteral("Check Now"), this), "btnUpdateCheck");
    // In a dialog, a push button would otherwise become an auto-default one that Return presses.
    button->setAutoDefault(false);
    button->setMinimumWidth(110);
    connect(button, &PushButton::Pressed, this, &SoftwareUpdatePane::btnUpdateCheck_Pressed);

    auto* rule = PlaceUpdateControl(new SeparatorLine(this), "Separator1");

    auto* caption = NewUpdateLabel(this, "lblBigInfo", QStringLiteral("Last check:"));
    // The number that lblBigInfo(int) compares; the object name alone does not settle the match.
    caption->setProperty("Index", 1);
    caption->setMinimumWidth(74);

    auto* status = NewUpdateLabel(this, "lblSoftwareUpdateBigStatus", QStringLiteral("Not checked."));

    auto* bar = PlaceUpdateControl(new QProgressBar(this), "progUpdates");
    bar->setRange(0, 100);
    // The bar starts hidden at 0; the first report with checking true brings it up.
    bar->setValue(0);
    bar->setTextVisible(false);
    bar->hide();

    auto* small = NewUpdateLabel(this, "lblSoftwareUpdateSmallStatus", QStringLiteral("Never"));
    QFont font = small->font();
    // 10 points become 8.5.
    font.setPointSizeF(font.pointSizeF() * 0.85);
    small->setFont(font);
    QPalette palette = small->palette();
    // Grey, as dark as it must be to read on the window in either look.
    const QColor ground = palette.color(QPalette::Window);
    palette.setColor(QPalette::WindowText, ReadablePalette::ReadableOn(QColor(0x6B, 0x6B, 0x6B), ground, ground));
    small->setPalette(palette);

    // The description, the box and Check Now centred under it, a rule, and
    // the last check's line with the progress bar or the small status below.
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(20, 14, 20, 14);
    column->setSpacing(0);
    column->addWidget(description);
    column->addSpacing(20);
    column->addWidget(box, 0, Qt::AlignLeft);
    column->addSpacing(16);
    column->addWidget(button, 0, Qt::AlignHCenter);
    column->addSpacing(16);
    column->addWidget(rule);
    column->addSpacing(12);
    auto* lines = new QGridLayout();
    lines->setHorizontalSpacing(8);
    lines->setVerticalSpacing(5);
    lines->addWidget(caption, 0, 0);
    lines->addWidget(status, 0, 1);
    // The bar and the small status share one grid cell. UpdateFromStatus hides one as it shows the
    // other, and a hidden widget takes no room, so the line below the message holds one of them at
    // a time.
    auto* below = new QVBoxLayout();
    below->setSpacing(0);
    below->addWidget(bar);
    below->addWidget(small);
    lines->addLayout(below, 1, 1);
    // The second column takes the spare width, so the caption keeps its own and the message gets
    // the rest.
    lines->setColumnStretch(1, 1);
    column->addLayout(lines);
    column->addStretch(1);
    for (QLabel* label : {static_cast<QLabel*>(description), static_cast<QLabel*>(caption),
                          static_cast<QLabel*>(status), static_cast<QLabel*>(small)}) {
        LabelHeightFit::Follow(label);
    }

    // Tab goes from the box to Check Now, as they stand on the pane.
    setTabOrder(box, button);
}

// The controls are made with the pane as their parent, and a layout does not change that, so a
// search of the direct children is enough here and in the lookups below.
PlainTextLabel* SoftwareUpdatePane::lblDescription() const
{
    return findChild<PlainTextLabel*>(QStringLiteral("lblDescription"), Qt::FindDirectChildrenOnly);
}

ValueCheckbox* SoftwareUpdatePane::chkSUCheckAtStartup() const
{
    return findChild<ValueCheckbox*>(QStringLiteral("chkSUCheckAtStartup"), Qt::FindDirectChildrenOnly);
}

PushButton* SoftwareUpdatePane::btnUpdateCheck() const
{
    return findChild<PushButton*>(QStringLiteral("btnUpdateCheck"), Qt::FindDirectChildrenOnly);
}

SeparatorLine* SoftwareUpdatePane::Separator1() const
{
    return findChild<SeparatorLine*>(QStringLiteral("Separator1"), Qt::FindDirectChildrenOnly);
}

// A label without the property reads as 0, so it would answer to index 0. With no match the result
// is null; the one label made here has index 1.
PlainTextLabel* SoftwareUpdatePane::lblBigInfo(int index) const
{
    for (auto* label : findChildren<PlainTextLabel*>(QStringLiteral("lblBigInfo"), Qt::FindDirectChildrenOnly)) {
        if (label->property("Index").toInt() == index) {
            return label;
        }
    }
    return nullptr;
}

PlainTextLabel* SoftwareUpdatePane::lblSoftwareUpdateBigStatus() const
{
    return findChild<PlainTextLabel*>(QStringLiteral("lblSoftwareUpdateBigStatus"), Qt::FindDirectChildrenOnly);
}

QProgressBar* SoftwareUpdatePane::progUpdates() const
{
    return findChild<QProgressBar*>(QStringLiteral("progUpdates"), Qt::FindDirectChildrenOnly);
}

PlainTextLabel* SoftwareUpdatePane::lblSoftwareUpdateSmallStatus() const
{
    return findChild<PlainTextLabel*>(QStringLiteral("lblSoftwareUpdateSmallStatus"), Qt::FindDirectChildrenOnly);
}

void SoftwareUpdatePane::Opening()
{
    // Changes just the height; the width stays as the window has set it.
    resize(width(), kOpenedHeight);
    LoadSettings();
}

void SoftwareUpdatePane::Resizing()
{
    ApplyLayout();
}

void SoftwareUpdatePane::Resized()
{
    ApplyLayout();
}

// The layout stretches the texts and keeps Check Now centred; a pass now
// places them at the pane's new size at once.
void SoftwareUpdatePane::ApplyLayout()
{
    // There is no layout yet when the constructor sets the size, as CreateControls runs after
    // that.
    if (QLayout* box = layout()) {
        box->activate();
    }
}

void SoftwareUpdatePane::LoadSettings()
{
    // The former value is put back at the end instead of false, so a load inside another
    // assignment does not end that one's protection.
    const bool saved = assigning_values;
    assigning_values = true;
    // The text is read from the label and written back, so ^0 is replaced on the first load and
    // later loads find no placeholder.
    lblDescription()->setText(GlobalLocalization::Localize(lblDescription()->text(), ProductIdentity::Name()));
    lblSoftwareUpdateBigStatus()->setText(CorePreferences::GetPrefsStrValue(PreferenceKeys::SoftwareUpdateLastMsg));
    lblSoftwareUpdateSmallStatus()->setText(LastCheckText());
    lblSoftwareUpdateSmallStatus()->show();
    // Setting the box can raise ValueChanged; with the flag up the handler returns, and the loaded
    // value is not written back to the preferences.
    chkSUCheckAtStartup()->SetValue(CorePreferences::GetPrefsBoolValue(PreferenceKeys::CheckUpdatesAtStartup));
    assigning_values = saved;
}

// With checking true the numbers and the message are shown as they come. With checking false they
// are all ignored, and the pane goes back to rest with the outcome read from the preferences,
// which therefore has to be stored before the report.
void SoftwareUpdatePane::UpdateFromStatus(int value, int maximum, bool checking, const QString& message)
{
    QProgressBar* bar = progUpdates();
    if (checking) {
        lblSoftwareUpdateSmallStatus()->hide();
        bar->show();
        btnUpdateCheck()->setEnabled(false);
        lblSoftwareUpdateBigStatus()->setText(message);
        // A range of 0..0 is the bar's indeterminate form; it is set only on a
        // change, so repeated reports leave the animation alone.
        const bool indeterminate = value == 0 && maximum == 0;
        const bool isIndeterminate = bar->minimum() == 0 && bar->maximum() == 0;
        // Coming from 0..0, a report of 30 of 50 first sets 0..100, which ends the animation; a
        // second report of 0 of 0 in a row changes nothing.
        if (indeterminate != isIndeterminate) {
            bar->setRange(0, indeterminate ? 0 : 100);
        }
        if (!indeterminate) {
            // The maximum goes first, as the bar ignores a value outside its range. With 30 of 50
            // it then stands at 60 percent.
            bar->setMaximum(maximum);
            bar->setValue(value);
        }
        return;
    }
    lblSoftwareUpdateSmallStatus()->show();
    // Resets the range as well as the value, so the bar does not start the next check in the
    // indeterminate form.
    bar->setRange(0, 100);
    bar->setValue(0);
    bar->hide();
    // Undoes the lock set while checking; without a closing report the button would stay disabled.
    btnUpdateCheck()->setEnabled(true);
    lblSoftwareUpdateBigStatus()->setText(CorePreferences::GetPrefsStrValue(PreferenceKeys::SoftwareUpdateLastMsg));
    lblSoftwareUpdateSmallStatus()->setText(LastCheckText());
}

void SoftwareUpdatePane::chkSUCheckAtStartup_ValueChanged()
{
    // LoadSettings is filling the box, so there is no choice of the user to store.
    if (assigning_values) {
        return;
    }
    CorePreferences::SetPrefsValue(PreferenceKeys::CheckUpdatesAtStartup, chkSUCheckAtStartup()->Value());
}

void SoftwareUpdatePane::btnUpdateCheck_Pressed()
{
    // Not silent, so the user is told when the check cannot run. The button is not disabled here
    // but by the first progress report, so it stays usable if the check ends before that.
    ProgramServices::ShowCheckForUpdates(QString(), false);
}
