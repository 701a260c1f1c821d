// A program with one window whose event loop a test can stop and restart:
// the line "freeze" on standard input blocks the event loop until the line
// "thaw" arrives; end of input quits. Prints "ready" once the window shows.
#include <QApplication>
#include <QTimer>
#include <QWidget>

#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <mutex>
#include <string>
#include <thread>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QWidget window;
    window.setWindowTitle(QStringLiteral("Responsive window"));
    window.resize(240, 120);
    window.show();

    std::mutex lock;
    std::condition_variable changed;
    bool frozen = false;
    std::thread input([&] {
        std::string line;
        while (std::getline(std::cin, line)) {
            if (line == "freeze") {
                {
                    std::lock_guard guard(lock);
                    frozen = true;
                }
                QMetaObject::invokeMethod(&app, [&] {
                    std::unique_lock guard(lock);
                    changed.wait(guard, [&] { return !frozen; });
                });
            } else if (line == "thaw") {
                {
                    std::lock_guard guard(lock);
                    frozen = false;
                }
                changed.notify_all();
            }
        }
        std::_Exit(0);
    });
    input.detach();
    QTimer::singleShot(200, &app, [] {
        std::printf("ready\n");
        std::fflush(stdout);
    });
    return app.exec();
}
