#include "app/QtMessageLog.h"

#include "core/DebugLog.h"

#include <QCoreApplication>
#include <QtGlobal>

#include <atomic>

namespace {

std::atomic<QtMessageHandler> gEarlier{nullptr};
std::atomic<bool> gInstalled{false};
// Off once the application object goes: messages of the very end of the run
// may come after the debug log's list itself is gone.
std::atomic<bool> gFeeding{false};

void StopFeeding()
{
    gFeeding = false;
}

void OnMessage(QtMsgType type, const QMessageLogContext& context, const QString& text)
{
    // Logged first: a fatal message ends the run in the handler before.
    if (gFeeding.load()) {
        DebugLog::Instance().Write(qFormatLogMessage(type, context, text));
    }
    if (const QtMessageHandler earlier = gEarlier.load()) {
        earlier(type, context, text);
    }
}

} // namespace

namespace QtMessageLog {

void Install()
{
    if (gInstalled.exchange(true)) {
        return;
    }
    gFeeding = true;
    qAddPostRoutine(StopFeeding);
    gEarlier = qInstallMessageHandler(OnMessage);
}

} // namespace QtMessageLog
