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

#include <QTimer>

namespace {

using Lock = EdgeLockLayout::Lock;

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
    mLocks.Add(panel, QRect(0, 0, kFormWidth, kFormHeight), Lock::kAll);
    QWidget* pages[4];
    for (QWidget*& page : pages) {
        page = new QWidget(panel);
        panel->addWidget(page);
    }
    QWidget* form = pages[kFormPage];

    auto* icon = FormControl(new Canvas(form), "cvsAppIcon");
    icon->setFocusPolicy(Qt::NoFocus);
    mLocks.Add(icon, QRect(20, 14, 64, 64), Lock::kLeft | Lock::kTop);

    auto* headline = FormControl(new PlainTextLabel(QStringLiteral("Create a technical support ticket."), form),
                                 "lblBigBoldInfo");
    MakeBold(headline);
    headline->setWordWrap(true);
    headline->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    mLocks.Add(headline, QRect(96, 14, 484, 17), Lock::kLeft | Lock::kTop | Lock::kRight);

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
    mLocks.Add(help, QRect(96, 39, 484, 28), Lock::kLeft | Lock::kTop | Lock::kRight);

    auto* submit = FormControl(new PushButton(QStringLiteral("Send Report"), form), "btnSubmitReport");
    mLocks.Add(submit, QRect(466, 505, 114, 20), Lock::kRight | Lock::kBottom);

    auto* busy = FormControl(new ProgressWheel(pages[kUploadingPage]), "arwBusy");
    busy->setMaximumSize(32, 32);
    mLocks.Add(busy, QRect(284, 210, 32, 32), Lock::kLeft | Lock::kTop);
    auto* uploading = FormControl(new PlainTextLabel(QStringLiteral("Uploading report…"), pages[kUploadingPage]),
                                  "lblUploadingReport");
    MakeBold(uploading);
    uploading->setAlignment(Qt::AlignCenter);
    mLocks.Add(uploading, QRect(20, 254, 560, 34), Lock::kLeft | Lock::kTop | Lock::kRight);

    auto* received = FormControl(new PlainTextLabel(QStringLiteral("Report received. Thank you!"),
                                                    pages[kReceivedPage]),
                                 "lblReportReceived");
    MakeBold(received);
    received->setAlignment(Qt::AlignCenter);
    mLocks.Add(received, QRect(20, 254, 560, 34), Lock::kLeft | Lock::kTop);
    auto* smile = FormControl(new Canvas(pages[kReceivedPage]), "cvsSmile");
    smile->setFocusPolicy(Qt::NoFocus);
    mLocks.Add(smile, QRect(236, 114, 128, 128), Lock::kLeft | Lock::kTop);

    auto* closeFirst = FormControl(new PushButton(QStringLiteral("Close"), form), "btnCloseQuitFirstPage");
    mLocks.Add(closeFirst, QRect(96, 505, 80, 20), Lock::kLeft | Lock::kBottom);
    auto* closeLast = FormControl(new PushButton(QStringLiteral("Done"), pages[kReceivedPage]), "btnCloseQuitLastPage");
    mLocks.Add(closeLast, QRect(260, 332, 80, 20), Lock::kLeft | Lock::kTop);
    auto* save = FormControl(new PushButton(QStringLiteral("Save Report…"), form), "btnSaveReport");
    save->hide();
    mLocks.Add(save, QRect(336, 505, 118, 20), Lock::kRight | Lock::kBottom);
    auto* viewReport = FormControl(new PushButton(QStringLiteral("View Report Online"), pages[kReceivedPage]),
                                   "btnViewReport");
    mLocks.Add(viewReport, QRect(228, 300, 144, 20), Lock::kLeft | Lock::kTop);

    auto* nameCaption = new class lblBigInfo(0, form);
    nameCaption->setText(QStringLiteral("Name:"));
    mLocks.Add(nameCaption, QRect(96, 99, 53, 17), Lock::kLeft | Lock::kTop);
    auto* emailCaption = new class lblBigInfo(1, form);
    emailCaption->setText(QStringLiteral("E-Mail:"));
    mLocks.Add(emailCaption, QRect(96, 133, 53, 17), Lock::kLeft | Lock::kTop);

