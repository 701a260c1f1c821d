/*
 * Records the texts of a control and steps back through them. Offer judges each new text against
 * the last one seen, which it does not update itself: the control must call SetLastText
 * afterwards.
 */
#include "controls/text/TextUndoHistory.h"

bool TextUndoHistory::Offer(const State& state)
{
    if (state.Text.compare(mLastText, Qt::CaseInsensitive) == 0) {
        return false;
    }
    if (!mUndoing) {
        mStates.append(state);
        while (mStates.size() > mLimit) {
            mStates.removeFirst();
        }
    }
    return true;
}

bool TextUndoHistory::Undo(const std::function<void(const State&)>& apply)
{
    // The last state is the current one, so going back needs two. With A, B, C it applies B and
    // keeps A, B.
    if (mStates.size() < 2) {
        return false;
    }
    // Showing the earlier text makes the control call Offer again; the flag stops that text from
    // being appended as a new state.
    mUndoing = true;
    apply(mStates.at(mStates.size() - 2));
    mStates.removeLast();
    mUndoing = false;
    return true;
}

QStringList TextUndoHistory::Entries() const
{
    QStringList texts;
    for (const State& state : mStates) {
        texts << state.Text;
    }
    return texts;
}

QStringList TextUndoHistory::StyledEntries() const
{
    QStringList styled;
    for (const State& state : mStates) {
        styled << state.Styled;
    }
    return styled;
}

QStringList TextUndoHistory::AlignmentEntries() const
{
    QStringList alignments;
    for (const State& state : mStates) {
        alignments << state.Alignments;
    }
    return alignments;
}
