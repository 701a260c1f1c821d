/*
 * Builds the bug-report form in code and gives the class its way back to the controls. The
 * constructor sizes the widget and runs CreateControls, which makes the pages, names the controls,
 * registers their design frames and locks with mLocks, and then sets buddies, tab order, socket,
 * timer and connections. Hardly any control pointer is kept: the accessors search the child tree
 * by object name, so the name given at creation and the one searched for must match exactly. A
 * lookup made before its control exists gives null.
 */
#include "bugreporter/ccBugReporter.h"

#include "bugreporter/CNContactPickerBVK.h"
#include "bugreporter/ThreadSystemReport.h"
#include "controls/ApplicationButtonBVK.h"
#include "controls/ApplicationPagePanelBVK.h"
#include "controls/ApplicationProgressWheelBVK.h"
#include "controls/ApplicationSeparatorBVK.h"
#include "controls/CanvasBVK.h"
#include "controls/CheckboxBVK.h"
#include "controls/text/TextAreaUndo.h"
#include "controls/text/TextFieldUndo.h"
#include "core/HTTPSocketBVK.h"

#include <QTimer>

namespace {

using Lock = EdgeLockLayout::Lock;

// Names the control so that its accessor can find it, and returns it with its own type, so that
// creating and naming fit in one expression. The name goes through QLatin1String and so has to be
// Latin-1.
template <class Control>
Control* FormControl(Control* control, const char* name)
{
    control->setObjectName(QLatin1String(name));
    return control;
}

// Changes a copy of the control's own font, so that family and size stay as they are.
void MakeBoldBVK(QWidget* control)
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
    // Otherwise Tab would put a tab character into the text, and the tab order set in
    // CreateControls would stop at the message.
    area->setTabChangesFocus(true);
    return area;
}

} // namespace

// Both captions get the same object name, because lblBigInfo(int) gathers them by name first and
// compares the index after that. The text ends at the right edge, just before the fields: 96 + 53
// = 149, and the fields start at 161.
ccBugReporter::lblBigInfo::lblBigInfo(int index, QWidget* parent)
    : ApplicationLabelBVK(QString(), parent)
    , mIndex(index)
{
    setObjectName(QStringLiteral("lblBigInfo"));
    setAlignment(Qt::AlignRight | Qt::AlignVCenter);
}

ccBugReporter::ccBugReporter(QWidget* parent)
    : ContainerBVK(parent)
{
    // Matches the design size that mLocks was built with, so the frames given in CreateControls
    // fit as they stand.
    resize(kFormWidth, kFormHeight);
    CreateControls();
}

// The host window may have run Closing already; the thread and picker pointers it cleared are then
// skipped. Here it runs while the members and the child controls still exist.
ccBugReporter::~ccBugReporter()
{
    Closing();
}

