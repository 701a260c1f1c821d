#include "controls/html/HtmlNewWindowLinks.h"

#include "controls/html/HtmlTagReader.h"

#include <QStringList>
#include <QStringView>

#include <optional>
#include <utility>
#include <vector>

using namespace Qt::Literals::StringLiterals;

namespace {

// A scheme of the program's own: no page address has it, and Qt's viewer
// hands it back untouched, as it is not relative.
const QString kNewWindowScheme = QStringLiteral("x-vantrel-new-window:");

// Text put into the page before Qt reads it: the scheme alone at the start
// of a link's own address, or a later address that takes the place of it.
struct Insertion {
    qsizetype At = 0;
    qsizetype Text = -1; // in the texts of the page, or -1 for the scheme alone
    // Only when the page's base target names another window: the link has
    // no target of its own, and the base may come after it.
    bool UnderBaseTarget = false;
};

bool Named(QStringView name, QLatin1StringView wanted)
{
    return name.compare(wanted, Qt::CaseInsensitive) == 0;
}

bool NamesAnotherWindow(QStringView target)
{
    target = target.trimmed();
    return !target.isEmpty() && !Named(target, "_self"_L1) && !Named(target, "_top"_L1) && !Named(target, "_parent"_L1);
}

bool IsScriptNameCharacter(QChar c)
{
    return c.isLetterOrNumber() || c == u'_' || c == u'$';
}

// The names a page's script has for its own window.
bool NamesTheWindow(QStringView name)
{
    for (const QLatin1StringView each : {"window"_L1, "self"_L1, "top"_L1, "parent"_L1, "globalThis"_L1}) {
        if (name == each) {
            return true;
        }
    }
    return false;
}

// Whether the "open" at `at` is the window's: called alone ("open(",
// "return open(") or on the window ("window.open("), not another object's
// ("menu.open(") nor a longer name ("reopen(", "opener").
bool IsWindowOpen(QStringView script, qsizetype at)
{
    if (at + 4 < script.size() && IsScriptNameCharacter(script[at + 4])) {
        return false;
    }
    qsizetype i = at;
    while (i > 0 && script[i - 1].isSpace()) {
        --i;
    }
    if (i == 0 || script[i - 1] != u'.') {
        return at == 0 || !IsScriptNameCharacter(script[at - 1]);
    }
    --i;
    while (i > 0 && script[i - 1].isSpace()) {
        --i;
    }
    // The object's name, looked at as far as the longest of the window's.
    const qsizetype nameEnd = i;
    while (i > 0 && IsScriptNameCharacter(script[i - 1]) && nameEnd - i <= 10) {
        --i;
    }
    if (i > 0 && IsScriptNameCharacter(script[i - 1])) {
        return false;
    }
    return NamesTheWindow(script.sliced(i, nameEnd - i));
}

// Where a script calls the window's open, the call's first argument when it
// is a quoted text; empty when it names none. Nothing when the script opens
// no window.
std::optional<QStringView> ScriptOpens(QStringView script)
{
    for (qsizetype at = script.indexOf(u"open"); at >= 0; at = script.indexOf(u"open", at + 4)) {
        if (!IsWindowOpen(script, at)) {
            continue;
        }
        qsizetype i = at + 4;
        while (i < script.size() && script[i].isSpace()) {
            ++i;
        }
        if (i >= script.size() || script[i] != u'(') {
            continue;
        }
        ++i;
        while (i < script.size() && script[i].isSpace()) {
            ++i;
        }
        if (i < script.size() && (script[i] == u'"' || script[i] == u'\'' || script[i] == u'`')) {
            const qsizetype close = script.indexOf(script[i], i + 1);
            if (close > i) {
                return script.sliced(i + 1, close - i - 1);
            }
        }
        return QStringView();
    }
    return std::nullopt;
}

// An address written as a double-quoted attribute value that Qt's reader
// reads back as it is.
QString QuotedAddress(QStringView address)
{
    QString quoted = u'"' + kNewWindowScheme;
    quoted.reserve(quoted.size() + address.size() + 1);
    for (const QChar c : address) {
        if (c == u'&') {
            quoted += "&amp;"_L1;
        } else if (c == u'"') {
            quoted += "&quot;"_L1;
        } else {
            quoted += c;
        }
    }
    return quoted + u'"';
}

class PageMarks {
public:
    // What the link asks for, if it asks for a new window.
    void AddLink(const HtmlTagReader::Tag& tag, const HtmlTagReader::Attribute& href,
                 const HtmlTagReader::Attribute& target, const HtmlTagReader::Attribute& onClick, qsizetype offset)
    {
        if (onClick.Found) {
            if (const std::optional<QStringView> opened = ScriptOpens(onClick.Value)) {
                if (!opened->isEmpty() || !href.Found) {
                    AddAddress(*opened, offset + (href.Found ? href.End : tag.NameEnd));
                } else {
                    AddOwnAddress(href, offset, false);
                }
                return;
            }
        }
        if (!href.Found) {
            return;
        }
        if (QStringView(href.Value).trimmed().startsWith("javascript:"_L1, Qt::CaseInsensitive)) {
            if (const std::optional<QStringView> opened = ScriptOpens(href.Value)) {
                AddAddress(*opened, offset + href.End);
            }
            return;
        }
        if (!target.Found) {
            AddOwnAddress(href, offset, true);
        } else if (NamesAnotherWindow(target.Value)) {
            AddOwnAddress(href, offset, false);
        }
    }

