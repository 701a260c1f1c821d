#pragma once

#include <QPushButton>

// The program's push button; Pressed is raised when it is clicked.
class PushButton : public QPushButton {
    Q_OBJECT
public:
    explicit PushButton(const QString& caption = QString(), QWidget* parent = nullptr)
        : QPushButton(caption, parent)
    {
        connect(this, &QPushButton::clicked, this, &PushButton::Pressed);
    }

signals:
    void Pressed();
};
