#include "bugreporter/BugReporterPane.h"

#include "bugreporter/ContactPicker.h"
#include "controls/Canvas.h"
#include "controls/PagePanel.h"
#include "controls/ProgressWheel.h"
#include "controls/PushButton.h"
#include "controls/SeparatorLine.h"
#include "controls/ValueCheckbox.h"
#include "controls/text/TextAreaUndo.h"
#include "controls/text/TextFieldUndo.h"
#include "core/HttpClient.h"
#include "diagnostics/ThreadSystemReport.h"
#include "foundation/PlatformWords.h"
#include "update/LabelHeightFit.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include <algorithm>
#include <utility>

namespace {

template <class Control>
Control* FormControl(Control* control, const char* name)
{
    control->setObjectName(QLatin1String(name));
    return control;
}

void MakeBold(QWidget* control)
{
    QFont font = control->font();
    font.setBold(true);
    control->setFont(font);
}

TextFieldUndo* ReportField(QWidget* page, const char* name, const QString& placeholder)
{
    auto* field = FormControl(new TextFieldUndo(page), name);
    field->setPlaceholderText(placeholder);
    return field;
}

TextAreaUndo* ReportArea(QWidget* page, const char* name)
{
    auto* area = FormControl(new TextAreaUndo(page), name);
    area->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    area->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    area->setTabChangesFocus(true);
    return area;
}

} // namespace

BugReporterPane::lblBigInfo::lblBigInfo(int index, QWidget* parent)
    : PlainTextLabel(QString(), parent)
    , mIndex(index)
{
    setObjectName(QStringLiteral("lblBigInfo"));
    setAlignment(Qt::AlignRight | Qt::AlignVCenter);
}

BugReporterPane::BugReporterPane(QWidget* parent)
    : PaneBase(parent)
{
    resize(kFormWidth, kFormHeight);
    CreateControls();
}

BugReporterPane::~BugReporterPane()
{
    Closing();
}

