#pragma once

#include <QObject>
#include <QPointer>

class FullScreenWatcherInterface;

// Watches one window's state and reports when it enters or leaves full
// screen. Holds the window only weakly.
class FullScreenWatcher : public QObject {
    Q_OBJECT
public:
    // Watches the given window (which must outlive nothing: the watcher only
    // reads it while it exists).
    explicit FullScreenWatcher(QWidget* window);

    FullScreenWatcherInterface* xInterface() const;
    void SetxInterface(FullScreenWatcherInterface* target);

    void windowDidEnterFullScreen();
    void windowDidExitFullScreen();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QPointer<QObject> mInterface;
    QPointer<QWidget> mWindow;
    bool mFullScreen = false;
};
