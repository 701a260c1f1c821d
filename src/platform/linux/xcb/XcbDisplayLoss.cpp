#include "platform/linux/xcb/XcbDisplayLoss.h"

#include <QGuiApplication>
#include <QThread>

#include <xcb/xcb.h>

namespace Platform::Linux {

namespace {

// Qt keeps one message handler for the process.
std::function<void()> gLossHandler;
QtMessageHandler gEarlierHandler = nullptr;
bool gHandlerInstalled = false;
bool gLossReported = false;

bool ConnectionBroken()
{
    if (!qGuiApp || QThread::currentThread() != qGuiApp->thread()) {
        return false;
    }
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    xcb_connection_t* connection = x11 ? x11->connection() : nullptr;
    return connection && xcb_connection_has_error(connection) != 0;
}

void OnMessage(QtMsgType type, const QMessageLogContext& context, const QString& text)
{
    // Checked before the message goes on: the exit follows the warning.
    if (!gLossReported && gLossHandler && ConnectionBroken()) {
        gLossReported = true;
        const std::function<void()> handler = gLossHandler;
        handler();
    }
    if (gEarlierHandler) {
        gEarlierHandler(type, context, text);
    }
}

} // namespace

XcbDisplayLoss::~XcbDisplayLoss()
{
    Stop();
}

void XcbDisplayLoss::Watch(std::function<void()> handler)
{
    gLossHandler = std::move(handler);
    if (!gHandlerInstalled) {
        gEarlierHandler = qInstallMessageHandler(OnMessage);
        gHandlerInstalled = true;
    }
}

void XcbDisplayLoss::Stop()
{
    gLossHandler = nullptr;
    if (gHandlerInstalled) {
        qInstallMessageHandler(gEarlierHandler);
        gHandlerInstalled = false;
        gEarlierHandler = nullptr;
    }
}

} // namespace Platform::Linux
