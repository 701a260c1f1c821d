#pragma once

#include <QLabel>

// The program's label: plain text that cannot be selected.
class ApplicationLabelBVK : public QLabel {
    Q_OBJECT
public:
    explicit ApplicationLabelBVK(const QString& text = QString(), QWidget* parent = nullptr)
        : QLabel(text, parent)
    {
        setTextFormat(Qt::PlainText);
        setTextInteractionFlags(Qt::NoTextInteraction);
    }
};
