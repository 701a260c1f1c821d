#include "update/WebNoticeWindow.h"

#include "controls/PlainTextLabel.h"
#include "controls/PushButton.h"
#include "controls/html/HtmlViewer.h"
#include "core/CorePreferences.h"
#include "foundation/ReadablePalette.h"
#include "foundation/TextValues.h"
#include "update/HtmlViewerEditCommands.h"
#include "update/LabelHeightFit.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include <utility>

namespace {

constexpr int kNoticeWidth = 700;
constexpr int kNoticeHeight = 550;
constexpr int kNoticeMinimumWidth = 640;

template <class Control>
Control* NamedNoticeControl(Control* control, const char* name)
{
    control->setObjectName(QLatin1String(name));
    return control;
}

} // namespace

WebNoticeWindow::WebNoticeWindow(QWidget* parent)
    : WindowBase(parent)
{
    setWindowTitle(QString());
    // A small window of its own: no menu bar, the bar's keys still work.
    ShowsMainMenu = false;
    SetHasMinimizeButton(true);
    SetHasMaximizeButton(true);
    setMaximumSize(32000, 32000);
    resize(kNoticeWidth, kNoticeHeight);
    CreateControls();
}

void WebNoticeWindow::CreateControls()
{
    auto* content = new QWidget(this);
    content->setObjectName(QStringLiteral("NoticeContent"));
    content->resize(kNoticeWidth, kNoticeHeight);
    // It may grow taller than it opens, never shorter.
    content->setMinimumSize(kNoticeMinimumWidth, kNoticeHeight);
    setCentralWidget(content);

    auto* done = NamedNoticeControl(new PushButton(QStringLiteral("Done"), content), "btnDone");
    auto* later = NamedNoticeControl(new PushButton(QStringLiteral("Remind Later"), content), "btnRemindMeLater");
    auto* ignore = NamedNoticeControl(new PushButton(QStringLiteral("Ignore"), content), "btnIgnore");
    // The widths they were drawn with; a larger font widens them.
    for (const auto& [button, width] : {std::pair{done, 80}, std::pair{later, 115}, std::pair{ignore, 80}}) {
        button->setAutoDefault(false);
        button->setMinimumWidth(width);
    }
    connect(done, &PushButton::Pressed, this, &WebNoticeWindow::btnDone_Pressed);
    connect(later, &PushButton::Pressed, this, &WebNoticeWindow::btnRemindMeLater_Pressed);
    connect(ignore, &PushButton::Pressed, this, &WebNoticeWindow::btnIgnore_Pressed);

    auto* heading = NamedNoticeControl(new PlainTextLabel(QStringLiteral("Important notice from Brenvik!"), content),
                                       "lblBigInfo");
    heading->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    heading->setWordWrap(true);
    QFont bold = heading->font();
    bold.setBold(true);
    heading->setFont(bold);
    QPalette red = heading->palette();
    // Pure red reads at 4:1 at best; it darkens or lightens with the look.
    const QColor ground = red.color(QPalette::Window);
    red.setColor(QPalette::WindowText, ReadablePalette::ReadableOn(QColor(0xFF, 0x00, 0x00), ground, ground));
    heading->setPalette(red);
    // The title bar stays empty; a screen reader names the window by its heading.
    setAccessibleName(heading->text());

    // A white box with a one-point black border that frames the page.
    auto* frame = NamedNoticeControl(new QFrame(content), "Rectangle1");
    frame->setFrameShape(QFrame::Box);
    frame->setFrameShadow(QFrame::Plain);
    frame->setLineWidth(1);
    QPalette box = frame->palette();
    box.setColor(QPalette::Window, QColor(0xFF, 0xFF, 0xFF));
    box.setColor(QPalette::WindowText, QColor(0x00, 0x00, 0x00));
    frame->setPalette(box);
    frame->setAutoFillBackground(true);

    auto* viewer = NamedNoticeControl(new HtmlViewer(frame), "htmlMessage");
    viewer->setFrameShape(QFrame::NoFrame);
    // The page fills the box inside its border (the frame's contents).
    auto* inside = new QVBoxLayout(frame);
    inside->setContentsMargins(0, 0, 0, 0);
    inside->addWidget(viewer);
    // A word wider than the page breaks anywhere rather than run off it.
    viewer->setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    viewer->SetNewWindowHandler([this](HtmlViewer* from, const QUrl& url) { return htmlMessage_NewWindow(from, url); });
    HtmlViewerEditCommands::Install(this, viewer);

    // The heading over the boxed page, which takes the height there is, and
    // the buttons along the bottom: Ignore at the left, the others right.
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(20, 14, 20, 20);
    column->setSpacing(11);
    column->addWidget(heading);
    column->addWidget(frame, 1);
    column->addSpacing(9);
    auto* buttons = new QHBoxLayout();
    buttons->setSpacing(12);
    buttons->addWidget(ignore);
    buttons->addStretch(1);
    buttons->addWidget(later);
    buttons->addWidget(done);
    column->addLayout(buttons);
    LabelHeightFit::Follow(heading);

    setTabOrder(ignore, later);
    setTabOrder(later, viewer);
    setTabOrder(viewer, done);
}

void WebNoticeWindow::Opening()
{
    SetWindowCenter();
}

void WebNoticeWindow::Closing()
{
    AppendNotice(PreferenceKeys::WebNoticesAcknowledged, ThisUUID);
}

void WebNoticeWindow::AppendNotice(const PreferenceKeys::TextKey& key, qint64 identifier)
{
    const QString separator = QStringLiteral(",");
    QList<qint64> list = TextValues::SplitIntegerArray(CorePreferences::GetPrefsStrValue(key), separator);
    if (list.contains(identifier)) {
        return;
    }
    list.append(identifier);
    CorePreferences::SetPrefsValue(key, TextValues::JoinIntegerArray(list, separator));
}

void WebNoticeWindow::btnDone_Pressed()
{
    close();
}

void WebNoticeWindow::btnRemindMeLater_Pressed()
{
    // Closing records the notice, so it does not come back either.
    close();
}

void WebNoticeWindow::btnIgnore_Pressed()
{
    AppendNotice(PreferenceKeys::WebNoticesIgnored, ThisUUID);
    close();
}

HtmlViewer* WebNoticeWindow::htmlMessage_NewWindow(HtmlViewer*, const QUrl&)
{
    return nullptr;
}

PushButton* WebNoticeWindow::btnDone() const
{
    return findChild<PushButton*>(QStringLiteral("btnDone"));
}

PushButton* WebNoticeWindow::btnRemindMeLater() const
{
    return findChild<PushButton*>(QStringLiteral("btnRemindMeLater"));
}

PushButton* WebNoticeWindow::btnIgnore() const
{
    return findChild<PushButton*>(QStringLiteral("btnIgnore"));
}

QLabel* WebNoticeWindow::lblBigInfo() const
{
    return findChild<QLabel*>(QStringLiteral("lblBigInfo"));
}

QFrame* WebNoticeWindow::Rectangle1() const
{
    return findChild<QFrame*>(QStringLiteral("Rectangle1"));
}

HtmlViewer* WebNoticeWindow::htmlMessage() const
{
    return findChild<HtmlViewer*>(QStringLiteral("htmlMessage"));
}
