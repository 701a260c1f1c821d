#include "windows/WindowBase.h"

#include "core/CorePreferences.h"
#include "foundation/CommonOperations.h"
#include "windows/TimerWindowResizeWait.h"
#include "windows/WindowGeometryStore.h"
#include "windows/WindowPlacement.h"

#include <QCursor>
#include <QGuiApplication>
#include <QLayout>
#include <QRegularExpression>
#include <QScreen>
#include <QScrollArea>
#include <QStyle>
#include <QTimer>
#include <QWindow>

#include <algorithm>

namespace {

// A number at the start of the text, truncated toward zero; 0 when none.
qint64 LeadingNumber(const QString& text)
{
    static const QRegularExpression number(QStringLiteral("^\\s*[+-]?(\\d+\\.?\\d*|\\.\\d+)([eE][+-]?\\d+)?"));
    const QRegularExpressionMatch match = number.match(text);
    if (!match.hasMatch()) {
        return 0;
    }
    return qint64(match.captured(0).trimmed().toDouble());
}

QList<WindowPlacement::ScreenArea> Screens()
{
    QList<WindowPlacement::ScreenArea> areas;
    QList<QScreen*> screens = QGuiApplication::screens();
    // The primary screen is the one the centring and the fallbacks use.
    if (QScreen* primary = QGuiApplication::primaryScreen()) {
        screens.removeAll(primary);
        screens.prepend(primary);
    }
    for (QScreen* screen : std::as_const(screens)) {
        areas.append({screen->geometry(), screen->availableGeometry()});
    }
    return areas;
}

// The frame the window manager put around the last window it framed: a
// window not yet shown has none to read, and most share one.
QMargins& LastFrameMargins()
{
    static QMargins margins;
    return margins;
}

// How long a shown window is watched for its frame: the window manager
// frames it within a few of its round trips.
constexpr int kFrameChecks = 40;
constexpr int kFrameCheckMs = 50;

} // namespace

QString WindowBase::PlaceKey() const
{
    if (Type() != kDocument) {
        return QString();
    }
    return QStringLiteral("Window") + QString::fromLatin1(metaObject()->className());
}

void WindowBase::PlaceOnOpening()
{
    WindowPlacement::Opening opening;
    opening.Screens = Screens();
    if (opening.Screens.isEmpty()) {
        return;
    }
    GrowToContent(opening);
    opening.Current = geometry();
    // A window nothing placed still stands at the corner it was made at.
    opening.Placed = mPlacedByProgram || opening.Current.topLeft() != QPoint(0, 0);
    opening.Resizable = minimumSize() != maximumSize();
    opening.Frame = LastFrameMargins();
    opening.Pointer = QCursor::pos();
    const QString key = PlaceKey();
    if (!key.isEmpty()) {
        const WindowPrefs saved = WindowGeometryStore::GetPrefsWindowValue(key);
        if (!saved.Top.isEmpty() && !saved.Left.isEmpty()) {
            const QSize chrome = ChromeSize();
            QSize size = opening.Current.size();
            if (!saved.Width.isEmpty() && !saved.Height.isEmpty()) {
                size = QSize(int(LeadingNumber(saved.Width)) + chrome.width(),
                             int(LeadingNumber(saved.Height)) + chrome.height());
            }
            opening.Saved = QRect(QPoint(int(LeadingNumber(saved.Left)), int(LeadingNumber(saved.Top))), size)
                                .intersected(QRect(-100000, -100000, 200000, 200000));
        }
    }
    QRect area = WindowPlacement::OpeningArea(opening);
    mCentredOnOpening = !opening.Placed && !opening.Saved;
    mOpeningFrame = opening.Frame;
    const qsizetype screen = WindowPlacement::ScreenOfArea(area.marginsAdded(opening.Frame), opening.Screens);
    area = ScrolledWithin(area,
                          screen >= 0 ? opening.Screens.at(screen).Available.marginsRemoved(opening.Frame) : QRect());
    if (area != geometry()) {
        ApplyFrame(area);
    }
    mFrameChecksLeft = kFrameChecks;
    QTimer::singleShot(kFrameCheckMs, this, &WindowBase::KeepFrameOnScreen);
}

