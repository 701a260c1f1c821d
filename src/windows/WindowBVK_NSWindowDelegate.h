#pragma once

#include <QObject>
#include <QPointer>

class WindowBVK_NSWindowDelegate_Interface;

// Watches one window's state and reports when it enters or leaves full
// screen. Holds the window only weakly.
class WindowBVK_NSWindowDelegate : public QObject {
    Q_OBJECT
public:
    // Watches the given window (which must outlive nothing: the watcher only
    // reads it while it exists).
    explicit WindowBVK_NSWindowDelegate(QWidget* window);

    WindowBVK_NSWindowDelegate_Interface* xInterface() const;
    void SetxInterface(WindowBVK_NSWindowDelegate_Interface* target);

    void windowDidEnterFullScreen();
    void windowDidExitFullScreen();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QPointer<QObject> mInterface;
    QPointer<QWidget> mWindow;
    bool mFullScreen = false;
};
