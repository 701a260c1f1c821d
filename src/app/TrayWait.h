#pragma once

#include <QObject>

#include <functional>

class QTimer;

// Started at login, the program often comes up before the panel that holds
// the tray. This step of start-up gives the tray a moment: it asks the tray
// at once and then on a timer, and goes on with start-up as soon as the tray
// is there or the checks are used up (the next step then reports it
// missing). The event loop turns meanwhile, so a quit is served.
class TrayWait final : public QObject {
    Q_OBJECT
public:
    static constexpr int kChecks = 150;
    static constexpr int kIntervalMs = 100;

    // Calls then exactly once: before returning when the tray is there now.
    static void Start(std::function<void()> then, int checks = kChecks, int intervalMs = kIntervalMs);

private:
    TrayWait(std::function<void()> then, int checks, int intervalMs);
    void Check();

    std::function<void()> mThen;
    int mChecksLeft;
    QTimer* mTimer;
};
