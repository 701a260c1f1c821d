#pragma once

#include <QString>

class QAction;
class QMenu;

// The edit menu of the text controls' secondary click: Undo; Cut, Copy,
// Paste, Delete; Select All; and a Speech submenu. Each control works out
// which entries apply; this builds the menu from that. Main thread only.
namespace EditContextMenu {

// The entries' action names, which are also their captions.
inline const QString kUndo = QStringLiteral("Undo");
inline const QString kCut = QStringLiteral("Cut");
inline const QString kCopy = QStringLiteral("Copy");
inline const QString kPaste = QStringLiteral("Paste");
inline const QString kDelete = QStringLiteral("Delete");
inline const QString kSelectAll = QStringLiteral("Select All");
inline const QString kStartSpeaking = QStringLiteral("Start Speaking");
inline const QString kStopSpeaking = QStringLiteral("Stop Speaking");

struct Entries {
    bool IncludeUndo = true;
    QString UndoCaption = kUndo;
    bool Undo = false;
    bool Cut = false;
    bool Copy = false;
    bool Paste = false;
    bool Delete = false;
    bool SelectAll = false;
    bool StartSpeaking = false;
    // Items carry their action name as tag; else an empty tag (the combo box
    // goes by caption).
    bool TagItems = true;
};

// Appends the entries to the menu. Stop Speaking is always enabled.
void Build(QMenu* base, const Entries& entries);

// The action an item stands for: its tag, or its caption when tagless.
QString ActionOf(const QAction* item);

// Whether the clipboard holds text now.
bool ClipboardHasText();

} // namespace EditContextMenu
