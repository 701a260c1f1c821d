#pragma once

#include <QProgressBar>

// The program's busy indicator: a progress bar with no range, which the
// style draws as running for as long as it is shown.
class ApplicationProgressWheelBVK : public QProgressBar {
    Q_OBJECT
public:
    explicit ApplicationProgressWheelBVK(QWidget* parent = nullptr)
        : QProgressBar(parent)
    {
        setRange(0, 0);
        setTextVisible(false);
        setMaximumSize(64, 16);
    }
};