void BugReporterPane::CreateControls()
{
    auto* panel = FormControl(new PagePanel(this), "panMain");
    auto* whole = new QVBoxLayout(this);
    whole->setContentsMargins(0, 0, 0, 0);
    whole->addWidget(panel);
    QWidget* pages[4];
    for (QWidget*& page : pages) {
        page = new QWidget(panel);
        panel->addWidget(page);
    }
    QWidget* form = pages[kFormPage];

    auto* icon = FormControl(new Canvas(form), "cvsAppIcon");
    icon->setFocusPolicy(Qt::NoFocus);
    icon->setFixedSize(64, 64);

    auto* headline = FormControl(new PlainTextLabel(QStringLiteral("Create a technical support ticket."), form),
                                 "lblBigBoldInfo");
    MakeBold(headline);
    headline->setWordWrap(true);
    headline->setAlignment(Qt::AlignLeft | Qt::AlignTop);

    auto* help =
        FormControl(new PlainTextLabel(QStringLiteral("Providing as much information as possible can help dramatically "
                                                      "reduce the time required to isolate and fix bugs."),
                                       form),
                    "lblShortHelp");
    QFont small = help->font();
    small.setPointSizeF(small.pointSizeF() * 0.85);
    help->setFont(small);
    help->setWordWrap(true);
    help->setAlignment(Qt::AlignLeft | Qt::AlignTop);

    auto* submit = FormControl(new PushButton(QStringLiteral("Send Report"), form), "btnSubmitReport");

    auto* busy = FormControl(new ProgressWheel(pages[kUploadingPage]), "arwBusy");
    busy->setFixedSize(32, 32);
    auto* uploading = FormControl(new PlainTextLabel(QStringLiteral("Uploading report…"), pages[kUploadingPage]),
                                  "lblUploadingReport");
    MakeBold(uploading);
    uploading->setAlignment(Qt::AlignCenter);

    auto* received = FormControl(new PlainTextLabel(QStringLiteral("Report received. Thank you!"),
                                                    pages[kReceivedPage]),
                                 "lblReportReceived");
    MakeBold(received);
    received->setAlignment(Qt::AlignCenter);
    auto* smile = FormControl(new Canvas(pages[kReceivedPage]), "cvsSmile");
    smile->setFocusPolicy(Qt::NoFocus);
    smile->setFixedSize(128, 128);

    auto* closeFirst = FormControl(new PushButton(QStringLiteral("Close"), form), "btnCloseQuitFirstPage");
    auto* closeLast = FormControl(new PushButton(QStringLiteral("Done"), pages[kReceivedPage]), "btnCloseQuitLastPage");
    auto* save = FormControl(new PushButton(QStringLiteral("Save Report…"), form), "btnSaveReport");
    save->hide();
    auto* viewReport = FormControl(new PushButton(QStringLiteral("View Report Online"), pages[kReceivedPage]),
                                   "btnViewReport");

    auto* nameCaption = new class lblBigInfo(0, form);
    nameCaption->setText(QStringLiteral("Name:"));
    auto* emailCaption = new class lblBigInfo(1, form);
    emailCaption->setText(QStringLiteral("E-Mail:"));

    auto* email = ReportField(form, "txtEMail", QStringLiteral("name@example.com"));
    auto* name = ReportField(form, "txtName", QStringLiteral("your full name"));
    auto* subjectTitle = FormControl(new PlainTextLabel(QStringLiteral("Subject:"), form), "lblSubjectTitle");
    auto* rule = FormControl(new SeparatorLine(form), "Separator1");
    auto* subject = ReportField(form, "txtNameOfFeature", QStringLiteral("a brief description of the problem"));
    auto* stepsTitle = FormControl(new PlainTextLabel(QStringLiteral("Message:"), form), "lblStepsTitle");
    auto* message = ReportArea(form, "txtReproducing");
    message->setAcceptRichText(false);
    // Two lines at the least: on a short screen the message gives up its
    // room before the buttons leave the window.
    message->setMinimumHeight(message->fontMetrics().lineSpacing() * 2 + 2 * message->frameWidth() + 8);
    auto* includeProfile = FormControl(new ValueCheckbox(QStringLiteral("Attach anonymous system information"), form),
                                       "chkIncludeProfile");
    auto* autoFill = FormControl(new PushButton(QStringLiteral("\u270E"), form), "btnAutoFill");
    autoFill->setAccessibleName(QStringLiteral("Fill in from your ") + PlatformWords::ContactCard());
    autoFill->setToolTip(QStringLiteral("Fill in your name and e-mail address from your ")
                         + PlatformWords::ContactCard());
    // A square-ish button for one glyph, as drawn at the default font.
    autoFill->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    autoFill->setFixedWidth(std::max(26, autoFill->fontMetrics().height() + 12));
    auto* viewCrashLog = FormControl(new PushButton(QStringLiteral("View Crash Log"), form), "btnViewCrashLog");
    viewCrashLog->hide();

    auto* crashLog = ReportArea(pages[kCrashLogPage], "txtCrashLog");
    crashLog->setAccessibleName(QStringLiteral("Crash log"));
    auto* goBack = FormControl(new PushButton(QStringLiteral("Go Back"), pages[kCrashLogPage]), "btnGoBack");
    auto* copy = FormControl(new PushButton(QStringLiteral("Copy to Clipboard"), pages[kCrashLogPage]),
                             "btnCopyToClip");

    // The widths the buttons were drawn with at the default font; a larger
    // font or scale makes them wider and taller through the layouts.
    // clang-format off
    const std::pair<PushButton*, int> widths[] = {
        {submit, 114}, {closeFirst, 80}, {closeLast, 80}, {save, 118}, {viewReport, 144},
        {viewCrashLog, 123}, {goBack, 80}, {copy, 137},
    };
    // clang-format on
    for (const auto& [button, width] : widths) {
        button->setMinimumWidth(width);
    }

    // The form: the icon at the left, beside it the headline and help, the
    // two fields with the fill-in button, the subject and the message that
    // takes what height there is, and the buttons along the bottom.
    auto* formRow = new QHBoxLayout(form);
    formRow->setContentsMargins(20, 14, 20, 20);
    formRow->setSpacing(12);
    formRow->addWidget(icon, 0, Qt::AlignTop);
    auto* column = new QVBoxLayout();
    column->setSpacing(8);
    formRow->addLayout(column, 1);
    column->addWidget(headline);
    column->addWidget(help);
    // The gap under the help gives way first where the screen is short (twice
    // the scale on a laptop screen), so the buttons stay in the window.
    column->addSpacerItem(new QSpacerItem(0, 30, QSizePolicy::Minimum, QSizePolicy::Preferred));
    auto* fields = new QGridLayout();
    fields->setHorizontalSpacing(12);
    fields->setVerticalSpacing(12);
    fields->addWidget(nameCaption, 0, 0);
    fields->addWidget(name, 0, 1);
    fields->addWidget(emailCaption, 1, 0);
    fields->addWidget(email, 1, 1);
    fields->addWidget(autoFill, 0, 2, 2, 1, Qt::AlignVCenter);
    fields->setColumnMinimumWidth(0, 53);
    fields->setColumnStretch(1, 1);
    column->addLayout(fields);
    column->addSpacing(4);
    column->addWidget(rule);
    column->addSpacing(4);
    column->addWidget(subjectTitle);
    column->addWidget(subject);
    column->addSpacing(4);
    column->addWidget(stepsTitle);
    column->addWidget(message, 1);
    column->addWidget(includeProfile);
    column->addSpacing(12);
    auto* formButtons = new QHBoxLayout();
    // The gap after the close button is the one that gives, 10 points at the
    // least as drawn; the others are 12. Set one by one: a layout's spacing
    // of 12 would come after the gap too, and the crash form's four buttons
    // would then be wider than the form.
    formButtons->setSpacing(0);
    formButtons->addWidget(closeFirst);
    formButtons->addSpacerItem(new QSpacerItem(10, 0, QSizePolicy::MinimumExpanding, QSizePolicy::Minimum));
    formButtons->addWidget(viewCrashLog);
    formButtons->addSpacing(12);
    formButtons->addWidget(save);
    formButtons->addSpacing(12);
    formButtons->addWidget(submit);
    column->addLayout(formButtons);

    // Uploading: the wheel over its line, a little above the middle.
    auto* uploadColumn = new QVBoxLayout(pages[kUploadingPage]);
    uploadColumn->setContentsMargins(20, 20, 20, 20);
    uploadColumn->addStretch(210);
    uploadColumn->addWidget(busy, 0, Qt::AlignHCenter);
    uploadColumn->addSpacing(12);
    uploadColumn->addWidget(uploading);
    uploadColumn->addStretch(262);

    // Received: the smile, the thanks, the report's page and Done, centred.
    auto* receivedColumn = new QVBoxLayout(pages[kReceivedPage]);
    receivedColumn->setContentsMargins(20, 20, 20, 20);
    receivedColumn->setSpacing(12);
    // At the places they were drawn at: the smile 114 from the top, the
    // buttons at 300 and 332, where a click on the page finds them.
    receivedColumn->addSpacing(94);
    receivedColumn->addWidget(smile, 0, Qt::AlignHCenter);
    receivedColumn->addWidget(received);
    receivedColumn->addSpacing(21);
    receivedColumn->addWidget(viewReport, 0, Qt::AlignHCenter);
    receivedColumn->addWidget(closeLast, 0, Qt::AlignHCenter);
    receivedColumn->addStretch(1);

    // The crash log fills its page over Copy and Go Back.
    auto* logColumn = new QVBoxLayout(pages[kCrashLogPage]);
    logColumn->setContentsMargins(20, 20, 20, 20);
    logColumn->setSpacing(12);
    logColumn->addWidget(crashLog, 1);
    auto* logButtons = new QHBoxLayout();
    logButtons->addWidget(copy);
    logButtons->addStretch(1);
    logButtons->addWidget(goBack);
    logColumn->addLayout(logButtons);

    // Each label as high as its text needs at the width it is given.
    for (QLabel* label : std::initializer_list<QLabel*>{headline, help, uploading, received, nameCaption, emailCaption,
                                                        subjectTitle, stepsTitle}) {
        LabelHeightFit::Follow(label);
    }
    // The pages behind the form are laid out at the form's size as well, so
    // their controls have their places before they first show.
    for (QWidget* page : {pages[kUploadingPage], pages[kReceivedPage], pages[kCrashLogPage]}) {
        page->resize(kFormWidth, kFormHeight);
        page->layout()->activate();
    }
    for (QLabel* label : {uploading, received}) {
        LabelHeightFit::Fit(label);
    }

    for (PushButton* button : {submit, closeFirst, closeLast, save, viewReport, autoFill, viewCrashLog, goBack, copy}) {
        button->setAutoDefault(false);
        button->setDefault(false);
    }

    // A reader names each field by its caption.
    nameCaption->setBuddy(name);
    emailCaption->setBuddy(email);
    subjectTitle->setBuddy(subject);
    stepsTitle->setBuddy(message);

    setTabOrder(name, email);
    setTabOrder(email, autoFill);
    setTabOrder(autoFill, subject);
    setTabOrder(subject, message);
    setTabOrder(message, includeProfile);
    setTabOrder(includeProfile, closeFirst);
    setTabOrder(closeFirst, save);
    setTabOrder(save, submit);
    setTabOrder(submit, viewCrashLog);

    mSocket = new HttpClient(this);
    mSocket->setObjectName(QStringLiteral("sktReport"));

    connect(submit, &PushButton::Pressed, this, &BugReporterPane::btnSubmitReport_Pressed);
    connect(closeFirst, &PushButton::Pressed, this, &BugReporterPane::btnCloseQuitFirstPage_Pressed);
    connect(closeLast, &PushButton::Pressed, this, &BugReporterPane::btnCloseQuitLastPage_Pressed);
    connect(save, &PushButton::Pressed, this, &BugReporterPane::btnSaveReport_Pressed);
    connect(viewReport, &PushButton::Pressed, this, &BugReporterPane::btnViewReport_Pressed);
    connect(autoFill, &PushButton::Pressed, this, &BugReporterPane::btnAutoFill_Pressed);
    connect(viewCrashLog, &PushButton::Pressed, this, &BugReporterPane::btnViewCrashLog_Pressed);
    connect(goBack, &PushButton::Pressed, this, &BugReporterPane::btnGoBack_Pressed);
    connect(copy, &PushButton::Pressed, this, &BugReporterPane::btnCopyToClip_Pressed);
    connect(mSocket, &HttpClient::contentReceived, this, &BugReporterPane::sktReport_ContentReceived);
    connect(mSocket, &HttpClient::errorOccurred, this,
            [this](const HttpClient::ErrorInfo& error) { sktReport_Error(error.Message); });

    panel->setCurrentIndex(kFormPage);
    // The canvases and the auto-fill button get their first state as they
    // are made, the moment their handlers would first run.
    cvsAppIcon_Opening();
    cvsSmile_Opening();
    btnAutoFill_Opening();
}