// The order counts: pages come before the controls on them, controls before the buddies, tab order
// and connections that use them, and the Opening handlers last, as they look controls up by name.
// The controls are parented to the form, the panel or a page, so Qt deletes them along with the
// form. Frames are positions within the parent at the design size of 600 by 550.
void ccBugReporter::CreateControls()
{
    auto* panel = FormControl(new ApplicationPagePanelBVK(this), "panMain");
    // Locked on all sides, the panel keeps the size of the form, so the controls on its pages can
    // use the same width and height differences as the panel itself.
    mLocks.Add(panel, QRect(0, 0, kFormWidth, kFormHeight), Lock::kAll);
    QWidget* pages[4];
    // The pages are added in the order of the Page enum, so that pages[kFormPage] and
    // setCurrentIndex(kFormPage) mean the same page. A new page needs its place in both the enum
    // and this array.
    for (QWidget*& page : pages) {
        page = new QWidget(panel);
        panel->addWidget(page);
    }
    QWidget* form = pages[kFormPage];

    auto* icon = FormControl(new CanvasBVK(form), "cvsAppIcon");
    icon->setFocusPolicy(Qt::NoFocus);
    mLocks.Add(icon, QRect(20, 14, 64, 64), Lock::kLeft | Lock::kTop);

    auto* headline = FormControl(new ApplicationLabelBVK(QStringLiteral("Create a technical support ticket."), form),
                                 "lblBigBoldInfo");
    MakeBoldBVK(headline);
    headline->setWordWrap(true);
    headline->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    mLocks.Add(headline, QRect(96, 14, 484, 17), Lock::kLeft | Lock::kTop | Lock::kRight);

    auto* help = FormControl(
        new ApplicationLabelBVK(QStringLiteral("Providing as much information as possible can help dramatically "
                                               "reduce the time required to isolate and fix bugs."),
                                form),
        "lblShortHelp");
    QFont small = help->font();
    // Scales the label's own size instead of fixing one, so the help text follows the platform's
    // font: 10 points become 8.5.
    small.setPointSizeF(small.pointSizeF() * 0.85);
    help->setFont(small);
    help->setWordWrap(true);
    help->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    mLocks.Add(help, QRect(96, 39, 484, 28), Lock::kLeft | Lock::kTop | Lock::kRight);

    auto* submit = FormControl(new ApplicationButtonBVK(QStringLiteral("Send Report"), form), "btnSubmitReport");
    // At 700 by 600 the button moves from (466, 505) to (566, 555) and so stays 20 from the right
    // edge and 25 from the bottom.
    mLocks.Add(submit, QRect(466, 505, 114, 20), Lock::kRight | Lock::kBottom);

    auto* busy = FormControl(new ApplicationProgressWheelBVK(pages[kUploadingPage]), "arwBusy");
    busy->setMaximumSize(32, 32);
    // For the wheel and the received page's controls the locks settle only size and top. Their
    // left is the centred one for a width of 600, here (600 - 32) / 2 = 284, and
    // RepositionControls works it out anew for other widths.
    mLocks.Add(busy, QRect(284, 210, 32, 32), Lock::kLeft | Lock::kTop);
    auto* uploading = FormControl(new ApplicationLabelBVK(QStringLiteral("Uploading report…"), pages[kUploadingPage]),
                                  "lblUploadingReport");
    MakeBoldBVK(uploading);
    uploading->setAlignment(Qt::AlignCenter);
    // This label stretches with the form and centres its text, so it needs no place in
    // RepositionControls. The received label keeps its width of 560 and does need one.
    mLocks.Add(uploading, QRect(20, 254, 560, 34), Lock::kLeft | Lock::kTop | Lock::kRight);

    auto* received = FormControl(new ApplicationLabelBVK(QStringLiteral("Report received. Thank you!"),
                                                         pages[kReceivedPage]),
                                 "lblReportReceived");
    MakeBoldBVK(received);
    received->setAlignment(Qt::AlignCenter);
    mLocks.Add(received, QRect(20, 254, 560, 34), Lock::kLeft | Lock::kTop);
    auto* smile = FormControl(new CanvasBVK(pages[kReceivedPage]), "cvsSmile");
    smile->setFocusPolicy(Qt::NoFocus);
    mLocks.Add(smile, QRect(236, 114, 128, 128), Lock::kLeft | Lock::kTop);

    auto* closeFirst = FormControl(new ApplicationButtonBVK(QStringLiteral("Close"), form), "btnCloseQuitFirstPage");
    mLocks.Add(closeFirst, QRect(96, 505, 80, 20), Lock::kLeft | Lock::kBottom);
    auto* closeLast = FormControl(new ApplicationButtonBVK(QStringLiteral("Done"), pages[kReceivedPage]),
                                  "btnCloseQuitLastPage");
    mLocks.Add(closeLast, QRect(260, 332, 80, 20), Lock::kLeft | Lock::kTop);
    auto* save = FormControl(new ApplicationButtonBVK(QStringLiteral("Save Report…"), form), "btnSaveReport");
    // Hidden until ConfigureControls shows it, which it does for kLastRun and kCrashNow.
    save->hide();
    mLocks.Add(save, QRect(336, 505, 118, 20), Lock::kRight | Lock::kBottom);
    auto* viewReport = FormControl(new ApplicationButtonBVK(QStringLiteral("View Report Online"), pages[kReceivedPage]),
                                   "btnViewReport");
    mLocks.Add(viewReport, QRect(228, 300, 144, 20), Lock::kLeft | Lock::kTop);

    // The word class is required: the member function lblBigInfo hides the nested class of the
    // same name.
    auto* nameCaption = new class lblBigInfo(0, form);
    nameCaption->setText(QStringLiteral("Name:"));
    mLocks.Add(nameCaption, QRect(96, 99, 53, 17), Lock::kLeft | Lock::kTop);
    auto* emailCaption = new class lblBigInfo(1, form);
    emailCaption->setText(QStringLiteral("E-Mail:"));
    mLocks.Add(emailCaption, QRect(96, 133, 53, 17), Lock::kLeft | Lock::kTop);

    // Made before the name field although it sits below it; the explicit tab order further down
    // puts the name first.
    auto* email = ReportField(form, "txtEMail", QStringLiteral("name@example.com"));
    mLocks.Add(email, QRect(161, 130, 381, 22), Lock::kLeft | Lock::kTop | Lock::kRight);
    auto* name = ReportField(form, "txtName", QStringLiteral("your full name"));
    mLocks.Add(name, QRect(161, 96, 381, 22), Lock::kLeft | Lock::kTop | Lock::kRight);
    auto* subjectTitle = FormControl(new ApplicationLabelBVK(QStringLiteral("Subject:"), form), "lblSubjectTitle");
    mLocks.Add(subjectTitle, QRect(96, 178, 484, 17), Lock::kLeft | Lock::kTop | Lock::kRight);
    auto* rule = FormControl(new ApplicationSeparatorBVK(form), "Separator1");
    mLocks.Add(rule, QRect(96, 164, 484, 2), Lock::kLeft | Lock::kTop | Lock::kRight);
    auto* subject = ReportField(form, "txtNameOfFeature", QStringLiteral("a brief description of the problem"));
    mLocks.Add(subject, QRect(96, 203, 484, 22), Lock::kLeft | Lock::kTop | Lock::kRight);
    auto* stepsTitle = FormControl(new ApplicationLabelBVK(QStringLiteral("Message:"), form), "lblStepsTitle");
    mLocks.Add(stepsTitle, QRect(96, 237, 484, 17), Lock::kLeft | Lock::kTop | Lock::kRight);
    auto* message = ReportArea(form, "txtReproducing");
    // Pasted text loses its formatting, so the message stays plain text.
    message->setAcceptRichText(false);
    // The only control on the form page that grows in height. At a form height of 650 it is 293
    // high instead of 193, while the check box below it moves from 467 to 567, which keeps the gap
    // of 12 between them.
    mLocks.Add(message, QRect(96, 262, 484, 193), Lock::kAll);
    auto* includeProfile = FormControl(new CheckboxBVK(QStringLiteral("Attach anonymous system information"), form),
                                       "chkIncludeProfile");
    mLocks.Add(includeProfile, QRect(96, 467, 484, 18), Lock::kLeft | Lock::kRight | Lock::kBottom);
    auto* autoFill = FormControl(new ApplicationButtonBVK(QStringLiteral("\u270E"), form), "btnAutoFill");
    // The caption is a lone pencil symbol, which tells a screen reader nothing about what the
    // button does.
    autoFill->setAccessibleName(QStringLiteral("Fill in from contact card"));
    autoFill->setToolTip(QStringLiteral("Fill in your name and e-mail address from your contact card"));
    // Follows the right edge as the two fields beside it stretch. They end at 161 + 381 = 542 and
    // the button starts at 554, so the gap stays 12.
    mLocks.Add(autoFill, QRect(554, 109, 26, 22), Lock::kTop | Lock::kRight);
    auto* viewCrashLog = FormControl(new ApplicationButtonBVK(QStringLiteral("View Crash Log"), form),
                                     "btnViewCrashLog");
    // Shown by ConfigureControls for kCrashNow alone, the mode that also fills txtCrashLog.
    viewCrashLog->hide();
    // This button, Save Report and Send Report are all locked right, so they move together and
    // keep their gaps of 12: 324 to 336 and 454 to 466.
    mLocks.Add(viewCrashLog, QRect(201, 505, 123, 20), Lock::kRight | Lock::kBottom);

    auto* crashLog = ReportArea(pages[kCrashLogPage], "txtCrashLog");
    crashLog->setAccessibleName(QStringLiteral("Crash log"));
    mLocks.Add(crashLog, QRect(20, 20, 560, 478), Lock::kAll);
    auto* goBack = FormControl(new ApplicationButtonBVK(QStringLiteral("Go Back"), pages[kCrashLogPage]), "btnGoBack");
    mLocks.Add(goBack, QRect(500, 510, 80, 20), Lock::kRight | Lock::kBottom);
    auto* copy = FormControl(new ApplicationButtonBVK(QStringLiteral("Copy to Clipboard"), pages[kCrashLogPage]),
                             "btnCopyToClip");
    mLocks.Add(copy, QRect(20, 510, 137, 20), Lock::kLeft | Lock::kBottom);

    // In a dialog, Qt makes push buttons auto-default, and Return in a text field can then press
    // one of them. A button added to the form has to join this list to be exempt as well.
    for (ApplicationButtonBVK* button :
         {submit, closeFirst, closeLast, save, viewReport, autoFill, viewCrashLog, goBack, copy}) {
        button->setAutoDefault(false);
        button->setDefault(false);
    }

    // A reader names each field by its caption.
    nameCaption->setBuddy(name);
    emailCaption->setBuddy(email);
    subjectTitle->setBuddy(subject);
    stepsTitle->setBuddy(message);

    // Each call links just two controls, so the calls form a chain in which each starts where the
    // one before ended; a control put in between needs both of its links. Without the chain, Tab
    // would follow the order of creation and reach Send Report before the fields. Hidden buttons
    // are passed over by Tab and may stay in the chain.
    setTabOrder(name, email);
    setTabOrder(email, autoFill);
    setTabOrder(autoFill, subject);
    setTabOrder(subject, message);
    setTabOrder(message, includeProfile);
    setTabOrder(includeProfile, closeFirst);
    setTabOrder(closeFirst, save);
    setTabOrder(save, submit);
    setTabOrder(submit, viewCrashLog);

    mSocket = new HTTPSocketBVK(this);
    mSocket->setObjectName(QStringLiteral("sktReport"));
    mThreadTimer = new QTimer(this);
    mThreadTimer->setObjectName(QStringLiteral("tmrThreadCheckFinished"));
    // The timer is not started here. Once started it repeats at this interval until it is stopped,
    // as it is not single-shot.
    mThreadTimer->setInterval(kThreadPollMs);

    connect(submit, &ApplicationButtonBVK::Pressed, this, &ccBugReporter::btnSubmitReport_Pressed);
    connect(closeFirst, &ApplicationButtonBVK::Pressed, this, &ccBugReporter::btnCloseQuitFirstPage_Pressed);
    connect(closeLast, &ApplicationButtonBVK::Pressed, this, &ccBugReporter::btnCloseQuitLastPage_Pressed);
    connect(save, &ApplicationButtonBVK::Pressed, this, &ccBugReporter::btnSaveReport_Pressed);
    connect(viewReport, &ApplicationButtonBVK::Pressed, this, &ccBugReporter::btnViewReport_Pressed);
    connect(autoFill, &ApplicationButtonBVK::Pressed, this, &ccBugReporter::btnAutoFill_Pressed);
    connect(viewCrashLog, &ApplicationButtonBVK::Pressed, this, &ccBugReporter::btnViewCrashLog_Pressed);
    connect(goBack, &ApplicationButtonBVK::Pressed, this, &ccBugReporter::btnGoBack_Pressed);
    connect(copy, &ApplicationButtonBVK::Pressed, this, &ccBugReporter::btnCopyToClip_Pressed);
    connect(mSocket, &HTTPSocketBVK::contentReceived, this, &ccBugReporter::sktReport_ContentReceived);
    // The handler takes just the message, so a lambda picks it out of the error record. With this
    // as the context object, the connection ends when the form is destroyed.
    connect(mSocket, &HTTPSocketBVK::errorOccurred, this,
            [this](const HTTPSocketBVK::ErrorInfo& error) { sktReport_Error(error.Message); });
    connect(mThreadTimer, &QTimer::timeout, this, &ccBugReporter::tmrThreadCheckFinished_Action);

    // The form page comes first in each mode: ConfigureControls changes texts, pictures and
    // visibility, but not the page.
    panel->setCurrentIndex(kFormPage);
    // The canvases and the auto-fill button get their first state as they
    // are made, the moment their handlers would first run.
    cvsAppIcon_Opening();
    cvsSmile_Opening();
    btnAutoFill_Opening();
}

