#pragma once

#include <QFrame>

// A thin horizontal line between groups of controls.
class ApplicationSeparatorBVK : public QFrame {
    Q_OBJECT
public:
    explicit ApplicationSeparatorBVK(QWidget* parent = nullptr)
        : QFrame(parent)
    {
        setFrameShape(QFrame::HLine);
        setFrameShadow(QFrame::Plain);
        setForegroundRole(QPalette::Mid);
    }
};