void WindowBase::KeepFrameOnScreen()
{
    if (mClosedForSure || !isVisible() || !windowHandle() || mFrameChecksLeft <= 0) {
        return;
    }
    --mFrameChecksLeft;
    const QMargins frame = windowHandle()->frameMargins();
    if (frame.isNull()) {
        QTimer::singleShot(kFrameCheckMs, this, &WindowBase::KeepFrameOnScreen);
        return;
    }
    mFrameChecksLeft = 0;
    LastFrameMargins() = frame;
    if (isMaximized() || isFullScreen()) {
        return;
    }
    const QList<WindowPlacement::ScreenArea> screens = Screens();
    const QRect now = geometry();
    const qsizetype screen = WindowPlacement::ScreenOfArea(now.marginsAdded(frame), screens);
    if (screen < 0) {
        return;
    }
    QRect area = WindowPlacement::KeepFrameWithin(now, frame, screens.at(screen).Available);
    if (mCentredOnOpening && !mPlacedByProgram && frame != mOpeningFrame) {
        // Centred with a guess of the frame: centred again with the real one,
        // unless the program has placed it since.
        WindowPlacement::Opening opening;
        opening.Screens = screens;
        opening.Current = now;
        opening.Frame = frame;
        opening.Pointer = screens.at(screen).Available.center();
        area = WindowPlacement::OpeningArea(opening);
    }
    if (area != now) {
        ApplyFrame(ScrolledWithin(area, screens.at(screen).Available.marginsRemoved(frame)));
    }
}

void WindowBase::GrowToContent(const WindowPlacement::Opening& opening)
{
    // A window of fixed size whose content's layouts need more than it (at a
    // larger font) grows to what they need, where its screen has room; it
    // scrolls only where the screen is too small.
    if (minimumSize() != maximumSize() || !layout()) {
        return;
    }
    const QSize needed = size().expandedTo(layout()->minimumSize());
    if (needed == size()) {
        return;
    }
    const qsizetype screen = std::max<qsizetype>(0, WindowPlacement::ScreenOfArea(geometry(), opening.Screens));
    const QSize room = opening.Screens.at(screen).Available.marginsRemoved(opening.Frame).size();
    if (needed.width() <= room.width() && needed.height() <= room.height()) {
        setFixedSize(needed);
    }
}

QRect WindowBase::ScrolledWithin(const QRect& area, const QRect& room)
{
    const int wider = ScrollWhenLargerThan(area.size());
    return wider > 0 && !room.isEmpty() ? WidenedWithin(area, wider, room) : area;
}

QRect WindowBase::WidenedWithin(const QRect& area, int wider, const QRect& room)
{
    QRect widened = area;
    widened.setWidth(std::min(area.width() + std::max(0, wider), std::max(area.width(), room.width())));
    if (widened.right() > room.right()) {
        widened.moveRight(std::max(room.right(), area.right()));
        if (widened.left() < room.left()) {
            widened.moveLeft(room.left());
        }
    }
    return widened;
}

