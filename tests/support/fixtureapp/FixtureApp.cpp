// A small program that tests start as a real application on a virtual
// display: its window class, title and a few unfriendly habits are chosen
// on the command line. It prints "ready" once its window is shown.
//
//   --wm-class NAME       WM_CLASS class (and instance, unless --wm-instance)
//   --wm-instance NAME    WM_CLASS instance
//   --title TEXT          window title
//   --no-window           runs without a window, as a background process
//   --tool-window         a window kept off the task bar
//   --ignore-close        refuses polite close requests
//   --ignore-term         ignores SIGTERM
//   --keep-running        lives on once its window is closed, as a program
//                         that keeps to the tray does
//   --stall-on-usr1 MS    on SIGUSR1, stops its event loop for MS milliseconds
//                         (it then answers no pings)
//   --record-args FILE    writes its other arguments to FILE, one per line
//   --busy-threads N      keeps N threads spinning, so it uses more than one
//                         core's worth of CPU even on a loaded machine
#include <QApplication>
#include <QCloseEvent>
#include <QCommandLineParser>
#include <QFile>
#include <QLabel>
#include <QSocketNotifier>
#include <QThread>
#include <QTimer>
#include <QVBoxLayout>
#include <QWidget>

#include <xcb/xcb.h>

#include <atomic>
#include <csignal>
#include <cstdio>
#include <memory>
#include <thread>
#include <unistd.h>

namespace {

int gSignalPipe[2] = {-1, -1};

void OnUser1(int)
{
    const char byte = 1;
    [[maybe_unused]] const ssize_t written = ::write(gSignalPipe[1], &byte, 1);
}

class FixtureWindow : public QWidget {
public:
    bool IgnoreClose = false;

protected:
    void closeEvent(QCloseEvent* event) override
    {
        if (IgnoreClose) {
            event->ignore();
        } else {
            QWidget::closeEvent(event);
        }
    }
};

void SetWindowClass(QWidget& window, const QByteArray& instance, const QByteArray& windowClass)
{
    auto* x11 = qApp->nativeInterface<QNativeInterface::QX11Application>();
    if (!x11) {
        return;
    }
    QByteArray value = instance + '\0' + windowClass + '\0';
    xcb_change_property(x11->connection(), XCB_PROP_MODE_REPLACE, xcb_window_t(window.winId()), XCB_ATOM_WM_CLASS,
                        XCB_ATOM_STRING, 8, uint32_t(value.size()), value.constData());
    xcb_flush(x11->connection());
}

} // namespace

std::atomic<unsigned long> gSpins{0};

[[gnu::noinline]] void SpinInFixtureBusyThread()
{
    for (;;) {
        gSpins.fetch_add(1, std::memory_order_relaxed);
    }
}

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QCommandLineParser parser;
    const QCommandLineOption wmClass(QStringLiteral("wm-class"), QString(), QStringLiteral("name"));
    const QCommandLineOption wmInstance(QStringLiteral("wm-instance"), QString(), QStringLiteral("name"));
    const QCommandLineOption title(QStringLiteral("title"), QString(), QStringLiteral("text"));
    const QCommandLineOption noWindow(QStringLiteral("no-window"));
    const QCommandLineOption toolWindow(QStringLiteral("tool-window"));
    const QCommandLineOption ignoreClose(QStringLiteral("ignore-close"));
    const QCommandLineOption ignoreTerm(QStringLiteral("ignore-term"));
    const QCommandLineOption keepRunning(QStringLiteral("keep-running"));
    const QCommandLineOption stall(QStringLiteral("stall-on-usr1"), QString(), QStringLiteral("ms"));
    const QCommandLineOption recordArgs(QStringLiteral("record-args"), QString(), QStringLiteral("file"));
    const QCommandLineOption busyThreads(QStringLiteral("busy-threads"), QString(), QStringLiteral("count"));
    parser.addOptions({wmClass, wmInstance, title, noWindow, toolWindow, ignoreClose, ignoreTerm, keepRunning, stall,
                       recordArgs, busyThreads});
    parser.process(app);
    if (parser.isSet(keepRunning)) {
        app.setQuitOnLastWindowClosed(false);
    }

    if (parser.isSet(recordArgs)) {
        QFile file(parser.value(recordArgs));
        if (file.open(QIODevice::WriteOnly | QIODevice::Append)) {
            for (const QString& argument : parser.positionalArguments()) {
                file.write(argument.toUtf8() + '\n');
            }
        }
    }
    if (parser.isSet(ignoreTerm)) {
        std::signal(SIGTERM, SIG_IGN);
    }
    std::unique_ptr<QSocketNotifier> stallNotifier;
    if (parser.isSet(stall) && ::pipe(gSignalPipe) == 0) {
        const unsigned long ms = parser.value(stall).toULong();
        stallNotifier = std::make_unique<QSocketNotifier>(gSignalPipe[0], QSocketNotifier::Read);
        QObject::connect(stallNotifier.get(), &QSocketNotifier::activated, [ms] {
            char byte = 0;
            [[maybe_unused]] const ssize_t got = ::read(gSignalPipe[0], &byte, 1);
            QThread::msleep(ms);
        });
        std::signal(SIGUSR1, OnUser1);
    }

    // The threads spin until the process ends, in a function with a name of
    // its own that a stack sampler can find.
    for (int i = 0; i < parser.value(busyThreads).toInt(); ++i) {
        std::thread(SpinInFixtureBusyThread).detach();
    }

    FixtureWindow window;
    if (!parser.isSet(noWindow)) {
        window.IgnoreClose = parser.isSet(ignoreClose);
        if (parser.isSet(toolWindow)) {
            window.setWindowFlag(Qt::Tool);
        }
        window.setWindowTitle(parser.isSet(title) ? parser.value(title) : QStringLiteral("Fixture"));
        auto* layout = new QVBoxLayout(&window);
        layout->addWidget(new QLabel(window.windowTitle(), &window));
        window.resize(320, 120);
        window.winId();
        if (parser.isSet(wmClass)) {
            const QByteArray name = parser.value(wmClass).toUtf8();
            SetWindowClass(window, parser.isSet(wmInstance) ? parser.value(wmInstance).toUtf8() : name, name);
        }
        window.show();
    }
    QTimer::singleShot(0, [] {
        std::printf("ready\n");
        std::fflush(stdout);
    });
    return app.exec();
}
