#pragma once

#include "controls/text/TextControlEvents.h"
#include "controls/text/TextUndoHistory.h"

#include <QList>
#include <QStringList>
#include <QTextCursor>
#include <QTextEdit>

#include <functional>

class TextFindBar;

// The program's text area. A multi-line area that can be edited leaves undo
// to its document and finds text through a small find bar of its own; a
// single-line area keeps its own history, tidies a trailing line end and
// reports Return as Action. It can be a number or currency field, answers
// the Edit menu while it has the focus and raises its own events to its
// owner after its own bookkeeping. Events with an answer are handlers the
// owner sets (none counts as "not consumed"). Main thread only.
class TextAreaUndo : public QTextEdit, public TextControlEvents {
    Q_OBJECT
public:
    explicit TextAreaUndo(QWidget* parent = nullptr);

    // ---- Settings ------------------------------------------------------------------
    bool MultiLine() const { return mMultiLine; }
    void SetMultiLine(bool multiLine);
    bool DisableUndo = false;
    bool NumberField = false;
    bool NumberFieldAllowNegative = false;
    bool NumberFieldAllowDecimal = false;
    bool NumberFieldAllowEmpty = false;
    bool CurrencyField = false;
    bool KeepSelectionOnLosingFocus() const { return mKeepSelectionOnLosingFocus; }
    void SetKeepSelectionOnLosingFocus(bool keep) { mKeepSelectionOnLosingFocus = keep; }

    // ---- State ---------------------------------------------------------------------
    bool HasFocus = false;

    // ---- Text ----------------------------------------------------------------------
    QString Text() const { return toPlainText(); }
    void SetText(const QString& text);
    QString SelectedText() const;
    void SetSelectedText(const QString& text);
    void Paste();
    qint64 SelectionStart() const;
    qint64 SelectionLength() const;

    // ---- History -------------------------------------------------------------------
    void ResetHistory();
    void UndoAction();
    QString LastText() const { return mHistory.LastText(); }
    QStringList History() const { return mHistory.Entries(); }

    void ValidateField();

    // ---- Find ----------------------------------------------------------------------
    // 1 shows the find bar, 2 finds the next match, 3 the previous one.
    void FindPanelAction(int action);
    TextFindBar* FindBar() const { return mFindBar; }

    // ---- Edit menu -----------------------------------------------------------------
    Q_INVOKABLE void Event_MenuBarSelected();
    Q_INVOKABLE bool HandleMenuCommand(const QString& itemName);

signals:
    void Action();
    void TextChanged();
    void Opening();
    void FocusReceived();
    void FocusLost();
    void MenuBarSelected();
    void DoubleClick(qint64 x, qint64 y);

protected:
    bool event(QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    void Event_Opening();
    void Event_TextChanged();
    void FixScrollbars();
    bool Editable() const { return !isReadOnly(); }

    // A single-line area's own history.
    TextUndoHistory mHistory;
    bool mKeepSelectionOnLosingFocus = false;
    bool mMultiLine = true;
    bool mOpened = false;
    bool mTidying = false;
    TextFindBar* mFindBar = nullptr;
};
