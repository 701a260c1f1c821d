/*
 * Builds the update window's controls, lays them out and finds them again by object name.
 * CreateControls runs once, from the constructor; the accessors keep no pointers but search the
 * window at each call, so a name given at creation must match the one its accessor asks for. The
 * order inside CreateControls matters: the controls come first, then the layout, then the label
 * fitting, and last the opening handlers, which reach their controls through the accessors. Texts
 * with ^0 are templates still to be filled.
 */
#include "update/UpdateAvailableWindow.h"

#include "controls/ApplicationIconCanvas.h"
#include "controls/PlainTextLabel.h"
#include "controls/PushButton.h"
#include "controls/ValueCheckbox.h"
#include "controls/html/HtmlViewer.h"
#include "foundation/ReadablePalette.h"
#include "update/LabelHeightFit.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QShortcut>
#include <QVBoxLayout>

#include <utility>

namespace {

// Returns the control in its own type, so that creating and naming it fit in one expression. The
// name is the key FindOfferControl searches by.
template <class Control>
Control* PlaceOffer(Control* control, const char* name)
{
    control->setObjectName(QLatin1String(name));
    return control;
}

// The alignment passed in is the horizontal part only; the top alignment is added here.
PlainTextLabel* NewOfferLabel(QWidget* parent, const char* name, const QString& text,
                              Qt::Alignment alignment = Qt::AlignLeft)
{
    auto* label = PlaceOffer(new PlainTextLabel(text, parent), name);
    label->setAlignment(alignment | Qt::AlignTop);
    return label;
}

// A frame of caption and value rows below the release notes, as wide as they
// are: the captions at the left, the values right-aligned to the frame's edge.
QGroupBox* NewOfferFrame(QWidget* pane, const char* name,
                         const QList<std::pair<PlainTextLabel*, PlainTextLabel*>>& rows)
{
    auto* box = PlaceOffer(new QGroupBox(pane), name);
    box->setFocusPolicy(Qt::NoFocus);
    auto* grid = new QGridLayout(box);
    grid->setContentsMargins(12, 6, 12, 6);
    grid->setHorizontalSpacing(12);
    grid->setVerticalSpacing(12);
    // While no caption is wider than 140, the value columns of both frames start at the same x.
    // All further width goes to column 1.
    grid->setColumnMinimumWidth(0, 140);
    grid->setColumnStretch(1, 1);
    for (int row = 0; row < rows.size(); ++row) {
        // The labels come in as children of the pane. Moving them into the box is also what lets
        // CreateControls tell the frames' labels from the others by their parent.
        rows.at(row).first->setParent(box);
        rows.at(row).second->setParent(box);
        // A long value (the system's own name) wraps within the frame.
        rows.at(row).second->setWordWrap(true);
        grid->addWidget(rows.at(row).first, row, 0);
        grid->addWidget(rows.at(row).second, row, 1);
    }
    return box;
}

void MakeOfferBold(QWidget* control)
{
    QFont font = control->font();
    font.setBold(true);
    control->setFont(font);
}

// Searches the whole tree below the window, so controls inside the frames are found too. Type and
// name must both match; otherwise the result is null, as it is before CreateControls has made the
// control.
template <class Control>
Control* FindOfferControl(const QWidget* window, const char* name)
{
    return window->findChild<Control*>(QLatin1String(name));
}

} // namespace

