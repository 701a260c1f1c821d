// The area's Edit-menu commands.
#include "controls/text/TextAreaUndo.h"

#include "controls/MenuBarLookup.h"
#include "controls/text/TextControlSupport.h"

#include <QApplication>
#include <QClipboard>

void TextAreaUndo::Event_MenuBarSelected()
{
    if (Editable() && MenuBarLookup::Item(QStringLiteral("EditUndo"))) {
        if (mMultiLine) {
            if (document()->isUndoAvailable()) {
                MenuBarLookup::Enable(QStringLiteral("EditUndo"));
            }
            MenuBarLookup::Enable(QStringLiteral("EditFind"));
            MenuBarLookup::Enable(QStringLiteral("FindNext"));
            MenuBarLookup::Enable(QStringLiteral("FindPrevious"));
        } else if (mHistory.CanUndo()) {
            MenuBarLookup::Enable(QStringLiteral("EditUndo"));
        }
    }
    const QString whole = toPlainText();
    if (!whole.isEmpty() && SelectionLength() != whole.size()) {
        MenuBarLookup::Enable(QStringLiteral("EditSelectAll"));
    }
    if (!whole.isEmpty()) {
        MenuBarLookup::Enable(QStringLiteral("SpeechStartSpeaking"));
    }
    MenuBarLookup::Enable(QStringLiteral("SpeechStopSpeaking"));
    emit MenuBarSelected();
}

bool TextAreaUndo::HandleMenuCommand(const QString& itemName)
{
    if (itemName == QLatin1String("EditUndo")) {
        UndoAction();
    } else if (itemName == QLatin1String("EditCut")) {
        if (mMultiLine) {
            cut();
        } else {
            QApplication::clipboard()->setText(SelectedText());
            SetSelectedText(QString());
        }
    } else if (itemName == QLatin1String("EditPaste")) {
        Paste();
    } else if (itemName == QLatin1String("EditClear")) {
        if (mMultiLine) {
            textCursor().removeSelectedText();
        } else {
            SetSelectedText(QString());
        }
    } else if (itemName == QLatin1String("EditSelectAll")) {
        selectAll();
    } else if (itemName == QLatin1String("EditFind")) {
        FindPanelAction(1);
    } else if (itemName == QLatin1String("FindNext")) {
        FindPanelAction(2);
    } else if (itemName == QLatin1String("FindPrevious")) {
        FindPanelAction(3);
    } else if (itemName == QLatin1String("SpeechStartSpeaking")) {
        TextControlSupport::StartSpeaking(SelectedText(), toPlainText());
    } else if (itemName == QLatin1String("SpeechStopSpeaking")) {
        TextControlSupport::StopSpeaking();
    } else {
        return false;
    }
    return true;
}
