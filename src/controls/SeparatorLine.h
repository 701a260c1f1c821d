#pragma once

#include <QFrame>

// A thin horizontal line between groups of controls.
class SeparatorLine : public QFrame {
    Q_OBJECT
public:
    explicit SeparatorLine(QWidget* parent = nullptr)
        : QFrame(parent)
    {
        setFrameShape(QFrame::HLine);
        setFrameShadow(QFrame::Plain);
        setForegroundRole(QPalette::Mid);
    }
};