// ---- Controls, looked up by name ----------------------------------------------------------

ApplicationPagePanelBVK* ccBugReporter::panMain() const
{
    // findChild searches the whole tree below the form, so it also reaches controls on the pages.
    // It goes by type and object name and gives null when nothing matches; a second control of the
    // same type and name would make the result ambiguous. Apart from lblBigInfo, the accessors
    // below work the same way, and each call searches again.
    return findChild<ApplicationPagePanelBVK*>(QStringLiteral("panMain"));
}

CanvasBVK* ccBugReporter::cvsAppIcon() const
{
    return findChild<CanvasBVK*>(QStringLiteral("cvsAppIcon"));
}

ApplicationLabelBVK* ccBugReporter::lblBigBoldInfo() const
{
    return findChild<ApplicationLabelBVK*>(QStringLiteral("lblBigBoldInfo"));
}

ApplicationLabelBVK* ccBugReporter::lblShortHelp() const
{
    return findChild<ApplicationLabelBVK*>(QStringLiteral("lblShortHelp"));
}

// Index 0 gives the name caption and 1 the e-mail caption, as numbered in CreateControls; another
// index gives null.
class ccBugReporter::lblBigInfo* ccBugReporter::lblBigInfo(int index) const
{
    // The member class carries no meta-object of its own: look it up as a label.
    for (auto* label : findChildren<ApplicationLabelBVK*>(QStringLiteral("lblBigInfo"))) {
        // dynamic_cast goes by the C++ type and so can tell a caption from a plain label, which a
        // lookup by meta-object cannot.
        auto* member = dynamic_cast<class lblBigInfo*>(label);
        if (member && member->Index() == index) {
            return member;
        }
    }
    return nullptr;
}

