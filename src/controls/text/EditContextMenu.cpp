/*
 * Builds the shared edit menu from the flags a control passes in and later turns a chosen item
 * back into an action name. Build and ActionOf depend on each other: an item has its action as
 * tag, or an empty tag and a caption equal to the action.
 */
#include "controls/text/EditContextMenu.h"

#include "controls/ExtensionMenu.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QMenu>

namespace EditContextMenu {

namespace {

void Append(QMenu* base, const Entries& entries, const QString& caption, const QString& action, bool enabled)
{
    ExtensionMenu::Append(base, caption, entries.TagItems ? QVariant(action) : QVariant(QString()), enabled, nullptr,
                          false, QString(), true, -1);
}

} // namespace

void Build(QMenu* base, const Entries& entries)
{
    if (!base) {
        return;
    }
    if (entries.IncludeUndo) {
        // Undo is the one entry whose caption can differ from its action. A control that changes
        // the caption needs tagged items, or ActionOf returns the changed caption.
        Append(base, entries, entries.UndoCaption, kUndo, entries.Undo);
    }
    // Also when Undo is left out: the menu then opens with a separator.
    ExtensionMenu::AddSeparator(base);
    Append(base, entries, kCut, kCut, entries.Cut);
    Append(base, entries, kCopy, kCopy, entries.Copy);
    Append(base, entries, kPaste, kPaste, entries.Paste);
    Append(base, entries, kDelete, kDelete, entries.Delete);
    ExtensionMenu::AddSeparator(base);
    Append(base, entries, kSelectAll, kSelectAll, entries.SelectAll);
    ExtensionMenu::AddSeparator(base);
    // addMenu does not take ownership, so the submenu is given base as its parent and is deleted
    // with it.
    auto* speech = new QMenu(QStringLiteral("Speech"), base);
    Append(speech, entries, kStartSpeaking, kStartSpeaking, entries.StartSpeaking);
    Append(speech, entries, kStopSpeaking, kStopSpeaking, true);
    base->addMenu(speech);
}

QString ActionOf(const QAction* item)
{
    if (!item) {
        // An empty name matches none of the actions, so a null item leads to nothing being done.
        return QString();
    }
    const QString tag = item->data().toString();
    return tag.isEmpty() ? item->text() : tag;
}

bool ClipboardHasText()
{
    const QClipboard* clipboard = QApplication::clipboard();
    return clipboard && !clipboard->text().isEmpty();
}

} // namespace EditContextMenu
