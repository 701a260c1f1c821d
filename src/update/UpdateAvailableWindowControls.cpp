#include "update/UpdateAvailableWindow.h"

#include "controls/ApplicationIconCanvas.h"
#include "controls/PlainTextLabel.h"
#include "controls/PushButton.h"
#include "controls/ValueCheckbox.h"
#include "controls/html/HtmlViewer.h"
#include "foundation/ReadablePalette.h"
#include "update/EdgeLocks.h"

#include <QGroupBox>
#include <QShortcut>

namespace {

constexpr int kL = EdgeLocks::Left;
constexpr int kT = EdgeLocks::Top;
constexpr int kR = EdgeLocks::Right;
constexpr int kB = EdgeLocks::Bottom;

template <class Control>
Control* PlaceOffer(Control* control, const char* name, const QRect& frame, int locks)
{
    control->setObjectName(QLatin1String(name));
    control->setGeometry(frame);
    EdgeLocks::Lock(control, locks);
    return control;
}

PlainTextLabel* NewOfferLabel(QWidget* parent, const char* name, const QRect& frame, int locks, const QString& text,
                              Qt::Alignment alignment = Qt::AlignLeft)
{
    auto* label = PlaceOffer(new PlainTextLabel(text, parent), name, frame, locks);
    label->setAlignment(alignment | Qt::AlignTop);
    return label;
}

// A label inside a frame: its place is given in window coordinates.
PlainTextLabel* NewFramedLabel(QGroupBox* frame, const char* name, int left, int top, int width, int locks,
                               const QString& text, Qt::Alignment alignment)
{
    return NewOfferLabel(frame, name, QRect(left - frame->x(), top - frame->y(), width, 17), locks, text, alignment);
}

// The frames stay below the release notes and as wide as they are, so the
// viewer never grows over them; their labels follow the frame's edges.
QGroupBox* NewOfferFrame(QWidget* pane, const char* name, const QRect& frame)
{
    auto* box = PlaceOffer(new QGroupBox(pane), name, frame, kL | kR | kB);
    box->setFocusPolicy(Qt::NoFocus);
    new EdgeLocks(box, frame.size());
    return box;
}

void MakeOfferBold(QWidget* control)
{
    QFont font = control->font();
    font.setBold(true);
    control->setFont(font);
}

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
    new EdgeLocks(pane, QSize(kDesignWidth, kDesignHeight));

    auto* icon = PlaceOffer(new ApplicationIconCanvas(pane), "cvsAppIcon", QRect(20, 15, 64, 64), kL | kT);
    icon->setFocusPolicy(Qt::NoFocus);

    auto* message = NewOfferLabel(pane, "lblMessage", QRect(104, 19, 626, 17), kL | kT | kR,
                                  QStringLiteral("A new version of ^0 is available!"));
    MakeOfferBold(message);
    message->setWordWrap(true);

    auto* details = NewOfferLabel(pane, "lblDetails", QRect(104, 40, 626, 34), kL | kT | kR,
                                  QStringLiteral("Please review the release notes before downloading to confirm system "
                                                 "requirements and any applicable paid upgrade requirements."));
    details->setWordWrap(true);
    QPalette red = details->palette();
    // Pure red reads at 4:1 at best; it darkens or lightens with the look.
    const QColor ground = red.color(QPalette::Window);
    red.setColor(QPalette::WindowText, ReadablePalette::ReadableOn(QColor(0xFF, 0x00, 0x00), ground, ground));
    details->setPalette(red);

    MakeOfferBold(NewOfferLabel(pane, "lblWhatsNew", QRect(104, 88, 626, 17), kL | kT,
                                QStringLiteral("What's new in version ^0:")));

    auto* updates = PlaceOffer(new ValueCheckbox(QStringLiteral("Check for updates periodically"), pane), "chkUpdates",
                               QRect(104, 542, 371, 20), kL | kB);
    connect(updates, &ValueCheckbox::ValueChanged, this, &UpdateAvailableWindow::chkUpdates_ValueChanged);

