#include "app/QtMessageLog.h"

#include "core/DebugLog.h"

#include <QtGlobal>

#include <atomic>

namespace {

std::atomic<QtMessageHandler> gEarlier{nullptr};
std::atomic<bool> gInstalled{false};

void OnMessage(QtMsgType type, const QMessageLogContext& context, const QString& text)
{
    // Logged first: a fatal message ends the run in the handler before.
    DebugLog::Instance().Write(qFormatLogMessage(type, context, text));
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
    gEarlier = qInstallMessageHandler(OnMessage);
}

} // namespace QtMessageLog