int WindowBase::ScrollWhenLargerThan(const QSize& size)
{
    const QSize laidOut = layout() ? layout()->minimumSize() : QSize(0, 0);
    const QSize floor = minimumSize().expandedTo(laidOut);
    if (floor.width() <= size.width() && floor.height() <= size.height()) {
        return 0;
    }
    if (laidOut.width() <= size.width() && laidOut.height() <= size.height() && minimumSize() != maximumSize()) {
        // Only the minimum asked for is too large: the content's layouts fit
        // it in the room there is, with nothing to scroll.
        setMinimumSize(minimumSize().boundedTo(size));
        return 0;
    }
    // Too tall alone, the content scrolls up and down; the bar takes its
    // width from the window, not from the content, which would scroll
    // sideways as well.
    int wider = 0;
    if (floor.width() <= size.width() && !mWidenedForScrollBar) {
        wider = style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this);
        mWidenedForScrollBar = true;
    }
    QWidget* content = centralWidget();
    if (content && !qobject_cast<QScrollArea*>(content)) {
        // The content keeps the room it needs and scrolls inside the window.
        const QSize chrome = ChromeSize();
        QSize needed = content->minimumSizeHint()
                           .expandedTo(content->minimumSize())
                           .expandedTo(minimumSize() - chrome)
                           .expandedTo(QSize(0, 0));
        if (floor.width() <= size.width()) {
            // As wide as the window lays it out when nothing scrolls.
            needed.setWidth(std::min(needed.width(), std::max(0, std::max(width(), minimumWidth()) - chrome.width())));
        }
        takeCentralWidget();
        auto* scroller = new QScrollArea(this);
        scroller->setObjectName(QStringLiteral("WindowScroller"));
        scroller->setFrameShape(QFrame::NoFrame);
        scroller->setWidgetResizable(true);
        content->setMinimumSize(needed);
        scroller->setWidget(content);
        setCentralWidget(scroller);
    }
    if (minimumSize() == maximumSize()) {
        return wider; // ApplyFrame sets a fixed window's size
    }
    setMinimumSize(minimumSize().boundedTo(QSize(size.width() + wider, size.height())));
    return wider;
}

void WindowBase::SavePlace()
{
    const QString key = PlaceKey();
    if (key.isEmpty() || !CorePreferences::HasInitialized() || !HasNativeWindow() || isMaximized()) {
        return;
    }
    WindowGeometryStore::SetPrefsValue(this, key, 0);
}

void WindowBase::KeepStateForQuit()
{
    if (mClosedForSure) {
        return;
    }
    // The state first: keeping a pending edit may change the window's size.
    KeepState();
    SavePlace();
}

void WindowBase::PositionWindowStr(const QString& top, const QString& left, const QString& width, const QString& height)
{
    WindowDimensions dims{-1, -1, -1, -1};
    if (!top.isEmpty()) {
        dims.Top = LeadingNumber(top);
    }
    if (!left.isEmpty()) {
        dims.Left = LeadingNumber(left);
    }
    if (!width.isEmpty()) {
        dims.Width = LeadingNumber(width);
    }
    if (!height.isEmpty()) {
        dims.Height = LeadingNumber(height);
    }
    FixTopLeft(dims);
    FixWidthHeight(dims);
    mPlacedByProgram = mPlacedByProgram || dims.Top != -1 || dims.Left != -1;
    SetupWindowBasics();
    tmrWindowResizeWait->BeginWaitForSize(this, dims);
}

void WindowBase::FixTopLeft(WindowDimensions& dims) const
{
    WindowPlacement::Context context;
    context.Screens = Screens();
    context.MenuBarHeight = SystemQueries::GetMenuBarHeight();
    context.FrameHeight = GetWindowFrameHeight();
    context.Current = geometry();
    WindowPlacement::FixTopLeft(dims, context);
}

void WindowBase::FixWidthHeight(WindowDimensions& dims) const
{
    // The screens and limits are the whole window's; the sizes asked for
    // are the content's.
    const QSize chrome = ChromeSize();
    if (dims.Width != -1) {
        dims.Width += chrome.width();
    }
    if (dims.Height != -1) {
        dims.Height += chrome.height();
    }
    WindowPlacement::Context context;
    context.Screens = Screens();
    context.MenuBarHeight = SystemQueries::GetMenuBarHeight();
    context.FrameHeight = GetWindowFrameHeight();
    context.Current = geometry();
    context.Minimum = MinimumSize();
    context.Maximum = MaximumSize();
    WindowPlacement::FixWidthHeight(dims, context);
    if (dims.Width != -1) {
        dims.Width -= chrome.width();
    }
    if (dims.Height != -1) {
        dims.Height -= chrome.height();
    }
}

void WindowBase::SetWindowCenter()
{
    WindowPlacement::Context context;
    context.Screens = Screens();
    context.MenuBarHeight = SystemQueries::GetMenuBarHeight();
    context.FrameHeight = GetWindowFrameHeight();
    context.Current = geometry();
    const QPoint topLeft = WindowPlacement::CenterTopLeft(context);
    mPlacedByProgram = true;
    SetTop(topLeft.y());
    SetLeft(topLeft.x());
}

