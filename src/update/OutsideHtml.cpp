#include "update/OutsideHtml.h"

#include <QList>

#include <functional>

namespace {

// Calls onTag with each tag (from "<" to ">", quotes honoured) and onText
// with each character outside them, and copies both to the result as the
// handlers return them. Comments and the content of style and script
// elements are copied unchanged.
QString Rewrite(const QString& html, const std::function<QString(const QString&)>& onTag,
                const std::function<QString(qsizetype)>& onText)
{
    QString result;
    result.reserve(html.size() + html.size() / 8);
    qsizetype at = 0;
    const qsizetype size = html.size();
    while (at < size) {
        const QChar c = html.at(at);
        const QChar next = at + 1 < size ? html.at(at + 1) : QChar();
        if (c != QLatin1Char('<') || !(next.isLetter() || next == QLatin1Char('/') || next == QLatin1Char('!'))) {
            result += onText(at);
            ++at;
            continue;
        }
        if (html.mid(at, 4) == QLatin1String("<!--")) {
            const qsizetype end = html.indexOf(QLatin1String("-->"), at + 4);
            const qsizetype stop = end < 0 ? size : end + 3;
            result += html.mid(at, stop - at);
            at = stop;
            continue;
        }
        qsizetype end = at + 1;
        QChar quote;
        for (; end < size; ++end) {
            const QChar d = html.at(end);
            if (!quote.isNull()) {
                quote = d == quote ? QChar() : quote;
            } else if (d == QLatin1Char('"') || d == QLatin1Char('\'')) {
                quote = d;
            } else if (d == QLatin1Char('>')) {
                break;
            }
        }
        const qsizetype stop = end < size ? end + 1 : size;
        const QString tag = html.mid(at, stop - at);
        result += onTag(tag);
        at = stop;
        // Style sheets and scripts are not text.
        for (const QLatin1String raw : {QLatin1String("style"), QLatin1String("script")}) {
            if (tag.mid(1, raw.size()).compare(raw, Qt::CaseInsensitive) == 0
                && (tag.size() == raw.size() + 2 || !tag.at(raw.size() + 1).isLetterOrNumber())) {
                const qsizetype close = html.indexOf(QLatin1String("</") + raw, at, Qt::CaseInsensitive);
                const qsizetype rawEnd = close < 0 ? size : close;
                result += html.mid(at, rawEnd - at);
                at = rawEnd;
            }
        }
    }
    return result;
}

// The lower-case name of a tag ("tr", "/table"), without its attributes.
QString TagName(const QString& tag)
{
    qsizetype end = 1;
    while (end < tag.size() && (tag.at(end).isLetterOrNumber() || (end == 1 && tag.at(end) == QLatin1Char('/')))) {
        ++end;
    }
    return tag.mid(1, end - 1).toLower();
}

} // namespace

namespace OutsideHtml {

QString WithBreakOpportunities(const QString& html)
{
    int run = 0;
    bool inEntity = false;
    // Tags are no break opportunities, so they leave the run as it is.
    return Rewrite(
        html, [](const QString& tag) { return tag; },
        [&](qsizetype at) {
            const QChar c = html.at(at);
            const QString piece(c);
            if (c.isSpace()) {
                run = 0;
                inEntity = false;
                return piece;
            }
            // An entity counts as one character, at its end, and is never cut.
            if (c == QLatin1Char('&')) {
                inEntity = true;
                return piece;
            }
            if (inEntity) {
                if (c.isLetterOrNumber() || c == QLatin1Char('#')) {
                    return piece;
                }
                inEntity = false;
            }
            const QChar next = at + 1 < html.size() ? html.at(at + 1) : QChar();
            // A surrogate pair, or a letter and its marks, stay together.
            if (c.isHighSurrogate() || next.isMark() || ++run < kLongestRun || next.isSpace() || next.isNull()) {
                return piece;
            }
            run = 0;
            return piece + QStringLiteral("&#8203;");
        });
}

QString WithTableClasses(const QString& html)
{
    QList<int> rows; // rows seen in each open table, innermost last
    bool labelDue = false;
    return Rewrite(
        html,
        [&](const QString& tag) {
            const QString name = TagName(tag);
            if (name == QLatin1String("table")) {
                rows.append(0);
                if (!tag.contains(QLatin1String("width"), Qt::CaseInsensitive)) {
                    return tag.left(6) + QStringLiteral(" width=\"100%\"") + tag.mid(6);
                }
            } else if (name == QLatin1String("/table") && !rows.isEmpty()) {
                rows.removeLast();
            } else if (name == QLatin1String("tr")) {
                if (rows.isEmpty()) {
                    rows.append(0);
                }
                const int row = ++rows.last();
                labelDue = row > 1;
                const QString kind = row == 1 ? QStringLiteral("heading")
                                              : (row % 2 == 1 ? QStringLiteral("odd") : QStringLiteral("even"));
                return tag.left(3) + QStringLiteral(" class=\"") + kind + QLatin1Char('"') + tag.mid(3);
            } else if (name == QLatin1String("th")) {
                labelDue = false;
            } else if (name == QLatin1String("td") && labelDue) {
                labelDue = false;
                return tag.left(3) + QStringLiteral(" class=\"label\"") + tag.mid(3);
            }
            return tag;
        },
        [&html](qsizetype at) { return QString(html.at(at)); });
}

} // namespace OutsideHtml
