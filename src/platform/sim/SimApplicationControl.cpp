/*
 * Logs each request as text, then answers it from the test's settings. Launch differs: it returns
 * true whatever mAnswer says and queues its completion, which CompleteLaunch later runs, oldest
 * first.
 */
#include "platform/sim/SimApplicationControl.h"

namespace Platform::Sim {

namespace {

QString Call(const char* kind, const RunningApplication& application)
{
    return QLatin1String(kind) + QLatin1Char(':') + QString::number(application.ProcessIdentifier());
}

} // namespace

bool SimApplicationControl::Activate(const RunningApplication& application)
{
    mCalls.append(Call("activate", application));
    return mAnswer;
}

bool SimApplicationControl::Hide(const RunningApplication& application)
{
    mCalls.append(Call("hide", application));
    // The hidden state follows mApplyVisibility alone, so a test can have a request that answers
    // false yet still hides, or one that answers true and changes nothing. The cast is needed
    // because the interface passes the application as const.
    if (mApplyVisibility) {
        const_cast<RunningApplication&>(application).SetHidden(true);
    }
    return mAnswer;
}

bool SimApplicationControl::Unhide(const RunningApplication& application)
{
    mCalls.append(Call("unhide", application));
    if (mApplyVisibility) {
        const_cast<RunningApplication&>(application).SetHidden(false);
    }
    return mAnswer;
}

bool SimApplicationControl::Terminate(const RunningApplication& application)
{
    mCalls.append(Call("terminate", application));
    return mAnswer;
}

bool SimApplicationControl::Launch(const QString& desktopEntryPath, LaunchCompletion completion, QString& error)
{
    mCalls.append(QStringLiteral("launch:") + desktopEntryPath);
    mPending.append(std::move(completion));
    return true;
}

void SimApplicationControl::CompleteLaunch(qint64 pid, const QString& error)
{
    if (mPending.isEmpty()) {
        return;
    }
    // Taken off the queue before it runs, so a completion that launches again adds behind the
    // others and can't be run twice.
    LaunchCompletion completion = mPending.takeFirst();
    completion(pid, error);
}

} // namespace Platform::Sim
