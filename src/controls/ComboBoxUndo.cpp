/*
 * Tracks the last known text, so that ForceCheckTextChanged raises TextChangedBVK only for a
 * change that currentTextChanged did not report.
 */
#include "controls/ComboBoxUndo.h"

#include <QLineEdit>
#include <QSignalBlocker>

ComboBoxUndo::ComboBoxUndo(QWidget* parent)
    : QComboBox(parent)
{
    setEditable(true);
    connect(this, &QComboBox::currentTextChanged, this, [this](const QString& text) { mLastText = text; });
}

void ComboBoxUndo::ResetHistory()
{
    if (QLineEdit* edit = lineEdit()) {
        // Quietly: the last known text stays as it was.
        const QSignalBlocker quiet(edit);
        // Setting the text, even to itself, clears QLineEdit's undo history.
        edit->setText(edit->text());
    }
}

void ComboBoxUndo::ForceCheckTextChanged()
{
    const QString text = currentText();
    if (text != mLastText) {
        mLastText = text;
        emit TextChangedBVK();
    }
}
