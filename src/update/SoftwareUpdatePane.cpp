#include "update/SoftwareUpdatePane.h"

#include "controls/PlainTextLabel.h"
#include "controls/PushButton.h"
#include "controls/SeparatorLine.h"
#include "controls/ValueCheckbox.h"
#include "core/CorePreferences.h"
#include "foundation/ExtensionDate.h"
#include "foundation/GlobalLocalization.h"
#include "foundation/ReadablePalette.h"
#include "platform/ProductIdentity.h"
#include "update/CoreBasicUIServices.h"
#include "update/CoreWhiteLabelWeb.h"

#include <QProgressBar>

namespace {

// Controls locked to the left and right edges stretch with the pane.
const char* const kStretchingUpdateControls[] = {"lblDescription", "Separator1", "lblSoftwareUpdateBigStatus",
                                                 "progUpdates", "lblSoftwareUpdateSmallStatus"};

template <class Control>
Control* PlaceUpdateControl(Control* control, const char* name, const QRect& frame)
{
    control->setObjectName(QLatin1String(name));
    control->setGeometry(frame);
    return control;
}

PlainTextLabel* NewUpdateLabel(QWidget* parent, const char* name, const QRect& frame, const QString& text)
{
    auto* label = PlaceUpdateControl(new PlainTextLabel(text, parent), name, frame);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    return label;
}

// The stored date of the last check that produced a result; "Never" when
// none is stored, also after a first check that failed.
QString LastCheckText()
{
    const QDateTime lastCheck = CorePreferences::GetPrefsDateValue(PreferenceKeys::SoftwareUpdateLastCheck);
    return GlobalLocalization::Localize(QStringLiteral("^0"), lastCheck.isValid()
                                                                  ? ExtensionDate::NiceDate(lastCheck, true, true)
                                                                  : QStringLiteral("Never"));
}

} // namespace

SoftwareUpdatePane::SoftwareUpdatePane(QWidget* parent)
    : PaneBase(parent)
{
    resize(kDesignWidth, kDesignHeight);
    setAutoFillBackground(false);
    CreateControls();
    CoreWhiteLabel::RegisterUpdateGUI(this);
}

SoftwareUpdatePane::~SoftwareUpdatePane()
{
    CoreWhiteLabel::UnregisterUpdateGUI(this);
}

void SoftwareUpdatePane::CreateControls()
{
    auto* description = NewUpdateLabel(this, "lblDescription", QRect(20, 14, 441, 34),
                                       QStringLiteral("Software Update checks for new and updated versions of ^0 by "
                                                      "requesting information from our website."));
    description->setWordWrap(true);

    auto* box = PlaceUpdateControl(new ValueCheckbox(QStringLiteral("Check for updates on launch"), this),
                                   "chkSUCheckAtStartup", QRect(20, 68, 441, 20));
    connect(box, &ValueCheckbox::ValueChanged, this, &SoftwareUpdatePane::chkSUCheckAtStartup_ValueChanged);

    auto* button = PlaceUpdateControl(new PushButton(QStringLiteral("Check Now"), this), "btnUpdateCheck",
                                      QRect(185, 104, 110, 20));
    button->setAutoDefault(false);
    connect(button, &PushButton::Pressed, this, &SoftwareUpdatePane::btnUpdateCheck_Pressed);

    PlaceUpdateControl(new SeparatorLine(this), "Separator1", QRect(20, 140, 441, 4));

    auto* caption = NewUpdateLabel(this, "lblBigInfo", QRect(20, 156, 74, 17), QStringLiteral("Last check:"));
    caption->setProperty("Index", 1);

    NewUpdateLabel(this, "lblSoftwareUpdateBigStatus", QRect(102, 156, 359, 17), QStringLiteral("Not checked."));

    auto* bar = PlaceUpdateControl(new QProgressBar(this), "progUpdates", QRect(103, 178, 358, 20));
    bar->setRange(0, 100);
    bar->setValue(0);
    bar->setTextVisible(false);
    bar->hide();

    auto* small = NewUpdateLabel(this, "lblSoftwareUpdateSmallStatus", QRect(102, 178, 359, 14),
                                 QStringLiteral("Never"));
    QFont font = small->font();
    font.setPointSizeF(font.pointSizeF() * 0.85);
    small->setFont(font);
    QPalette palette = small->palette();
    // Grey, as dark as it must be to read on the window in either look.
    const QColor ground = palette.color(QPalette::Window);
    palette.setColor(QPalette::WindowText, ReadablePalette::ReadableOn(QColor(0x6B, 0x6B, 0x6B), ground, ground));
    small->setPalette(palette);

    setTabOrder(box, button);
}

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

// Locks by hand: the stretching controls keep their right margin, and the
// button stays centred.
void SoftwareUpdatePane::ApplyLayout()
{
    for (const char* name : kStretchingUpdateControls) {
        if (auto* control = findChild<QWidget*>(QLatin1String(name), Qt::FindDirectChildrenOnly)) {
            control->resize(qMax(0, width() - 20 - control->x()), control->height());
        }
    }
    if (PushButton* button = btnUpdateCheck()) {
        button->move(static_cast<int>((width() - button->width()) / 2.0), button->y());
    }
}

void SoftwareUpdatePane::LoadSettings()
{
    const bool saved = assigning_values;
    assigning_values = true;
    lblDescription()->setText(GlobalLocalization::Localize(lblDescription()->text(), ProductIdentity::Name()));
    lblSoftwareUpdateBigStatus()->setText(CorePreferences::GetPrefsStrValue(PreferenceKeys::SoftwareUpdateLastMsg));
    lblSoftwareUpdateSmallStatus()->setText(LastCheckText());
    lblSoftwareUpdateSmallStatus()->show();
    chkSUCheckAtStartup()->SetValue(CorePreferences::GetPrefsBoolValue(PreferenceKeys::CheckUpdatesAtStartup));
    assigning_values = saved;
}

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
        if (indeterminate != isIndeterminate) {
            bar->setRange(0, indeterminate ? 0 : 100);
        }
        if (!indeterminate) {
            bar->setMaximum(maximum);
            bar->setValue(value);
        }
        return;
    }
    lblSoftwareUpdateSmallStatus()->show();
    bar->setRange(0, 100);
    bar->setValue(0);
    bar->hide();
    btnUpdateCheck()->setEnabled(true);
    lblSoftwareUpdateBigStatus()->setText(CorePreferences::GetPrefsStrValue(PreferenceKeys::SoftwareUpdateLastMsg));
    lblSoftwareUpdateSmallStatus()->setText(LastCheckText());
}

void SoftwareUpdatePane::chkSUCheckAtStartup_ValueChanged()
{
    if (assigning_values) {
        return;
    }
    CorePreferences::SetPrefsValue(PreferenceKeys::CheckUpdatesAtStartup, chkSUCheckAtStartup()->Value());
}

void SoftwareUpdatePane::btnUpdateCheck_Pressed()
{
    CoreBasicUI::ShowCheckForUpdates(QString(), false);
}