    // The first base element with a target counts, as in a browser.
    void AddBase(const HtmlTagReader::Attribute& target)
    {
        if (target.Found && !mBaseTarget) {
            mBaseTarget = target.Value;
        }
    }
    bool HasBaseTarget() const { return mBaseTarget.has_value(); }

    QString Apply(const QString& html) const
    {
        const bool underBase = mBaseTarget && NamesAnotherWindow(*mBaseTarget);
        const QStringView page(html);
        QString marked;
        qsizetype copied = 0;
        for (const Insertion& insertion : mInsertions) {
            if (insertion.UnderBaseTarget && !underBase) {
                continue;
            }
            if (copied == 0) {
                marked.reserve(html.size() + mTextsSize + mInsertions.size() * kNewWindowScheme.size());
            }
            marked += page.sliced(copied, insertion.At - copied);
            marked += insertion.Text < 0 ? kNewWindowScheme : mTexts.at(insertion.Text);
            copied = insertion.At;
        }
        if (copied == 0) {
            return html;
        }
        marked += page.sliced(copied);
        return marked;
    }

private:
    // The scheme goes before the address as written, so Qt's reader reads
    // the rest of it as before. An address that starts with spaces, which a
    // browser drops, is given again without them.
    void AddOwnAddress(const HtmlTagReader::Attribute& href, qsizetype offset, bool underBase)
    {
        qsizetype spaces = 0;
        while (spaces < href.Value.size() && href.Value[spaces].isSpace()) {
            ++spaces;
        }
        if (href.ValueStart < 0 || spaces > 0) {
            // Given without a value, the address reads "1".
            AddAddress(QStringView(href.Value).sliced(spaces), offset + href.End, underBase);
            return;
        }
        mInsertions.push_back({.At = offset + href.ValueStart, .UnderBaseTarget = underBase});
    }

    // A later address than the link's own, which Qt's reader takes instead.
    void AddAddress(QStringView address, qsizetype at, bool underBase = false)
    {
        mTexts.append(QStringLiteral(" href=") + QuotedAddress(address));
        mTextsSize += mTexts.constLast().size();
        mInsertions.push_back({.At = at, .Text = mTexts.size() - 1, .UnderBaseTarget = underBase});
    }

    std::vector<Insertion> mInsertions; // in the page's order
    QStringList mTexts;
    qsizetype mTextsSize = 0;
    std::optional<QString> mBaseTarget;
};

// The part of a page Qt's document reads: a page with the marks of a copied
// fragment is read from "<!--StartFragment-->" on, up to the first
// "<!--EndFragment-->" when that comes after it.
std::pair<qsizetype, qsizetype> ReadPart(QStringView page)
{
    const qsizetype start = page.indexOf("<!--StartFragment-->"_L1);
    if (start < 0) {
        return {0, page.size()};
    }
    const qsizetype end = page.indexOf("<!--EndFragment-->"_L1);
    return {start, start < end ? end : page.size()};
}

// The base targets of a part of the page Qt does not read.
void ReadBases(QStringView part, PageMarks& marks)
{
    HtmlTagReader reader(part);
    while (!marks.HasBaseTarget()) {
        const std::optional<HtmlTagReader::Tag> tag = reader.NextTag();
        if (!tag) {
            return;
        }
        if (tag->Name == u"base") {
            HtmlTagReader::Attribute target("target"_L1);
            reader.ReadAttributes({&target, 1});
            marks.AddBase(target);
        }
    }
}

} // namespace

namespace HtmlNewWindowLinks {

QString Mark(const QString& html)
{
    const QStringView page(html);
    const auto [from, to] = ReadPart(page);
    PageMarks marks;
    ReadBases(page.first(from), marks);
    HtmlTagReader reader(page.sliced(from, to - from));
    while (const std::optional<HtmlTagReader::Tag> tag = reader.NextTag()) {
        if (tag->Name == u"base") {
            HtmlTagReader::Attribute target("target"_L1);
            reader.ReadAttributes({&target, 1});
            marks.AddBase(target);
        } else if (tag->Name == u"a") {
            HtmlTagReader::Attribute link[] = {HtmlTagReader::Attribute("href"_L1),
                                               HtmlTagReader::Attribute("target"_L1),
                                               HtmlTagReader::Attribute("onclick"_L1)};
            // A link that runs to the page's end shows nothing, and text put
            // after its last quote would show.
            if (reader.ReadAttributes(link)) {
                marks.AddLink(*tag, link[0], link[1], link[2], from);
            }
        }
    }
    ReadBases(page.sliced(to), marks);
    return marks.Apply(html);
}

std::optional<QUrl> RequestedWindow(const QUrl& clicked)
{
    const QString text = clicked.toString(QUrl::FullyEncoded);
    if (!text.startsWith(kNewWindowScheme, Qt::CaseInsensitive)) {
        return std::nullopt;
    }
    return QUrl(text.sliced(kNewWindowScheme.size()));
}

} // namespace HtmlNewWindowLinks
