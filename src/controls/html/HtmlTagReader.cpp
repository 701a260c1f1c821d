#include "controls/html/HtmlTagReader.h"

#include "controls/html/HtmlEntities.h"

#include <algorithm>

namespace {

// Names longer than this are none the reader is asked about; only this much
// of one is kept while it is read.
constexpr qsizetype kLongestName = 16;
// A reference is at most this many characters after its '&', its ';' among them.
constexpr qsizetype kLongestReference = 9;

// Lower case as Qt's reader makes it, in place for the usual names.
void Lower(QString& name)
{
    for (QChar& c : name) {
        if (c.unicode() >= 0x80) {
            name = name.toLower();
            return;
        }
        if (c >= u'A' && c <= u'Z') {
            c = QChar(c.unicode() + (u'a' - u'A'));
        }
    }
}

bool EndsBareWord(QStringView page, qsizetype at)
{
    const QChar c = page[at];
    return c == u'>' || c == u'<' || c == u'=' || c.isSpace()
           || (c == u'/' && at + 1 < page.size() && page[at + 1] == u'>');
}

} // namespace

HtmlTagReader::HtmlTagReader(QStringView page)
    : mPage(page)
{
}

void HtmlTagReader::EatSpace()
{
    // A paragraph separator is a space that ends a word but is not eaten.
    while (mPos < mPage.size() && mPage[mPos].isSpace() && mPage[mPos] != QChar::ParagraphSeparator) {
        ++mPos;
    }
}

bool HtmlTagReader::SkipPast(QChar c)
{
    const qsizetype found = mPage.indexOf(c, mPos);
    mPos = found < 0 ? mPage.size() : found + 1;
    return found >= 0;
}

void HtmlTagReader::ReadReference(QString& text, qsizetype limit)
{
    // mPos is just after the '&'. A reference ends at its ';' or the page's
    // end; a space, or a reference too long, makes the '&' a character.
    const qsizetype start = mPos;
    qsizetype end = start;
    qsizetype length = 0;
    bool broken = false;
    while (end < mPage.size()) {
        const QChar c = mPage[end++];
        if (c.isSpace() || end - start > kLongestReference) {
            broken = true;
            break;
        }
        if (c == u';') {
            break;
        }
        ++length;
    }
    if (!broken && length > 0) {
        const QString resolved = HtmlEntities::Resolve(mPage.sliced(start, length));
        if (!resolved.isNull()) {
            text.append(resolved);
            text.truncate(limit);
            mPos = end;
            return;
        }
    }
    if (text.size() < limit) {
        text.append(u'&');
    }
}

void HtmlTagReader::Keep(QString* text, qsizetype limit, QStringView part)
{
    if (text && text->size() < limit) {
        text->append(part.first(std::min(part.size(), limit - text->size())));
    }
}

// A word is quoted in double quotes (references resolved), in single quotes
// (as written, and a quote after a backslash does not end it), or bare up to
// a space, '<', '=', '>' or "/>" (references resolved). A resolved reference
// holds none of the characters that end a word, so where a word ends does
// not depend on whether its text is kept.
HtmlTagReader::Word HtmlTagReader::ReadWord(QString* text, qsizetype limit)
{
    const qsizetype n = mPage.size();
    const bool resolving = text != nullptr;
    Word word;
    if (At(u'\'')) {
        word.Start = ++mPos;
        qsizetype close = mPage.indexOf(u'\'', mPos);
        while (close >= 0 && mPage[close - 1] == u'\\') {
            close = mPage.indexOf(u'\'', close + 1);
        }
        const qsizetype end = close < 0 ? n : close;
        Keep(text, limit, mPage.sliced(mPos, end - mPos));
        mPos = close < 0 ? n : close + 1;
        word.Empty = end == word.Start;
        return word;
    }
    const bool quoted = At(u'"');
    mPos += quoted ? 1 : 0;
    word.Start = mPos;
    while (mPos < n) {
        qsizetype run = mPos;
        if (quoted) {
            while (run < n && mPage[run] != u'"' && !(resolving && mPage[run] == u'&')) {
                ++run;
            }
        } else {
            while (run < n && !EndsBareWord(mPage, run) && !(resolving && mPage[run] == u'&')) {
                ++run;
            }
        }
        Keep(text, limit, mPage.sliced(mPos, run - mPos));
        mPos = run;
        if (mPos >= n || mPage[mPos] != u'&') {
            break;
        }
        ++mPos;
        if (text->size() < limit) {
            ReadReference(*text, limit);
        }
    }
    const qsizetype end = mPos;
    if (quoted && mPos < n) {
        ++mPos; // the closing quote
    }
    word.Empty = end == word.Start;
    return word;
}

std::optional<HtmlTagReader::Tag> HtmlTagReader::NextTag()
{
    if (mInTag) {
        ReadRestOfTag({});
    }
    const qsizetype n = mPage.size();
    while (mPos < n) {
        const qsizetype open = mPage.indexOf(u'<', mPos);
        if (open < 0) {
            break;
        }
        mPos = open + 1;
        EatSpace();
        if (At(u'!')) {
            ++mPos;
            if (At(u'-') && mPos + 1 < n && mPage[mPos + 1] == u'-') {
                const qsizetype end = mPage.indexOf(u"-->", mPos + 2);
                mPos = end < 0 ? n : end + 3;
            } else {
                SkipPast(u'>');
            }
            continue;
        }
        if (At(u'/')) {
            ++mPos;
            ReadWord(nullptr, 0);
            SkipPast(u'>');
            continue;
        }
        mTagName.resize(0);
        ReadWord(&mTagName, kLongestName + 1);
        if (mTagName.size() > kLongestName) {
            mTagName.resize(0);
        }
        Lower(mTagName);
        mInTag = true;
        return Tag{.Name = mTagName, .NameEnd = mPos};
    }
    mPos = n;
    return std::nullopt;
}

bool HtmlTagReader::ReadAttributes(std::span<Attribute> wanted)
{
    return mInTag && ReadRestOfTag(wanted);
}

bool HtmlTagReader::ReadRestOfTag(std::span<Attribute> wanted)
{
    mInTag = false;
    const qsizetype n = mPage.size();
    // Without a space after the name a tag has no attributes.
    if (mPos < n && mPage[mPos].isSpace()) {
        while (mPos < n) {
            EatSpace();
            if (At(u'>') || At(u'/')) {
                break;
            }
            mAttributeName.resize(0);
            if (ReadWord(&mAttributeName, kLongestName + 1).Empty) {
                break; // a stray '=' or '<' ends the attributes
            }
            const qsizetype nameEnd = mPos;
            Attribute* slot = nullptr;
            if (!wanted.empty() && mAttributeName.size() <= kLongestName) {
                Lower(mAttributeName);
                const auto found = std::find_if(wanted.begin(), wanted.end(),
                                                [&](const Attribute& each) { return mAttributeName == each.Name; });
                slot = found == wanted.end() ? nullptr : &*found;
            }
            EatSpace();
            if (!At(u'=')) {
                if (slot) {
                    *slot = Attribute(slot->Name);
                    slot->Found = true;
                    slot->Value = QStringLiteral("1");
                    slot->End = nameEnd;
                }
                continue;
            }
            ++mPos;
            EatSpace();
            QString value;
            const Word word = ReadWord(slot ? &value : nullptr, n);
            if (word.Empty || !slot) {
                continue; // an empty value drops the attribute
            }
            slot->Found = true;
            slot->Value = std::move(value);
            slot->ValueStart = word.Start;
            slot->End = mPos;
        }
    }
    return SkipPast(u'>');
}