qint64 WindowBase::ScreenIndex() const
{
    QList<QRect> bounds;
    const QList<WindowPlacement::ScreenArea> areas = Screens();
    for (const WindowPlacement::ScreenArea& area : areas) {
        bounds.append(area.Bounds);
    }
    return WindowPlacement::ScreenIndex(geometry(), bounds);
}

void WindowBase::ApplyFrame(const QRect& frame)
{
    // A window the user cannot resize still takes the size the program asks for.
    if (minimumSize() == maximumSize()) {
        setFixedSize(frame.size());
    }
    setGeometry(frame);
}

void WindowBase::SetTop(qint64 value)
{
    mPlacedByProgram = true;
    QRect frame = geometry();
    frame.moveTop(int(value));
    ApplyFrame(frame);
}

void WindowBase::SetLeft(qint64 value)
{
    mPlacedByProgram = true;
    QRect frame = geometry();
    frame.moveLeft(int(value));
    ApplyFrame(frame);
}

void WindowBase::SetWidth(qint64 value)
{
    QRect frame = geometry();
    frame.setWidth(int(value) + ChromeSize().width());
    ApplyFrameOnScreen(frame);
}

void WindowBase::SetHeight(qint64 value)
{
    QRect frame = geometry();
    frame.setHeight(int(value) + ChromeSize().height());
    ApplyFrameOnScreen(frame);
}

void WindowBase::ApplyFrameOnScreen(QRect frame)
{
    // A shown window asked to grow past its screen stops at the screen's
    // edge, its content scrolling, as when it opened. The content's needs
    // may have changed just now.
    if (layout()) {
        layout()->activate();
    }
    const QList<WindowPlacement::ScreenArea> screens = Screens();
    const QMargins margins = windowHandle() && !windowHandle()->frameMargins().isNull() ? windowHandle()->frameMargins()
                                                                                        : LastFrameMargins();
    const qsizetype screen = WindowPlacement::ScreenOfArea(geometry().marginsAdded(margins), screens);
    if (isVisible() && screen >= 0) {
        const QRect room = screens.at(screen).Available;
        const QRect kept = WindowPlacement::KeepFrameWithin(frame, margins, room);
        frame = kept.size() != frame.size() ? ScrolledWithin(kept, room.marginsRemoved(margins)) : kept;
    }
    ApplyFrame(frame);
}

QSize WindowBase::ChromeSize() const
{
    const QWidget* content = centralWidget();
    if (!content) {
        return QSize(0, 0);
    }
    // A bar or toolbar added since the last layout counts at once.
    if (QLayout* frame = layout()) {
        frame->activate();
    }
    return QSize(std::max(0, width() - content->width()), std::max(0, height() - content->height()));
}

void WindowBase::KeepContentSize(const QSize& content)
{
    // A layout of fixed size sizes the window from its content by itself.
    if (!content.isValid() || (layout() && layout()->sizeConstraint() == QLayout::SetFixedSize)) {
        return;
    }
    const QSize chrome = ChromeSize();
    if (centralWidget()->size() == content) {
        return;
    }
    QRect frame = geometry();
    frame.setSize(content + chrome);
    ApplyFrame(frame);
}

qint64 WindowBase::GetWindowFrameHeight() const
{
    return qint64(frameGeometry().height()) - geometry().height();
}

void WindowBase::GetWindowRect(qint64& top, qint64& left, qint64& width, qint64& height) const
{
    const QRect frame = geometry();
    const QSize chrome = ChromeSize();
    top = frame.y();
    left = frame.x();
    width = frame.width() - chrome.width();
    height = frame.height() - chrome.height();
}

void WindowBase::MinimizeWindow()
{
    showMinimized();
}

void WindowBase::MaximizeWindow()
{
    showMaximized();
}

bool WindowBase::IsMinimized() const
{
    return isMinimized();
}