TextFieldUndo* ccBugReporter::txtName() const
{
    return findChild<TextFieldUndo*>(QStringLiteral("txtName"));
}

TextFieldUndo* ccBugReporter::txtEMail() const
{
    return findChild<TextFieldUndo*>(QStringLiteral("txtEMail"));
}

ApplicationSeparatorBVK* ccBugReporter::Separator1() const
{
    return findChild<ApplicationSeparatorBVK*>(QStringLiteral("Separator1"));
}

ApplicationLabelBVK* ccBugReporter::lblSubjectTitle() const
{
    return findChild<ApplicationLabelBVK*>(QStringLiteral("lblSubjectTitle"));
}

TextFieldUndo* ccBugReporter::txtNameOfFeature() const
{
    return findChild<TextFieldUndo*>(QStringLiteral("txtNameOfFeature"));
}

ApplicationLabelBVK* ccBugReporter::lblStepsTitle() const
{
    return findChild<ApplicationLabelBVK*>(QStringLiteral("lblStepsTitle"));
}

TextAreaUndo* ccBugReporter::txtReproducing() const
{
    return findChild<TextAreaUndo*>(QStringLiteral("txtReproducing"));
}

CheckboxBVK* ccBugReporter::chkIncludeProfile() const
{
    return findChild<CheckboxBVK*>(QStringLiteral("chkIncludeProfile"));
}

