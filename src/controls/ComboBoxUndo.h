#pragma once

#include <QComboBox>

// An editable combo box with its own undo history. Stand-in: the history is
// the edit field's own; the last known text is kept for change checks.
class ComboBoxUndo : public QComboBox {
    Q_OBJECT
public:
    explicit ComboBoxUndo(QWidget* parent = nullptr);

    // Empties the history; the current text becomes its only entry.
    void ResetHistory();
    // Records a text that changed without a change notice.
    void ForceCheckTextChanged();

signals:
    void TextChangedBVK();

private:
    QString mLastText;
};
