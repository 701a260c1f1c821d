#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <limits>

// The undo history the text controls keep of their own texts: the oldest
// state first, the current one last. A state is the text, and for a text
// area also its styled form and its paragraph alignment codes, so the three
// are recorded, kept and dropped together. A text that differs from the last
// one the control saw only in letter case is no new state, and nothing is
// recorded while an undo is being applied. Main thread only.
class TextUndoHistory {
public:
    static constexpr qsizetype kNoLimit = std::numeric_limits<qsizetype>::max();

    struct State {
        QString Text;
        // The styled text as HTML; empty where the control shows plain text.
        QString Styled;
        // The paragraphs' alignment codes joined by ","; empty where the
        // control has no styled paragraphs.
        QString Alignments;
    };

    // Holds at most limit states, dropping the oldest.
    explicit TextUndoHistory(qsizetype limit = kNoLimit)
        : mLimit(limit)
    {
    }

    // The state becomes the only one; the last text seen stays as it was.
    void Reset(const State& state) { mStates = QList<State>{state}; }
    void Reset(const QString& text) { Reset(State{text, QString(), QString()}); }

    // The control's last text, against which a change is compared.
    QString LastText() const { return mLastText; }
    void SetLastText(const QString& text) { mLastText = text; }

    // False for a text that differs from the last text seen only in letter
    // case; otherwise true, recording it unless an undo is being applied.
    bool Offer(const State& state);
    bool Offer(const QString& text) { return Offer(State{text, QString(), QString()}); }

    bool CanUndo() const { return mStates.size() > 1; }

    // Hands the state before the last to apply (the control shows it) and
    // drops the last; false, with nothing applied, when there is none.
    bool Undo(const std::function<void(const State&)>& apply);

    QList<State> States() const { return mStates; }
    QStringList Entries() const;
    QStringList StyledEntries() const;
    QStringList AlignmentEntries() const;

private:
    qsizetype mLimit;
    QList<State> mStates;
    QString mLastText;
    bool mUndoing = false;
};
