#pragma once

#include <QString>
#include <QStringList>

#include <functional>
#include <limits>

// The undo history the text controls keep of their own texts: the oldest
// entry first, the current text last. A text that differs from the last one
// the control saw only in letter case is no new entry, and nothing is
// recorded while an undo is being applied. Main thread only.
class TextUndoHistory {
public:
    static constexpr qsizetype kNoLimit = std::numeric_limits<qsizetype>::max();

    // Holds at most limit entries, dropping the oldest.
    explicit TextUndoHistory(qsizetype limit = kNoLimit)
        : mLimit(limit)
    {
    }

    // The text becomes the only entry; the last text seen stays as it was.
    void Reset(const QString& text) { mEntries = QStringList{text}; }

    // The control's last text, against which a change is compared.
    QString LastText() const { return mLastText; }
    void SetLastText(const QString& text) { mLastText = text; }

    // False for a text that differs from the last text seen only in letter
    // case; otherwise true, recording it unless an undo is being applied.
    bool Offer(const QString& text);

    bool CanUndo() const { return mEntries.size() > 1; }

    // Hands the entry before the last to apply (the control shows it) and
    // drops the last; false, with nothing applied, when there is none.
    bool Undo(const std::function<void(const QString&)>& apply);

    QStringList Entries() const { return mEntries; }

private:
    qsizetype mLimit;
    QStringList mEntries;
    QString mLastText;
    bool mUndoing = false;
};