void UpdateAvailableWindow::CreateControls()
{
    auto* pane = new QWidget(this);
    pane->setObjectName(QStringLiteral("panUpdate"));
    pane->setFocusPolicy(Qt::NoFocus);
    pane->resize(kDesignWidth, kDesignHeight);
    // The limits are the content's: the main window's layout adds the menu
    // bar on top of them once the window has one.
    pane->setMinimumSize(kMinimumWidth, kMinimumHeight);
    setCentralWidget(pane);

    auto* icon = PlaceOffer(new ApplicationIconCanvas(pane), "cvsAppIcon");
    icon->setFixedSize(64, 64);
    icon->setFocusPolicy(Qt::NoFocus);

    // Opening reads this text back and passes it to Localize with the product name, so the label
    // itself holds the template until then.
    auto* message = NewOfferLabel(pane, "lblMessage", QStringLiteral("A new version of ^0 is available!"));
    MakeOfferBold(message);
    message->setWordWrap(true);

    auto* details = NewOfferLabel(pane, "lblDetails",
                                  QStringLiteral("Please review the release notes before downloading to confirm system "
                                                 "requirements and any applicable paid upgrade requirements."));
    details->setWordWrap(true);
    QPalette red = details->palette();
    // Pure red reads at 4:1 at best; it darkens or lightens with the look.
    const QColor ground = red.color(QPalette::Window);
    red.setColor(QPalette::WindowText, ReadablePalette::ReadableOn(QColor(0xFF, 0x00, 0x00), ground, ground));
    details->setPalette(red);

    auto* whatsNew = NewOfferLabel(pane, "lblWhatsNew", QStringLiteral("What's new in version ^0:"));
    MakeOfferBold(whatsNew);

    auto* updates = PlaceOffer(new ValueCheckbox(QStringLiteral("Check for updates periodically"), pane), "chkUpdates");
    connect(updates, &ValueCheckbox::ValueChanged, this, &UpdateAvailableWindow::chkUpdates_ValueChanged);

    auto* remind = PlaceOffer(new ValueCheckbox(QStringLiteral("Do not automatically remind me again for this version"),
                                                pane),
                              "chkDoNotRemind");
    connect(remind, &ValueCheckbox::ValueChanged, this, &UpdateAvailableWindow::chkDoNotRemind_ValueChanged);

    // Starts with the short caption and its width of 100; Opening changes both through
    // PlaceDownloadButton, which uses 180 for the browser caption.
    auto* download = PlaceOffer(new PushButton(QStringLiteral("Download"), pane), "btnDownload");
    download->setDefault(true);
    download->setMinimumWidth(100);
    connect(download, &PushButton::Pressed, this, &UpdateAvailableWindow::btnDownload_Pressed);
    // A main window has no default-button handling of its own: Return and
    // Enter press Download wherever the focus is.
    for (const int key : {int(Qt::Key_Return), int(Qt::Key_Enter)}) {
        // Qt reports the main Return key and the keypad's Enter as different keys, hence two
        // shortcuts. click() does nothing on a disabled button, so the keys follow the button's
        // state.
        auto* shortcut = new QShortcut(QKeySequence(key), this);
        connect(shortcut, &QShortcut::activated, download, &QPushButton::click);
    }

    auto* notes = PlaceOffer(new HtmlViewer(pane), "htmlReleaseNotes");
    notes->setFrameShape(QFrame::NoFrame); // the window draws the outline
    // A word wider than the page breaks anywhere rather than run off it.
    notes->setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);

    // The wrapping takes effect only once the text is wider than the room FitStatusLine finds for
    // it.
    auto* progress = NewOfferLabel(pane, "lblDownloadProgress", QStringLiteral("Idle."));
    progress->setWordWrap(true);
    progress->hide();

    QGroupBox* installed = NewOfferFrame(
        pane, "GroupBox1",
        {{NewOfferLabel(pane, "lblInstalledVersionLabel", QStringLiteral("Installed Version"), Qt::AlignLeft),
          NewOfferLabel(pane, "lblInstalledVersion", QStringLiteral("^0"), Qt::AlignRight)}});
    // Opening replaces the dashes of the installed system with InstalledSystemText.
    QGroupBox* system = NewOfferFrame(
        pane, "GroupBox2",
        {{NewOfferLabel(pane, "lblRequirementsLabel", QStringLiteral("Requirements"), Qt::AlignLeft),
          NewOfferLabel(pane, "lblRequirements", QStringLiteral("--"), Qt::AlignRight)},
         {NewOfferLabel(pane, "lblInstalledOSVersionLabel", QStringLiteral("Installed OS Version"), Qt::AlignLeft),
          NewOfferLabel(pane, "lblInstalledOSVersion", QStringLiteral("--"), Qt::AlignRight)}});

    // The icon at the left; beside it the offer, the release notes that take
    // the height there is, the two frames, the check boxes, and the status
    // line before Download along the bottom.
    auto* row = new QHBoxLayout(pane);
    // The column starts at x = 20 + 64 + 20 = 104: margin, icon, spacing. At the design width of
    // 750 it is 750 - 104 - 20 = 626 wide, at the minimum of 650 it is 526.
    row->setContentsMargins(20, 15, 20, 20);
    row->setSpacing(20);
    row->addWidget(icon, 0, Qt::AlignTop);
    auto* column = new QVBoxLayout();
    // addSpacing comes on top of this 4: the gap between lblDetails and lblWhatsNew is 4 + 10 =
    // 14.
    column->setSpacing(4);
    row->addLayout(column, 1);
    column->addSpacing(4);
    column->addWidget(message);
    column->addWidget(details);
    column->addSpacing(10);
    column->addWidget(whatsNew);
    column->addSpacing(8);
    column->addWidget(notes, 1);
    column->addSpacing(8);
    column->addWidget(installed);
    column->addSpacing(8);
    column->addWidget(system);
    column->addSpacing(8);
    column->addWidget(updates);
    column->addWidget(remind);
    column->addSpacing(12);
    auto* bottom = new QHBoxLayout();
    // FitStatusLine repeats this 12 and the right margin of 20 as plain numbers, so change them
    // together. With a 180 wide button in a 750 wide pane, the status line can take 750 - 20 - 180
    // - 12 - 104 = 434.
    bottom->setSpacing(12);
    // Takes up the free width, which keeps Download at the right edge while the status line is
    // hidden.
    bottom->addStretch(1);
    bottom->addWidget(progress);
    bottom->addWidget(download, 0, Qt::AlignRight);
    column->addLayout(bottom);
    // The search includes the labels in the frames, so it must come after the frames are built. Of
    // those, lblRequirements wraps and is skipped, while its caption lblRequirementsLabel does not
    // wrap and is followed like the rest.
    for (QLabel* label : pane->findChildren<QLabel*>()) {
        // The frames' values wrap as their grid lays them out, a whole
        // number of lines high.
        if (label->wordWrap() && qobject_cast<QGroupBox*>(label->parentWidget())) {
            continue;
        }
        LabelHeightFit::Follow(label);
    }
    // The status line has its size while it waits hidden, too.
    FitStatusLine();

    // Each call links one pair, and each pair begins where the last one ended: notes, the two
    // check boxes, then Download.
    setTabOrder(notes, updates);
    setTabOrder(updates, remind);
    setTabOrder(remind, download);

    // The box is already connected to chkUpdates_ValueChanged. The handler raises assigning_values
    // around the assignment, so loading the stored setting does not write it back.
    chkUpdates_Opening();
    lblInstalledVersion_Opening();
    lblInstalledOSVersion_Opening();
    lblRequirements_Opening();
    RegisterEditCommands();
}

