#include "core/UserMessage.h"

#include "core/DebugLog.h"

#include <QCoreApplication>
#include <QMutex>
#include <QThread>

namespace {

QMutex gServiceMutex;
std::shared_ptr<MessageService> gService;

std::shared_ptr<MessageService> CurrentService()
{
    QMutexLocker lock(&gServiceMutex);
    return gService;
}

bool OnMainThread()
{
    const QCoreApplication* app = QCoreApplication::instance();
    return !app || QThread::currentThread() == app->thread();
}

} // namespace

namespace UserMessage {

std::shared_ptr<MessageService> Install(std::shared_ptr<MessageService> service)
{
    QMutexLocker lock(&gServiceMutex);
    std::swap(gService, service);
    return service;
}

bool IsInstalled()
{
    return bool(CurrentService());
}

void Show(const QString& text)
{
    if (!OnMainThread()) {
        // A window can only be shown on the main thread: the message goes to
        // the debug log now and to the user as soon as the main thread turns.
        DebugLogging::LogDebugLine(QStringLiteral("Message from a background task: ") + text);
        QMetaObject::invokeMethod(
            QCoreApplication::instance(), [text] { Show(text); }, Qt::QueuedConnection);
        return;
    }
    if (const std::shared_ptr<MessageService> service = CurrentService()) {
        service->Show(text);
    }
}

bool Ask(const MessageService::Question& question)
{
    if (!OnMainThread()) {
        return false;
    }
    const std::shared_ptr<MessageService> service = CurrentService();
    return service && service->Ask(question);
}

} // namespace UserMessage