// ---- Controls, looked up by name ----------------------------------------------------------

PagePanel* BugReporterPane::panMain() const
{
    return findChild<PagePanel*>(QStringLiteral("panMain"));
}

Canvas* BugReporterPane::cvsAppIcon() const
{
    return findChild<Canvas*>(QStringLiteral("cvsAppIcon"));
}

PlainTextLabel* BugReporterPane::lblBigBoldInfo() const
{
    return findChild<PlainTextLabel*>(QStringLiteral("lblBigBoldInfo"));
}

PlainTextLabel* BugReporterPane::lblShortHelp() const
{
    return findChild<PlainTextLabel*>(QStringLiteral("lblShortHelp"));
}

class BugReporterPane::lblBigInfo* BugReporterPane::lblBigInfo(int index) const
{
    // The member class carries no meta-object of its own: look it up as a label.
    for (auto* label : findChildren<PlainTextLabel*>(QStringLiteral("lblBigInfo"))) {
        auto* member = dynamic_cast<class lblBigInfo*>(label);
        if (member && member->Index() == index) {
            return member;
        }
    }
    return nullptr;
}

TextFieldUndo* BugReporterPane::txtName() const
{
    return findChild<TextFieldUndo*>(QStringLiteral("txtName"));
}

TextFieldUndo* BugReporterPane::txtEMail() const
{
    return findChild<TextFieldUndo*>(QStringLiteral("txtEMail"));
}

