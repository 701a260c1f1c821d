#include "windows/WindowBase.h"

#include "foundation/GlobalMethods.h"
#include "windows/TimerWindowResizeWait.h"
#include "windows/WindowPlacement.h"

#include <QGuiApplication>
#include <QLayout>
#include <QRegularExpression>
#include <QScreen>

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

} // namespace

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
    SetupWindowBasics();
    tmrWindowResizeWait->BeginWaitForSize(this, dims);
}

void WindowBase::FixTopLeft(WindowDimensions& dims) const
{
    WindowPlacement::Context context;
    context.Screens = Screens();
    context.MenuBarHeight = GlobalMethods::GetMenuBarHeight();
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
    context.MenuBarHeight = GlobalMethods::GetMenuBarHeight();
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
    context.MenuBarHeight = GlobalMethods::GetMenuBarHeight();
    context.FrameHeight = GetWindowFrameHeight();
    context.Current = geometry();
    const QPoint topLeft = WindowPlacement::CenterTopLeft(context);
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
    QRect frame = geometry();
    frame.moveTop(int(value));
    ApplyFrame(frame);
}

void WindowBase::SetLeft(qint64 value)
{
    QRect frame = geometry();
    frame.moveLeft(int(value));
    ApplyFrame(frame);
}

void WindowBase::SetWidth(qint64 value)
{
    QRect frame = geometry();
    frame.setWidth(int(value) + ChromeSize().width());
    ApplyFrame(frame);
}

void WindowBase::SetHeight(qint64 value)
{
    QRect frame = geometry();
    frame.setHeight(int(value) + ChromeSize().height());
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
