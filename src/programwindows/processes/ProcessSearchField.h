#pragma once

#include <QLineEdit>

class QToolButton;

// The Processes window's search field: a one-line field with a clear button
// that reports every change of its text. The clear button takes the focus
// from the keyboard, right after the field.
class ProcessSearchField : public QLineEdit {
    Q_OBJECT
public:
    explicit ProcessSearchField(QWidget* parent = nullptr);

signals:
    void TextChanged();

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QToolButton* mClear = nullptr;
};
