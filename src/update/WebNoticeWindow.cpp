#include "update/WebNoticeWindow.h"

#include "controls/PlainTextLabel.h"
#include "controls/PushButton.h"
#include "controls/html/HtmlViewer.h"
#include "core/CorePreferences.h"
#include "foundation/ReadablePalette.h"
#include "foundation/UniversalExtension.h"
#include "update/EdgeLocks.h"
#include "update/HtmlViewerEditCommands.h"

#include <QFrame>
#include <QLayout>

namespace {

constexpr int kNoticeWidth = 700;
constexpr int kNoticeHeight = 550;
constexpr int kNoticeMinimumWidth = 640;

template <class Control>
Control* NamedNoticeControl(Control* control, const char* name, const QRect& frame, int locks)
{
    control->setObjectName(QLatin1String(name));
    control->setGeometry(frame);
    EdgeLocks::Lock(control, locks);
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
    new EdgeLocks(content, QSize(kNoticeWidth, kNoticeHeight));
    constexpr int left = EdgeLocks::Left;
    constexpr int top = EdgeLocks::Top;
    constexpr int right = EdgeLocks::Right;
    constexpr int bottom = EdgeLocks::Bottom;

    auto* done = NamedNoticeControl(new PushButton(QStringLiteral("Done"), content), "btnDone", QRect(600, 510, 80, 20),
                                    right | bottom);
    auto* later = NamedNoticeControl(new PushButton(QStringLiteral("Remind Later"), content), "btnRemindMeLater",
                                     QRect(473, 510, 115, 20), right | bottom);
    auto* ignore = NamedNoticeControl(new PushButton(QStringLiteral("Ignore"), content), "btnIgnore",
                                      QRect(20, 510, 80, 20), left | bottom);
    for (PushButton* button : {done, later, ignore}) {
        button->setAutoDefault(false);
    }
    connect(done, &PushButton::Pressed, this, &WebNoticeWindow::btnDone_Pressed);
    connect(later, &PushButton::Pressed, this, &WebNoticeWindow::btnRemindMeLater_Pressed);
    connect(ignore, &PushButton::Pressed, this, &WebNoticeWindow::btnIgnore_Pressed);

    auto* heading = NamedNoticeControl(new PlainTextLabel(QStringLiteral("Important notice from Brenvik!"), content),
                                       "lblBigInfo", QRect(20, 14, 660, 17), left | top | right);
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
    auto* frame = NamedNoticeControl(new QFrame(content), "Rectangle1", QRect(20, 42, 660, 448),
                                     left | top | right | bottom);
    frame->setFrameShape(QFrame::Box);
    frame->setFrameShadow(QFrame::Plain);
    frame->setLineWidth(1);
    QPalette box = frame->palette();
    box.setColor(QPalette::Window, QColor(0xFF, 0xFF, 0xFF));
    box.setColor(QPalette::WindowText, QColor(0x00, 0x00, 0x00));
    frame->setPalette(box);
    frame->setAutoFillBackground(true);

    auto* viewer = NamedNoticeControl(new HtmlViewer(content), "htmlMessage", QRect(21, 43, 658, 446),
                                      left | top | right | bottom);
    viewer->setFrameShape(QFrame::NoFrame);
    // A word wider than the page breaks anywhere rather than run off it.
    viewer->setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    HtmlViewerEditCommands::Install(this, viewer);

    setTabOrder(ignore, later);
    setTabOrder(later, viewer);
    setTabOrder(viewer, done);
}

void WebNoticeWindow::Opening()
{
    QFrame* frame = Rectangle1();
    HtmlViewer* viewer = htmlMessage();
    viewer->setGeometry(frame->x() + 1, frame->y() + 1, frame->width() - 2, frame->height() - 2);
    SetWindowCenter();
}

void WebNoticeWindow::Closing()
{
    AppendNotice(PreferenceKeys::WebNoticesAcknowledged, ThisUUID);
}

void WebNoticeWindow::AppendNotice(const PreferenceKeys::TextKey& key, qint64 identifier)
{
    const QString separator = QStringLiteral(",");
    QList<qint64> list = UniversalExtension::SplitIntegerArray(CorePreferences::GetPrefsStrValue(key), separator);
    if (list.contains(identifier)) {
        return;
    }
    list.append(identifier);
    CorePreferences::SetPrefsValue(key, UniversalExtension::JoinIntegerArray(list, separator));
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
