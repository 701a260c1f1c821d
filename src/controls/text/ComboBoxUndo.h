#pragma once

#include "controls/text/TextUndoHistory.h"

#include <QComboBox>
#include <QStringList>

#include <functional>

class QMenu;

// The program's editable combo box. Its history records only what a forced
// check finds (a text changed without a change notice); its secondary click
// shows the edit menu, whose Undo steps back through that history. It takes
// no part in the Edit menu of the menu bar. Events with an answer are
// handlers the owner sets (none counts as "not consumed"). Main thread only.
class ComboBoxUndo : public QComboBox {
    Q_OBJECT
public:
    explicit ComboBoxUndo(QWidget* parent = nullptr);

    // Empties the history; the current text becomes its only entry.
    void ResetHistory();
    // Records and announces a text that changed without a change notice.
    void ForceCheckTextChanged();
    void UndoAction();
    QStringList History() const { return mHistory.Entries(); }
    // Appends a row and keeps the tag with it.
    void AddRowWithTag(const QString& text, const QVariant& tag);

    // The edit menu: built afresh at each opening, performed by caption.
    void PopulateBase(QMenu* base);
    void HandleItem(const QAction* item);

    std::function<bool(const QString& key)> KeyDown;
    std::function<bool(qint64 x, qint64 y)> MouseDown;

signals:
    void FocusLost();
    void FocusReceived();
    void TextChanged();
    void Opening();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    void Event_TextChanged(const QString& text);
    bool Event_ContextClick(const QPoint& globalPosition);
    qint64 SelectionStart() const;
    qint64 SelectionLength() const;
    void SetTextAndSelection(const QString& text, qint64 start, qint64 length);

    // Its last text is the last one a change notice or a forced check saw.
    TextUndoHistory mHistory;
    bool mHasFocus = false;
    bool mOpened = false;
};
