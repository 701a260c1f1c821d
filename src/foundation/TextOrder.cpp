/*
 * Compares two texts one UTF-16 unit at a time, folding ASCII letters itself and handing over to
 * Qt at the first differing pair that involves a non-ASCII unit.
 */
#include "foundation/TextOrder.h"

#include <QString>

#include <algorithm>

namespace TextOrder {

namespace {

char16_t FoldAscii(char16_t c)
{
    return c >= u'A' && c <= u'Z' ? char16_t(c + (u'a' - u'A')) : c;
}

} // namespace

int CompareCaseInsensitive(QStringView a, QStringView b)
{
    const qsizetype common = std::min(a.size(), b.size());
    for (qsizetype i = 0; i < common; ++i) {
        const char16_t x = a[i].unicode();
        const char16_t y = b[i].unicode();
        if (x == y) {
            continue;
        }
        if (x >= 0x80 || y >= 0x80) {
            // Qt folds the rest, from the whole character on.
            const qsizetype from = i > 0 && a[i - 1].isHighSurrogate() ? i - 1 : i;
            // The skipped prefix differs at most in ASCII case, so comparing only the tails gives
            // the order of the whole texts.
            return QtPrivate::compareStrings(a.sliced(from), b.sliced(from), Qt::CaseInsensitive);
        }
        const char16_t foldedX = FoldAscii(x);
        const char16_t foldedY = FoldAscii(y);
        // Folding is to lower case, so "_" (0x5F) comes before "Z", which counts as "z" (0x7A).
        if (foldedX != foldedY) {
            return foldedX < foldedY ? -1 : 1;
        }
    }
    return a.size() == b.size() ? 0 : (a.size() < b.size() ? -1 : 1);
}

} // namespace TextOrder
