#pragma once

#include <QLineEdit>

// The Processes window's search field: a one-line field with a clear button
// that reports every change of its text.
class ProcessSearchFieldBVK : public QLineEdit {
    Q_OBJECT
public:
    explicit ProcessSearchFieldBVK(QWidget* parent = nullptr);

signals:
    void TextChanged();
};