SeparatorLine* BugReporterPane::Separator1() const
{
    return findChild<SeparatorLine*>(QStringLiteral("Separator1"));
}

PlainTextLabel* BugReporterPane::lblSubjectTitle() const
{
    return findChild<PlainTextLabel*>(QStringLiteral("lblSubjectTitle"));
}

TextFieldUndo* BugReporterPane::txtNameOfFeature() const
{
    return findChild<TextFieldUndo*>(QStringLiteral("txtNameOfFeature"));
}

PlainTextLabel* BugReporterPane::lblStepsTitle() const
{
    return findChild<PlainTextLabel*>(QStringLiteral("lblStepsTitle"));
}

TextAreaUndo* BugReporterPane::txtReproducing() const
{
    return findChild<TextAreaUndo*>(QStringLiteral("txtReproducing"));
}

ValueCheckbox* BugReporterPane::chkIncludeProfile() const
{
    return findChild<ValueCheckbox*>(QStringLiteral("chkIncludeProfile"));
}

PushButton* BugReporterPane::btnCloseQuitFirstPage() const
{
    return findChild<PushButton*>(QStringLiteral("btnCloseQuitFirstPage"));
}

PushButton* BugReporterPane::btnSaveReport() const
{
    return findChild<PushButton*>(QStringLiteral("btnSaveReport"));
}

