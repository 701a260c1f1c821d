#include "controls/html/HtmlNewWindowLinks.h"

#include <QList>
#include <QStringView>

#include <algorithm>

namespace {

// A scheme of the program's own: no page address has it, and Qt's viewer
// hands it back untouched, as it is not relative.
const QString kNewWindowScheme = QStringLiteral("x-vantrel-new-window:");

struct TagAttribute {
    QStringView Name;
    QStringView Value;
    qsizetype Start = 0; // the attribute's first character
    qsizetype End = 0;   // just after its value
};

struct PageTag {
    QStringView Name;
    QList<TagAttribute> Attributes;
    qsizetype NameEnd = 0;
    qsizetype End = 0; // just after the closing '>'
};

bool IsHtmlSpace(QChar c)
{
    return c == u' ' || c == u'\t' || c == u'\n' || c == u'\r' || c == u'\f';
}

bool Named(QStringView name, QLatin1String wanted)
{
    return name.compare(wanted, Qt::CaseInsensitive) == 0;
}

// The tag whose '<' is at `at`, read as browsers read it: attribute values
// quoted with either quote or not at all, '>' inside quotes not ending it.
PageTag ReadTag(QStringView page, qsizetype at)
{
    const qsizetype n = page.size();
    PageTag tag;
    qsizetype i = at + 1;
    while (i < n && !IsHtmlSpace(page[i]) && page[i] != u'>' && page[i] != u'/') {
        ++i;
    }
    tag.Name = page.sliced(at + 1, i - at - 1);
    tag.NameEnd = i;
    while (i < n) {
        while (i < n && (IsHtmlSpace(page[i]) || page[i] == u'/')) {
            ++i;
        }
        if (i >= n) {
            break;
        }
        if (page[i] == u'>') {
            tag.End = i + 1;
            return tag;
        }
        TagAttribute attribute;
        attribute.Start = i;
        // A stray '=' or quote starts a name too, so every turn moves on.
        ++i;
        while (i < n && !IsHtmlSpace(page[i]) && page[i] != u'=' && page[i] != u'>' && page[i] != u'/') {
            ++i;
        }
        attribute.Name = page.sliced(attribute.Start, i - attribute.Start);
        qsizetype j = i;
        while (j < n && IsHtmlSpace(page[j])) {
            ++j;
        }
        if (j < n && page[j] == u'=') {
            ++j;
            while (j < n && IsHtmlSpace(page[j])) {
                ++j;
            }
            if (j < n && (page[j] == u'"' || page[j] == u'\'')) {
                const qsizetype start = j + 1;
                qsizetype close = page.indexOf(page[j], start);
                if (close < 0) {
                    close = n;
                }
                attribute.Value = page.sliced(start, close - start);
                i = std::min(close + 1, n);
            } else {
                const qsizetype start = j;
                while (j < n && !IsHtmlSpace(page[j]) && page[j] != u'>') {
                    ++j;
                }
                attribute.Value = page.sliced(start, j - start);
                i = j;
            }
        }
        attribute.End = i;
        tag.Attributes.append(attribute);
    }
    tag.End = n;
    return tag;
}

const TagAttribute* Find(const PageTag& tag, QLatin1String name)
{
    const auto found = std::find_if(tag.Attributes.cbegin(), tag.Attributes.cend(),
                                    [name](const TagAttribute& attribute) { return Named(attribute.Name, name); });
    return found == tag.Attributes.cend() ? nullptr : &*found;
}

bool NamesAnotherWindow(QStringView target)
{
    target = target.trimmed();
    return !target.isEmpty() && !Named(target, QLatin1String("_self")) && !Named(target, QLatin1String("_top"))
           && !Named(target, QLatin1String("_parent"));
}

// Where a script calls open(, the call's first argument when it is a quoted
// text; empty when it names none. Nothing when the script opens nothing.
std::optional<QStringView> ScriptOpens(QStringView script)
{
    for (qsizetype at = script.indexOf(u"open"); at >= 0; at = script.indexOf(u"open", at + 4)) {
        qsizetype i = at + 4;
        while (i < script.size() && IsHtmlSpace(script[i])) {
            ++i;
        }
        if (i >= script.size() || script[i] != u'(') {
            continue;
        }
        ++i;
        while (i < script.size() && IsHtmlSpace(script[i])) {
            ++i;
        }
        if (i < script.size() && (script[i] == u'"' || script[i] == u'\'')) {
            const qsizetype close = script.indexOf(script[i], i + 1);
            if (close > i) {
                return script.sliced(i + 1, close - i - 1);
            }
        }
        return QStringView();
    }
    return std::nullopt;
}

// The address a link asks a new window for; nothing for an ordinary link.
std::optional<QStringView> NewWindowAddress(const PageTag& link, QStringView baseTarget)
{
    const TagAttribute* href = Find(link, QLatin1String("href"));
    if (const TagAttribute* onclick = Find(link, QLatin1String("onclick"))) {
        if (const std::optional<QStringView> opened = ScriptOpens(onclick->Value)) {
            return !opened->isEmpty() || !href ? *opened : href->Value;
        }
    }
    if (!href) {
        return std::nullopt;
    }
    if (href->Value.trimmed().startsWith(QLatin1String("javascript:"), Qt::CaseInsensitive)) {
        return ScriptOpens(href->Value);
    }
    const TagAttribute* target = Find(link, QLatin1String("target"));
    if (NamesAnotherWindow(target ? target->Value : baseTarget)) {
        return href->Value;
    }
    return std::nullopt;
}

} // namespace

