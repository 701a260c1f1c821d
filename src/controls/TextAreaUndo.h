#pragma once

#include <QTextEdit>

// A text area with its own undo history. Stand-in: the history is the
// document's own.
class TextAreaUndo : public QTextEdit {
    Q_OBJECT
public:
    explicit TextAreaUndo(QWidget* parent = nullptr);

    // Empties the history and keeps the current state as its start.
    void ResetHistory();
};
