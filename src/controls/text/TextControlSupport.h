#pragma once

#include <QString>

#include <functional>

class QKeyEvent;

// Small pieces the text controls share.
namespace TextControlSupport {

// The key as the controls' key handling sees it: Return is CR (13), keypad
// Enter is ETX (3), keys with Control or Meta held give empty text (they are
// commands, not characters), every other key its text.
QString KeyTextOf(const QKeyEvent* event);

// Whether the key is Return or Enter.
bool IsEnterKey(const QString& key);

// The key asks for Undo or Redo, which the controls answer from their own
// history rather than the editor's.
bool IsUndoOrRedo(const QKeyEvent* event);

// Speaks the selected part when there is one, else the whole text, cutting
// off speech in progress; Stop speaks one blank with interruption.
void StartSpeaking(const QString& selected, const QString& text);
void StopSpeaking();

// The text without one trailing line end (CR LF, else CR, else LF); the text
// unchanged when it ends in none.
QString WithoutTrailingLineEnd(const QString& text);

// Every occurrence of find (letter case aside) from the position on; -1 for none.
qsizetype FindFrom(const QString& text, const QString& find, qsizetype from);

// Replaces every occurrence of find (letter case aside), one edit each
// through replaceAt (position, length), searching on behind each
// replacement. An occurrence that already reads as its replacement is
// passed over, and a control that refuses an edit ends the search, so it
// always ends. find must not be empty.
void ReplaceAll(const std::function<QString()>& text, const QString& find, const QString& replacement,
                const std::function<void(qsizetype, qsizetype)>& replaceAt);

} // namespace TextControlSupport
