#pragma once

#include <QPointer>
#include <QWidget>

class ApplicationIconCanvas;
class QLabel;
class QPushButton;
class WindowBase;

// The content of every message window: the program's icon, a bold header, a
// smaller description and one "OK" button that closes the window.
class MessagePane : public QWidget {
    Q_OBJECT
public:
    // Design size; the message call changes only the height.
    static constexpr int kDesignWidth = 475;
    static constexpr int kDesignHeight = 106;

    explicit MessagePane(QWidget* parent = nullptr);

    ApplicationIconCanvas* cvsAppIcon() const;
    QLabel* lblHeader() const;
    QLabel* lblDescription() const;
    QPushButton* btnDismiss() const;

    // The window that hosts the pane; null once that window is gone.
    WindowBase* ownerWindow() const { return mOwnerWindow; }
    void SetOwnerWindow(WindowBase* window) { mOwnerWindow = window; }

    void Event_Opening();
    void btnDismiss_Pressed();

signals:
    void Opening();

protected:
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    QPointer<WindowBase> mOwnerWindow;
    bool mOpened = false;
};
