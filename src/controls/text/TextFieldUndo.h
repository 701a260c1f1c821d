#pragma once

#include "controls/MenuCommandTarget.h"
#include "controls/text/TextControlEvents.h"
#include "controls/text/TextUndoHistory.h"

#include <QLineEdit>
#include <QStringList>

#include <functional>

class QMenu;

// The program's single-line text field. It keeps its own history of its
// last 21 texts for Undo, tidies a trailing line end, can be a number,
// currency or link field, answers the Edit menu while it has the focus, and
// raises its own events to its owner after its own bookkeeping. Events with
// an answer are handlers that the owner sets (none counts as "not consumed");
// the others are signals. Main thread only.
class TextFieldUndo : public QLineEdit, public TextControlEvents, public MenuCommandTarget {
    Q_OBJECT
public:
    static constexpr int kHistoryLimit = 21;
    // The field's own edit menu is switched off; the desktop's applies.
    static constexpr bool kOwnContextMenu = false;

    explicit TextFieldUndo(QWidget* parent = nullptr);

    // ---- Modes the owner sets -----------------------------------------------------
    bool CaptureEnterKey = false;
    bool CurrencyField = false;
    bool NumberField = false;
    bool NumberFieldAllowDecimal = false;
    bool NumberFieldAllowEmpty = false;
    bool NumberFieldAllowFirstPlus = false;
    bool NumberFieldAllowNegative = false;
    bool URLField = false;
    // Whether the field shows a focus ring; with no border and no ring the
    // field clips its drawing to its bounds.
    bool FocusRing = true;

    // ---- State ---------------------------------------------------------------------
    bool HasFocus = false;

    // ---- History -------------------------------------------------------------------
    void ResetHistory();
    void UndoAction();
    bool CanUndo() const;
    QStringList History() const { return mHistory.Entries(); }
    QString LastText() const { return mHistory.LastText(); }
    // Replace through the selection, as the user's own edits do; the search
    // ignores letter case.
    void StyleReplace(const QString& find, const QString& replacement);
    void StyleReplaceAll(const QString& find, const QString& replacement);

    // ---- Modes at work -------------------------------------------------------------
    void ValidateField();
    bool Password() const;
    void SetPassword(bool on);
    void SetClipsToBounds(bool on) { mClipsToBounds = on; }
    bool ClipsToBounds() const { return mClipsToBounds; }
    void SetFocus();

    // ---- Edit menu -----------------------------------------------------------------
    void CreatePopup(QMenu* base);
    // The desktop's edit menu for the field, its Undo stepping back through
    // the field's own history; the caller owns it.
    QMenu* CreateDesktopContextMenu();
    void HandleMenuAction(const QString& action);
    // The Edit menu is about to open while the field has the focus.
    Q_INVOKABLE void Event_MenuBarSelected();
    // A chosen Edit item; true when the field carried it out.
    bool HandleMenuCommand(MenuCommand command) override;

signals:
    void TextChanged();
    void Action();
    void DoublePressed(qint64 x, qint64 y);
    void FocusReceived();
    void FocusLost();
    void MenuBarSelected();
    void Opening();

protected:
    bool event(QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    void Event_Opening();
    void Event_TextChanged();
    void ApplyClippingRule();
    void ShowLinkColour(const QColor& colour);
    void OpenLink();

    TextUndoHistory mHistory{kHistoryLimit};
    bool mOpened = false;
    bool mClipsToBounds = false;
    bool mMouseDownConsumed = false;
    bool mTidying = false;
};