    auto* email = ReportField(form, "txtEMail", QStringLiteral("name@example.com"));
    mLocks.Add(email, QRect(161, 130, 381, 22), Lock::kLeft | Lock::kTop | Lock::kRight);
    auto* name = ReportField(form, "txtName", QStringLiteral("your full name"));
    mLocks.Add(name, QRect(161, 96, 381, 22), Lock::kLeft | Lock::kTop | Lock::kRight);
    auto* subjectTitle = FormControl(new PlainTextLabel(QStringLiteral("Subject:"), form), "lblSubjectTitle");
    mLocks.Add(subjectTitle, QRect(96, 178, 484, 17), Lock::kLeft | Lock::kTop | Lock::kRight);
    auto* rule = FormControl(new SeparatorLine(form), "Separator1");
    mLocks.Add(rule, QRect(96, 164, 484, 2), Lock::kLeft | Lock::kTop | Lock::kRight);
    auto* subject = ReportField(form, "txtNameOfFeature", QStringLiteral("a brief description of the problem"));
    mLocks.Add(subject, QRect(96, 203, 484, 22), Lock::kLeft | Lock::kTop | Lock::kRight);
    auto* stepsTitle = FormControl(new PlainTextLabel(QStringLiteral("Message:"), form), "lblStepsTitle");
    mLocks.Add(stepsTitle, QRect(96, 237, 484, 17), Lock::kLeft | Lock::kTop | Lock::kRight);
    auto* message = ReportArea(form, "txtReproducing");
    message->setAcceptRichText(false);
    mLocks.Add(message, QRect(96, 262, 484, 193), Lock::kAll);
    auto* includeProfile = FormControl(new ValueCheckbox(QStringLiteral("Attach anonymous system information"), form),
                                       "chkIncludeProfile");
    mLocks.Add(includeProfile, QRect(96, 467, 484, 18), Lock::kLeft | Lock::kRight | Lock::kBottom);
    auto* autoFill = FormControl(new PushButton(QStringLiteral("\u270E"), form), "btnAutoFill");
    autoFill->setAccessibleName(QStringLiteral("Fill in from contact card"));
    autoFill->setToolTip(QStringLiteral("Fill in your name and e-mail address from your contact card"));
    mLocks.Add(autoFill, QRect(554, 109, 26, 22), Lock::kTop | Lock::kRight);
    auto* viewCrashLog = FormControl(new PushButton(QStringLiteral("View Crash Log"), form), "btnViewCrashLog");
    viewCrashLog->hide();
    mLocks.Add(viewCrashLog, QRect(201, 505, 123, 20), Lock::kRight | Lock::kBottom);

    auto* crashLog = ReportArea(pages[kCrashLogPage], "txtCrashLog");
    crashLog->setAccessibleName(QStringLiteral("Crash log"));
    mLocks.Add(crashLog, QRect(20, 20, 560, 478), Lock::kAll);
    auto* goBack = FormControl(new PushButton(QStringLiteral("Go Back"), pages[kCrashLogPage]), "btnGoBack");
    mLocks.Add(goBack, QRect(500, 510, 80, 20), Lock::kRight | Lock::kBottom);
    auto* copy = FormControl(new PushButton(QStringLiteral("Copy to Clipboard"), pages[kCrashLogPage]),
                             "btnCopyToClip");
    mLocks.Add(copy, QRect(20, 510, 137, 20), Lock::kLeft | Lock::kBottom);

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
    mThreadTimer = new QTimer(this);
    mThreadTimer->setObjectName(QStringLiteral("tmrThreadCheckFinished"));
    mThreadTimer->setInterval(kThreadPollMs);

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
    connect(mThreadTimer, &QTimer::timeout, this, &BugReporterPane::tmrThreadCheckFinished_Action);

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
