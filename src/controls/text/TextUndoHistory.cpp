#include "controls/text/TextUndoHistory.h"

bool TextUndoHistory::Offer(const QString& text)
{
    if (text.compare(mLastText, Qt::CaseInsensitive) == 0) {
        return false;
    }
    if (!mUndoing) {
        mEntries.append(text);
        while (mEntries.size() > mLimit) {
            mEntries.removeFirst();
        }
    }
    return true;
}

bool TextUndoHistory::Undo(const std::function<void(const QString&)>& apply)
{
    if (mEntries.size() < 2) {
        return false;
    }
    mUndoing = true;
    apply(mEntries.at(mEntries.size() - 2));
    mEntries.removeLast();
    mUndoing = false;
    return true;
}
