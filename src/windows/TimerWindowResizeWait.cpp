/*
 * Sets a window's frame and then compares it on each tick with the frame the window reports, since
 * a window system may apply a change later than the call or not in full. BeginWaitForSize applies
 * the frame, notes the start time and starts the timer; Action ends the wait on a match or at the
 * time limit. The interface has to be set before the first tick, or that tick stops the timer
 * without a report.
 */
#include "windows/TimerWindowResizeWait.h"

#include "core/DebugLog.h"
#include "core/DebugMenuSetting.h"
#include "windows/TimerWindowResizeWaitInterface.h"
#include "windows/WindowBase.h"

TimerWindowResizeWait::TimerWindowResizeWait(QObject* parent)
    : QTimer(parent)
{
    connect(this, &QTimer::timeout, this, &TimerWindowResizeWait::Action);
}

TimerWindowResizeWaitInterface* TimerWindowResizeWait::xInterface() const
{
    return dynamic_cast<TimerWindowResizeWaitInterface*>(mInterface.data());
}

// The target must also be a QObject: the cast gives null for one that is not, and the wait then
// has nobody to report to. Passing null detaches the window.
void TimerWindowResizeWait::SetxInterface(TimerWindowResizeWaitInterface* target)
{
    mInterface = dynamic_cast<QObject*>(target);
}

void TimerWindowResizeWait::BeginWaitForSize(WindowBase* window, WindowDimensions dims)
{
    DestinationDimensions = dims;
    StartedDateTime = QDateTime::currentDateTime();
    // With a null window no field is applied, but the wait still starts and compares what the
    // interface reports.
    if (window) {
        if (dims.Height != -1) {
            window->SetHeight(dims.Height);
        }
        if (dims.Top != -1) {
            window->SetTop(dims.Top);
        }
        if (dims.Left != -1) {
            window->SetLeft(dims.Left);
        }
        if (dims.Width != -1) {
            window->SetWidth(dims.Width);
        }
    }
    setInterval(1);
    start();
}

void TimerWindowResizeWait::Action()
{
    TimerWindowResizeWaitInterface* target = xInterface();
    if (!target) {
        stop();
        return;
    }
    const QDateTime now = QDateTime::currentDateTime();
    qint64 top = 0;
    qint64 left = 0;
    qint64 width = 0;
    qint64 height = 0;
    target->Interface_GetWindowRect(top, left, width, height);
    const WindowDimensions& want = DestinationDimensions;
    // With a start at 12:00:00.000 and a limit of 5000, the first tick at or after 12:00:05.000
    // ends the wait, whatever the frame is by then.
    if (now >= StartedDateTime.addMSecs(TimeLimitMs)) {
        if (DebugMenuSetting::DebuggingEnabled()) {
            auto line = [](const char* label, qint64 wanted, qint64 current) {
                DebugLogging::LogDebugLine(QStringLiteral("Desired/Current %1: %2/%3")
                                               .arg(QString::fromLatin1(label))
                                               .arg(wanted)
                                               .arg(current));
            };
            DebugLogging::LogDebugLine(QStringLiteral("Window did not get to desired position. Showing by default."));
            line("Top", want.Top, top);
            line("Left", want.Left, left);
            line("Width", want.Width, width);
            line("Height", want.Height, height);
        }
        FinishUp();
        return;
    }
    // A field of -1 matches anything: wanting top 100 and -1 elsewhere, a window at top 100 and
    // left 37 is in place.
    const auto matches = [](qint64 wanted, qint64 current) { return wanted == -1 || wanted == current; };
    if (matches(want.Top, top) && matches(want.Left, left) && matches(want.Width, width)
        && matches(want.Height, height)) {
        FinishUp();
    }
}

void TimerWindowResizeWait::FinishUp()
{
    // Off before the report, so a window that starts a new wait from its
    // PositioningComplete finds this one finished.
    stop();
    if (TimerWindowResizeWaitInterface* target = xInterface()) {
        target->Interface_PositioningComplete();
    }
}