    auto* remind = PlaceOffer(new ValueCheckbox(QStringLiteral("Do not automatically remind me again for this version"),
                                                pane),
                              "chkDoNotRemind", QRect(104, 570, 371, 20), kL | kB);
    connect(remind, &ValueCheckbox::ValueChanged, this, &UpdateAvailableWindow::chkDoNotRemind_ValueChanged);

    auto* download = PlaceOffer(new PushButton(QStringLiteral("Download"), pane), "btnDownload",
                                QRect(630, 610, 100, 20), kR | kB);
    download->setDefault(true);
    connect(download, &PushButton::Pressed, this, &UpdateAvailableWindow::btnDownload_Pressed);
    // A main window has no default-button handling of its own: Return and
    // Enter press Download wherever the focus is.
    for (const int key : {int(Qt::Key_Return), int(Qt::Key_Enter)}) {
        auto* shortcut = new QShortcut(QKeySequence(key), this);
        connect(shortcut, &QShortcut::activated, download, &QPushButton::click);
    }

    auto* notes = PlaceOffer(new HtmlViewer(pane), "htmlReleaseNotes", QRect(104, 117, 626, 302), kL | kT | kR | kB);
    notes->setFrameShape(QFrame::NoFrame); // the window draws the outline
    // A word wider than the page breaks anywhere rather than run off it.
    notes->setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);

    auto* progress = NewOfferLabel(pane, "lblDownloadProgress", QRect(316, 612, 302, 17), kL | kR | kB,
                                   QStringLiteral("Idle."));
    progress->setWordWrap(true);
    progress->hide();
    mStatusLine = progress->geometry();

    QGroupBox* installed = NewOfferFrame(pane, "GroupBox1", QRect(104, 431, 626, 29));
    NewFramedLabel(installed, "lblInstalledVersion", 311, 437, 407, kL | kT | kR, QStringLiteral("^0"), Qt::AlignRight);
    NewFramedLabel(installed, "lblInstalledVersionLabel", 116, 437, 140, kL | kT, QStringLiteral("Installed Version"),
                   Qt::AlignLeft);

    QGroupBox* system = NewOfferFrame(pane, "GroupBox2", QRect(104, 472, 626, 58));
    NewFramedLabel(system, "lblInstalledOSVersionLabel", 116, 507, 140, kL | kT, QStringLiteral("Installed OS Version"),
                   Qt::AlignLeft);
    NewFramedLabel(system, "lblRequirementsLabel", 116, 478, 140, kL | kT, QStringLiteral("Requirements"),
                   Qt::AlignLeft);
    NewFramedLabel(system, "lblInstalledOSVersion", 268, 507, 450, kL | kT | kR, QStringLiteral("--"), Qt::AlignRight);
    NewFramedLabel(system, "lblRequirements", 268, 478, 450, kL | kT | kR, QStringLiteral("--"), Qt::AlignRight);

    setTabOrder(notes, updates);
    setTabOrder(updates, remind);
    setTabOrder(remind, download);

    chkUpdates_Opening();
    lblInstalledVersion_Opening();
    lblInstalledOSVersion_Opening();
    lblRequirements_Opening();
    RegisterEditCommands();
}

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

ValueCheckbox* UpdateAvailableWindow::chkDoNotRemind() const
{
    return FindOfferControl<ValueCheckbox>(this, "chkDoNotRemind");
}

PushButton* UpdateAvailableWindow::btnDownload() const
{
    return FindOfferControl<PushButton>(this, "btnDownload");
}

HtmlViewer* UpdateAvailableWindow::htmlReleaseNotes() const
{
    return FindOfferControl<HtmlViewer>(this, "htmlReleaseNotes");
}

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

PlainTextLabel* UpdateAvailableWindow::lblRequirements() const
{
    return FindOfferControl<PlainTextLabel>(this, "lblRequirements");
}
