/*
 * Gives the text controls shared helpers for keys, speech, line ends and replacing text. The
 * functions keep no state of their own: callers pass the text in, and ReplaceAll reads and edits
 * through the callbacks it is given.
 */
#include "controls/text/TextControlSupport.h"

#include "platform/Speech.h"

#include <QKeyEvent>
#include <QKeySequence>

namespace TextControlSupport {

QString KeyTextOf(const QKeyEvent* event)
{
    if (!event) {
        return QString();
    }
    // Return and Enter are tested before the modifiers, so they keep their codes even with Control
    // held.
    if (event->key() == Qt::Key_Return) {
        return QStringLiteral("\r");
    }
    if (event->key() == Qt::Key_Enter) {
        return QString(QChar(3));
    }
    if (event->modifiers() & (Qt::ControlModifier | Qt::MetaModifier)) {
        return QString();
    }
    return event->text();
}

bool IsEnterKey(const QString& key)
{
    return !key.isEmpty() && (key.at(0).unicode() == 13 || key.at(0).unicode() == 3);
}

bool IsUndoOrRedo(const QKeyEvent* event)
{
    return event && (event->matches(QKeySequence::Undo) || event->matches(QKeySequence::Redo));
}

void StartSpeaking(const QString& selected, const QString& text)
{
    Platform::Speaker().Speak(selected.isEmpty() ? text : selected, true);
}

void StopSpeaking()
{
    Platform::Speaker().Speak(QStringLiteral(" "), true);
}

QString WithoutTrailingLineEnd(const QString& text)
{
    // The pair is tested first; otherwise "a\r\n" would lose its LF and keep the CR.
    if (text.endsWith(QStringLiteral("\r\n"))) {
        return text.left(text.size() - 2);
    }
    if (text.endsWith(QLatin1Char('\r')) || text.endsWith(QLatin1Char('\n'))) {
        return text.left(text.size() - 1);
    }
    return text;
}

qsizetype FindFrom(const QString& text, const QString& find, qsizetype from)
{
    return text.indexOf(find, from, Qt::CaseInsensitive);
}

void ReplaceAll(const std::function<QString()>& text, const QString& find, const QString& replacement,
                const std::function<void(qsizetype, qsizetype)>& replaceAt)
{
    qsizetype from = 0;
    for (;;) {
        const QString before = text();
        const qsizetype at = FindFrom(before, find, from);
        if (at < 0) {
            return;
        }
        // Searching on behind the new text keeps a replacement that contains the find text from
        // being matched again: "a" to "aa" in "aXa" replaces at 0, goes on from 2, replaces at 3
        // and ends with "aaXaa".
        from = at + replacement.size();
        // Replacing a match by itself would leave the text unchanged, and the test below would
        // take that for a refusal and stop too early.
        if (QStringView(before).mid(at, find.size()) == replacement) {
            continue;
        }
        replaceAt(at, find.size());
        // A control that refuses the edit (a field's length limit, say).
        if (text() == before) {
            return;
        }
    }
}

} // namespace TextControlSupport
