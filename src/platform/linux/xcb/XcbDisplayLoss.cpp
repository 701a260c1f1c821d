#include "platform/linux/xcb/XcbDisplayLoss.h"

#include <QGuiApplication>
#include <QThread>

#include <atomic>

#include <xcb/xcb.h>

namespace Platform::Linux {

namespace {

// Qt keeps one message handler for the process; messages come from every
// thread, the handler and the loss belong to the main thread.
std::function<void()> gLossHandler;
std::atomic<QtMessageHandler> gEarlierHandler = nullptr;
bool gHandlerInstalled = false;
bool gLossReported = false;

bool OnMainThread()
{
    return qGuiApp && QThread::currentThread() == qGuiApp->thread();
}

bool ConnectionBroken()
{
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    xcb_connection_t* connection = x11 ? x11->connection() : nullptr;
    return connection && xcb_connection_has_error(connection) != 0;
}

void OnMessage(QtMsgType type, const QMessageLogContext& context, const QString& text)
{
    // Checked before the message goes on: the exit follows the warning.
    if (OnMainThread() && !gLossReported && gLossHandler && ConnectionBroken()) {
        gLossReported = true;
        const std::function<void()> handler = gLossHandler;
        handler();
    }
    if (const QtMessageHandler earlier = gEarlierHandler.load()) {
        earlier(type, context, text);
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
        qInstallMessageHandler(gEarlierHandler.exchange(nullptr));
        gHandlerInstalled = false;
    }
}

} // namespace Platform::Linux
