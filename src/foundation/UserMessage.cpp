#include "foundation/UserMessage.h"

#include "platform/DebugLogSink.h"

#include <QCoreApplication>
#include <QMutex>
#include <QThread>

namespace {

QMutex gPresenterMutex;
UserMessage::Presenter gPresenter;

UserMessage::Presenter CurrentPresenter()
{
    QMutexLocker lock(&gPresenterMutex);
    return gPresenter;
}

} // namespace

namespace UserMessage {

void InstallPresenter(Presenter presenter)
{
    QMutexLocker lock(&gPresenterMutex);
    gPresenter = std::move(presenter);
}

void Show(const QString& text)
{
    QCoreApplication* app = QCoreApplication::instance();
    if (app && QThread::currentThread() != app->thread()) {
        // A window can only be shown on the main thread: the message goes to
        // the debug log now and to the user as soon as the main thread turns.
        Platform::WriteDebugLog(QStringLiteral("Message from a background task: ") + text);
        QMetaObject::invokeMethod(
            app, [text] { Show(text); }, Qt::QueuedConnection);
        return;
    }
    if (const Presenter presenter = CurrentPresenter()) {
        presenter(text);
    }
}

} // namespace UserMessage
