/*
 * Maps a menu command to the matching slot of a Qt control, trying the control's class step by
 * step. Text controls take five edit commands; item views and spin boxes take only Select All.
 */
#include "controls/StandardControlCommands.h"

#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>

namespace {

// Delete stays out: Qt gives none of its controls a slot for it.
template <typename Text>
bool RunOnText(Text* text, MenuCommand command)
{
    // The text classes share no base class that declares these slots, so the template binds them
    // by name.
    switch (command) {
    case MenuCommand::EditUndo:
        text->undo();
        return true;
    case MenuCommand::EditCut:
        text->cut();
        return true;
    case MenuCommand::EditCopy:
        text->copy();
        return true;
    case MenuCommand::EditPaste:
        text->paste();
        return true;
    case MenuCommand::EditSelectAll:
        text->selectAll();
        return true;
    default:
        return false;
    }
}

} // namespace

namespace StandardControlCommands {

bool Run(QWidget* control, MenuCommand command)
{
    // A null control fails every cast and ends at false.
    if (auto* line = qobject_cast<QLineEdit*>(control)) {
        return RunOnText(line, command);
    }
    if (auto* text = qobject_cast<QTextEdit*>(control)) {
        return RunOnText(text, command);
    }
    if (auto* plain = qobject_cast<QPlainTextEdit*>(control)) {
        return RunOnText(plain, command);
    }
    // For a list, EditCopy stops here with false, while EditSelectAll goes on and selects its
    // items.
    if (command != MenuCommand::EditSelectAll) {
        return false;
    }
    if (auto* view = qobject_cast<QAbstractItemView*>(control)) {
        view->selectAll();
        return true;
    }
    if (auto* spin = qobject_cast<QAbstractSpinBox*>(control)) {
        spin->selectAll();
        return true;
    }
    return false;
}

} // namespace StandardControlCommands
