#include "platform/linux/SelfPipeQuitSignals.h"

#include <QGuiApplication>
#include <QSessionManager>
#include <QSocketNotifier>

#include <cerrno>

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

namespace Platform::Linux {

namespace {

constexpr int kSignals[] = {SIGINT, SIGTERM, SIGHUP};

// The pipe outlives any one watcher: a signal may arrive while a handler is
// being replaced.
int gPipe[2] = {-1, -1};

void OnSignal(int number)
{
    const int saved = errno;
    const unsigned char byte = static_cast<unsigned char>(number);
    // Nothing else is safe here; a full pipe already holds a request.
    [[maybe_unused]] const ssize_t written = ::write(gPipe[1], &byte, 1);
    errno = saved;
}

bool OpenPipe()
{
    if (gPipe[0] >= 0) {
        return true;
    }
    return ::pipe2(gPipe, O_CLOEXEC | O_NONBLOCK) == 0;
}

void SetHandlers(void (*handler)(int))
{
    struct sigaction action = {};
    action.sa_handler = handler;
    sigemptyset(&action.sa_mask);
    action.sa_flags = handler == SIG_DFL ? 0 : SA_RESTART;
    for (int number : kSignals) {
        ::sigaction(number, &action, nullptr);
    }
}

} // namespace

bool SelfPipeQuitSignals::CatchEarly()
{
    if (!OpenPipe()) {
        return false;
    }
    SetHandlers(OnSignal);
    return true;
}

SelfPipeQuitSignals::~SelfPipeQuitSignals()
{
    Stop();
}

void SelfPipeQuitSignals::Watch(std::function<void(QuitSignal)> handler)
{
    mHandler = std::move(handler);
    if (mNotifier || !CatchEarly()) {
        return;
    }
    // A signal caught before now is in the pipe already and is read as soon
    // as the event loop turns.
    mNotifier = std::make_unique<QSocketNotifier>(gPipe[0], QSocketNotifier::Read);
    connect(mNotifier.get(), &QSocketNotifier::activated, this, [this] { Drain(); });

    if (auto* app = qobject_cast<QGuiApplication*>(QCoreApplication::instance())) {
        mSessionConnection = connect(app, &QGuiApplication::commitDataRequest, this, [this](QSessionManager&) {
            if (mHandler) {
                mHandler(QuitSignal::SessionEnd);
            }
        });
    }
}

void SelfPipeQuitSignals::Stop()
{
    if (!mNotifier) {
        return;
    }
    SetHandlers(SIG_DFL);
    disconnect(mSessionConnection);
    mNotifier.reset();
    mHandler = nullptr;
}

void SelfPipeQuitSignals::Drain()
{
    // Every byte is read and each request handed on as an event of its own
    // before any handler runs: a handler may wait on a question, and a
    // request read with it must not wait behind that question.
    unsigned char bytes[16];
    ssize_t count = 0;
    while ((count = ::read(gPipe[0], bytes, sizeof(bytes))) > 0) {
        for (ssize_t i = 0; i < count; ++i) {
            QuitSignal signal;
            switch (bytes[i]) {
            case SIGINT:
                signal = QuitSignal::Interrupt;
                break;
            case SIGTERM:
                signal = QuitSignal::Terminate;
                break;
            case SIGHUP:
                signal = QuitSignal::HangUp;
                break;
            default:
                continue;
            }
            QMetaObject::invokeMethod(
                this,
                [this, signal] {
                    if (mHandler) {
                        mHandler(signal);
                    }
                },
                Qt::QueuedConnection);
        }
    }
}

} // namespace Platform::Linux