// Every widget is a QWidget, so here the name alone decides.
QWidget* UpdateAvailableWindow::panUpdate() const
{
    return FindOfferControl<QWidget>(this, "panUpdate");
}

ApplicationIconCanvas* UpdateAvailableWindow::cvsAppIcon() const
{
    return FindOfferControl<ApplicationIconCanvas>(this, "cvsAppIcon");
}

PlainTextLabel* UpdateAvailableWindow::lblMessage() const
{
    return FindOfferControl<PlainTextLabel>(this, "lblMessage");
}

PlainTextLabel* UpdateAvailableWindow::lblDetails() const
{
    return FindOfferControl<PlainTextLabel>(this, "lblDetails");
}

PlainTextLabel* UpdateAvailableWindow::lblWhatsNew() const
{
    return FindOfferControl<PlainTextLabel>(this, "lblWhatsNew");
}

ValueCheckbox* UpdateAvailableWindow::chkUpdates() const
{
    return FindOfferControl<ValueCheckbox>(this, "chkUpdates");
}

// FitStatusLine takes this box's x as the leftmost point the status line may reach.
ValueCheckbox* UpdateAvailableWindow::chkDoNotRemind() const
{
    return FindOfferControl<ValueCheckbox>(this, "chkDoNotRemind");
}

PushButton* UpdateAvailableWindow::btnDownload() const
{
    return FindOfferControl<PushButton>(this, "btnDownload");
}

// Its geometry is relative to panUpdate, which is why Paint shifts it by the pane's position
// before drawing the frame.
HtmlViewer* UpdateAvailableWindow::htmlReleaseNotes() const
{
    return FindOfferControl<HtmlViewer>(this, "htmlReleaseNotes");
}

// FitStatusLine takes a null from here as the sign that the controls do not exist yet.
PlainTextLabel* UpdateAvailableWindow::lblDownloadProgress() const
{
    return FindOfferControl<PlainTextLabel>(this, "lblDownloadProgress");
}

QGroupBox* UpdateAvailableWindow::GroupBox1() const
{
    return FindOfferControl<QGroupBox>(this, "GroupBox1");
}

PlainTextLabel* UpdateAvailableWindow::lblInstalledVersion() const
{
    return FindOfferControl<PlainTextLabel>(this, "lblInstalledVersion");
}

PlainTextLabel* UpdateAvailableWindow::lblInstalledVersionLabel() const
{
    return FindOfferControl<PlainTextLabel>(this, "lblInstalledVersionLabel");
}

QGroupBox* UpdateAvailableWindow::GroupBox2() const
{
    return FindOfferControl<QGroupBox>(this, "GroupBox2");
}

PlainTextLabel* UpdateAvailableWindow::lblInstalledOSVersionLabel() const
{
    return FindOfferControl<PlainTextLabel>(this, "lblInstalledOSVersionLabel");
}

PlainTextLabel* UpdateAvailableWindow::lblRequirementsLabel() const
{
    return FindOfferControl<PlainTextLabel>(this, "lblRequirementsLabel");
}

PlainTextLabel* UpdateAvailableWindow::lblInstalledOSVersion() const
{
    return FindOfferControl<PlainTextLabel>(this, "lblInstalledOSVersion");
}

// Opening leaves this text alone; the dashes stand until a caller sets it through here.
PlainTextLabel* UpdateAvailableWindow::lblRequirements() const
{
    return FindOfferControl<PlainTextLabel>(this, "lblRequirements");
}
