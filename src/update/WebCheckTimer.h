#pragma once

#include <QTimer>

// The 12-hour web timer: each firing after start-up runs a silent update
// check when "CheckUpdatesAtStartup" is set and fetches web notices unless
// "WebNoticesCheckDisabled" is set. Start-up creates it stopped.
class WebCheckTimer : public QTimer {
    Q_OBJECT
public:
    static constexpr int kPeriodMs = 43200000;

    explicit WebCheckTimer(QObject* parent = nullptr);

    void Action();
};
