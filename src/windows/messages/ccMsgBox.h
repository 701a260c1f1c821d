#pragma once

#include <QPointer>
#include <QWidget>

class ApplicationIconCanvas;
class QLabel;
class QPushButton;
class WindowBVK;

// The content of every message window: the program's icon, a bold header, a
// smaller description and one "OK" button that closes the window.
class ccMsgBox : public QWidget {
    Q_OBJECT
public:
    // Design size; the message call changes only the height.
    static constexpr int kDesignWidth = 475;
    static constexpr int kDesignHeight = 106;

    explicit ccMsgBox(QWidget* parent = nullptr);

    ApplicationIconCanvas* cvsAppIcon() const;
    QLabel* lblHeader() const;
    QLabel* lblDescription() const;
    QPushButton* btnDismiss() const;

    // The window that hosts the pane; null once that window is gone.
    WindowBVK* ownerWindow() const { return mOwnerWindow; }
    void SetOwnerWindow(WindowBVK* window) { mOwnerWindow = window; }

    void Event_Opening();
    void btnDismiss_Pressed();

signals:
    void Opening();

protected:
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    QPointer<WindowBVK> mOwnerWindow;
    bool mOpened = false;
};