namespace HtmlNewWindowLinks {

QString Mark(const QString& html)
{
    const QStringView page(html);
    QString marked;
    qsizetype copied = 0;
    QStringView baseTarget;
    bool baseSeen = false;
    for (qsizetype at = page.indexOf(u'<'); at >= 0 && at < page.size(); at = page.indexOf(u'<', at)) {
        if (page.sliced(at).startsWith(u"<!--")) {
            const qsizetype end = page.indexOf(u"-->", at + 4);
            if (end < 0) {
                break;
            }
            at = end + 3;
            continue;
        }
        if (at + 1 >= page.size() || !page[at + 1].isLetter()) {
            ++at;
            continue;
        }
        const PageTag tag = ReadTag(page, at);
        at = tag.End;
        if (Named(tag.Name, QLatin1String("script")) || Named(tag.Name, QLatin1String("style"))) {
            // Their text is no markup, whatever it holds.
            const qsizetype end = page.indexOf(QString(QStringLiteral("</") + tag.Name.toString()), at,
                                               Qt::CaseInsensitive);
            if (end < 0) {
                break;
            }
            at = end + 2;
            continue;
        }
        if (Named(tag.Name, QLatin1String("base"))) {
            // The first base target counts, as in a browser.
            if (const TagAttribute* target = Find(tag, QLatin1String("target")); target && !baseSeen) {
                baseTarget = target->Value;
                baseSeen = true;
            }
            continue;
        }
        if (!Named(tag.Name, QLatin1String("a"))) {
            continue;
        }
        const std::optional<QStringView> address = NewWindowAddress(tag, baseTarget);
        if (!address) {
            continue;
        }
        // The link's own address gives way to the marked one; a link with
        // none (a click handler alone) gets one after its name.
        const TagAttribute* href = Find(tag, QLatin1String("href"));
        const qsizetype from = href ? href->Start : tag.NameEnd;
        const qsizetype to = href ? href->End : tag.NameEnd;
        QString value = kNewWindowScheme + address->toString();
        value.replace(u'"', QLatin1String("&quot;"));
        marked += page.sliced(copied, from - copied);
        marked += (href ? QStringLiteral("href=\"") : QStringLiteral(" href=\"")) + value + u'"';
        copied = to;
    }
    if (copied == 0) {
        return html;
    }
    marked += page.sliced(copied);
    return marked;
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
