#pragma once

#include <QBasicTimer>
#include <QProgressBar>

// The program's busy indicator: twelve spokes around a centre, one drawn
// darkest and the ones behind it fading, turning once a second for as long
// as it is shown. It is a progress bar without a range, so assistive
// technology knows it as a busy indicator. Hidden, it keeps no timer.
class BusyWheel : public QProgressBar {
    Q_OBJECT
public:
    explicit BusyWheel(QWidget* parent = nullptr);

    bool IsTurning() const { return mTimer.isActive(); }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void timerEvent(QTimerEvent* event) override;

private:
    QBasicTimer mTimer;
    int mStep = 0;
};
