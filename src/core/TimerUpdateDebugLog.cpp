#include "core/TimerUpdateDebugLog.h"

#include "core/DebugLog.h"

#include <QApplication>
#include <QThread>

namespace {
constexpr int kBurstDelayMs = 100;
}

TimerUpdateDebugLog::TimerUpdateDebugLog(QObject* parent)
    : QTimer(parent)
{
    setSingleShot(true);
    connect(this, &QTimer::timeout, this, &TimerUpdateDebugLog::Action);
}

void TimerUpdateDebugLog::Queue(const QString& line)
{
    {
        QMutexLocker lock(&mMutex);
        mNewLines.append(line);
    }
    if (QThread::currentThread() == thread()) {
        start(kBurstDelayMs);
    } else {
        // A timer can only be restarted from its own thread.
        QMetaObject::invokeMethod(this, [this] { start(kBurstDelayMs); }, Qt::QueuedConnection);
    }
}

QStringList TimerUpdateDebugLog::NewLines() const
{
    QMutexLocker lock(&mMutex);
    return mNewLines;
}

void TimerUpdateDebugLog::Action()
{
    QStringList lines;
    {
        QMutexLocker lock(&mMutex);
        lines.swap(mNewLines);
    }
    // Without an open window the list already holds these lines for one
    // opened later.
    if (const CoreBasicUI::DebugLogViewer viewer = CoreBasicUI::InstalledDebugLogViewer()) {
        viewer(lines);
    }
}
