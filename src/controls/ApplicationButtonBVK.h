#pragma once

#include <QPushButton>

// The program's push button; Pressed is raised when it is clicked.
class ApplicationButtonBVK : public QPushButton {
    Q_OBJECT
public:
    explicit ApplicationButtonBVK(const QString& caption = QString(), QWidget* parent = nullptr)
        : QPushButton(caption, parent)
    {
        connect(this, &QPushButton::clicked, this, &ApplicationButtonBVK::Pressed);
    }

signals:
    void Pressed();
};
