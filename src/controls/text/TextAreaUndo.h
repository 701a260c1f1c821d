#pragma once

#include "controls/MenuCommandTarget.h"
#include "controls/text/TextControlEvents.h"
#include "controls/text/TextUndoHistory.h"

#include <QList>
#include <QStringList>
#include <QTextCursor>
#include <QTextEdit>

#include <functional>

class QMenu;
class TextFindBar;

// The program's text area. A multi-line area that can be edited leaves undo
// to its document and finds text through a small find bar of its own; a
// single-line area keeps its own history, tidies a trailing line end and
// reports Return as Action. It can be a number or currency field, answers
// the Edit menu while it has the focus and raises its own events to its
// owner after its own bookkeeping. Events with an answer are handlers the
// owner sets (none counts as "not consumed"). Main thread only.
class TextAreaUndo : public QTextEdit, public TextControlEvents, public MenuCommandTarget {
    Q_OBJECT
public:
    // Paragraph alignments as the styled-text calls number them.
    enum TextAlignment : int { kAlignDefault = 0, kAlignLeft = 1, kAlignCenter = 2, kAlignRight = 3 };
    static constexpr bool kOwnContextMenu = false;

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
    void AddText(const QString& text);
    void Paste();
    qint64 SelectionStart() const;
    qint64 SelectionLength() const;

    // ---- History -------------------------------------------------------------------
    void ResetHistory();
    void UndoAction();
    bool CanUndo() const;
    QString LastText() const { return mHistory.LastText(); }
    QStringList History() const { return mHistory.Entries(); }
    // The styled form and the alignment codes of each state, in step with History.
    QStringList StyledHistory() const { return mHistory.StyledEntries(); }
    QStringList AlignmentHistory() const { return mHistory.AlignmentEntries(); }
    void StyleReplace(const QString& find, const QString& replacement);
    void StyleReplaceAll(const QString& find, const QString& replacement);

    // ---- Paragraphs and selection ----------------------------------------------------
    // Codes: 0 left, 1 centre, 2 right, -1 default, -2 any other.
    QList<qint64> ParaghraphAlignments() const;
    void SetParaghraphAlignments(const QList<qint64>& codes);
    void SaveSelection();
    void RestoreSelection();
    // Brackets a batch of changes into one edit.
    void BeginEditBatch();
    void EndEditBatch();
    bool SelBold() const;
    void SetSelBold(bool on);
    bool SelItalic() const;
    void SetSelItalic(bool on);
    bool SelUnderline() const;
    void SetSelUnderline(bool on);
    int SelAlignment() const;
    void SetSelAlignment(int alignment);

    void ValidateField();

    // ---- Find ----------------------------------------------------------------------
    // 1 shows the find bar, 2 finds the next match, 3 the previous one.
    void FindPanelAction(int action);
    TextFindBar* FindBar() const { return mFindBar; }

    // ---- Edit menu -----------------------------------------------------------------
    void CreatePopup(QMenu* base);
    void HandleMenuAction(const QString& action);
    Q_INVOKABLE void Event_MenuBarSelected();
    bool HandleMenuCommand(MenuCommand command) override;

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
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    void Event_Opening();
    void Event_TextChanged();
    void FixScrollbars();
    // Takes the selection away without touching the clipboard.
    void DeleteSelection();
    // Selects the first match of find from `from` on and replaces it through
    // the selection; where it stood, -1 for no match.
    qsizetype ReplaceNext(const QString& find, const QString& replacement, qsizetype from);
    bool Editable() const { return !isReadOnly(); }

    // A single-line area's own history; each state carries the styled data
    // and the paragraph alignments with its text.
    TextUndoHistory mHistory;
    bool mKeepSelectionOnLosingFocus = false;
    qint64 SavedSelLength = 0;
    qint64 SavedSelStart = 0;
    bool mMultiLine = true;
    bool mOpened = false;
    bool mTidying = false;
    QTextCursor mEditingBracket;
    TextFindBar* mFindBar = nullptr;
};
