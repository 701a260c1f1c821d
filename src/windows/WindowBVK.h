#pragma once

#include <QWidget>

// Base window of every program window.
class WindowBVK : public QWidget {
    Q_OBJECT
public:
    explicit WindowBVK(QWidget* parent = nullptr);

    // Shows the window without making it modal; brings the program to the
    // front first unless noActivate is set.
    void Show(const QString& unused = QString(), bool noActivate = false);

    // 1 utility window, 2 alert panel, 3 document window; others change nothing.
    void SetAnimationStyle(int style);
    int AnimationStyle() const { return mAnimationStyle; }

    // True once the window's closing has run (a cancelled close leaves it false).
    bool ClosedForSureBVK() const { return mClosedForSure; }

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    int mAnimationStyle = 0;
    bool mClosedForSure = false;
};