PushButton* BugReporterPane::btnSubmitReport() const
{
    return findChild<PushButton*>(QStringLiteral("btnSubmitReport"));
}

PushButton* BugReporterPane::btnAutoFill() const
{
    return findChild<PushButton*>(QStringLiteral("btnAutoFill"));
}

PushButton* BugReporterPane::btnViewCrashLog() const
{
    return findChild<PushButton*>(QStringLiteral("btnViewCrashLog"));
}

ProgressWheel* BugReporterPane::arwBusy() const
{
    return findChild<ProgressWheel*>(QStringLiteral("arwBusy"));
}

PlainTextLabel* BugReporterPane::lblUploadingReport() const
{
    return findChild<PlainTextLabel*>(QStringLiteral("lblUploadingReport"));
}

Canvas* BugReporterPane::cvsSmile() const
{
    return findChild<Canvas*>(QStringLiteral("cvsSmile"));
}

PlainTextLabel* BugReporterPane::lblReportReceived() const
{
    return findChild<PlainTextLabel*>(QStringLiteral("lblReportReceived"));
}

PushButton* BugReporterPane::btnViewReport() const
{
    return findChild<PushButton*>(QStringLiteral("btnViewReport"));
}

PushButton* BugReporterPane::btnCloseQuitLastPage() const
{
    return findChild<PushButton*>(QStringLiteral("btnCloseQuitLastPage"));
}

TextAreaUndo* BugReporterPane::txtCrashLog() const
{
    return findChild<TextAreaUndo*>(QStringLiteral("txtCrashLog"));
}

PushButton* BugReporterPane::btnGoBack() const
{
    return findChild<PushButton*>(QStringLiteral("btnGoBack"));
}

PushButton* BugReporterPane::btnCopyToClip() const
{
    return findChild<PushButton*>(QStringLiteral("btnCopyToClip"));
}
