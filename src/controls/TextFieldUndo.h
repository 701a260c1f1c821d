#pragma once

#include <QLineEdit>

// A one-line text field with its own undo history. Stand-in: the history is
// the field's own.
class TextFieldUndo : public QLineEdit {
    Q_OBJECT
public:
    explicit TextFieldUndo(QWidget* parent = nullptr);

    // Empties the history; the current text becomes its only entry.
    void ResetHistory();
};