ApplicationButtonBVK* ccBugReporter::btnCloseQuitFirstPage() const
{
    return findChild<ApplicationButtonBVK*>(QStringLiteral("btnCloseQuitFirstPage"));
}

ApplicationButtonBVK* ccBugReporter::btnSaveReport() const
{
    // Found while hidden too, since the search goes by parentage and not by visibility;
    // ConfigureControls relies on this to show the button.
    return findChild<ApplicationButtonBVK*>(QStringLiteral("btnSaveReport"));
}

ApplicationButtonBVK* ccBugReporter::btnSubmitReport() const
{
    return findChild<ApplicationButtonBVK*>(QStringLiteral("btnSubmitReport"));
}

ApplicationButtonBVK* ccBugReporter::btnAutoFill() const
{
    return findChild<ApplicationButtonBVK*>(QStringLiteral("btnAutoFill"));
}

ApplicationButtonBVK* ccBugReporter::btnViewCrashLog() const
{
    return findChild<ApplicationButtonBVK*>(QStringLiteral("btnViewCrashLog"));
}

ApplicationProgressWheelBVK* ccBugReporter::arwBusy() const
{
    return findChild<ApplicationProgressWheelBVK*>(QStringLiteral("arwBusy"));
}

ApplicationLabelBVK* ccBugReporter::lblUploadingReport() const
{
    return findChild<ApplicationLabelBVK*>(QStringLiteral("lblUploadingReport"));
}

CanvasBVK* ccBugReporter::cvsSmile() const
{
    // Works whichever page is current, because pages out of view remain in the tree.
    // CreateControls already uses this lookup while the form page is showing.
    return findChild<CanvasBVK*>(QStringLiteral("cvsSmile"));
}

ApplicationLabelBVK* ccBugReporter::lblReportReceived() const
{
    return findChild<ApplicationLabelBVK*>(QStringLiteral("lblReportReceived"));
}

ApplicationButtonBVK* ccBugReporter::btnViewReport() const
{
    return findChild<ApplicationButtonBVK*>(QStringLiteral("btnViewReport"));
}

ApplicationButtonBVK* ccBugReporter::btnCloseQuitLastPage() const
{
    return findChild<ApplicationButtonBVK*>(QStringLiteral("btnCloseQuitLastPage"));
}

TextAreaUndo* ccBugReporter::txtCrashLog() const
{
    return findChild<TextAreaUndo*>(QStringLiteral("txtCrashLog"));
}

ApplicationButtonBVK* ccBugReporter::btnGoBack() const
{
    return findChild<ApplicationButtonBVK*>(QStringLiteral("btnGoBack"));
}

ApplicationButtonBVK* ccBugReporter::btnCopyToClip() const
{
    return findChild<ApplicationButtonBVK*>(QStringLiteral("btnCopyToClip"));
}
