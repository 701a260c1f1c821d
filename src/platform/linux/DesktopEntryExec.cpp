/*
 * Converts between single arguments and the text of an Exec value, in both directions.
 * QuoteArgument turns an argument into a word that SplitArguments reads back unchanged, so both
 * must agree on the characters escaped inside double quotes. Percent signs come last on either
 * side: doubled once the word is quoted, halved once a word is complete.
 */
#include "platform/linux/DesktopEntryExec.h"

namespace Platform::Linux::DesktopEntryExec {

namespace {

bool IsReserved(QChar c)
{
    static const QString reserved = QStringLiteral(" \t\n\"'\\><~|&;$*?#()`");
    return reserved.contains(c);
}

// Inside double quotes only these four are escaped with a backslash.
bool IsQuoteEscaped(QChar c)
{
    return c == u'"' || c == u'`' || c == u'$' || c == u'\\';
}

bool IsSeparator(QChar c)
{
    return c == u' ' || c == u'\t' || c == u'\n';
}

// "%%" stands for one '%'; any other field code is left as it is.
QString UndoPercent(const QString& argument)
{
    QString out;
    out.reserve(argument.size());
    for (qsizetype i = 0; i < argument.size(); ++i) {
        out.append(argument.at(i));
        // Skipping the second sign of a pair keeps it from starting another pair: "%%%" gives
        // "%%", and "%f" stays "%f".
        if (argument.at(i) == u'%' && i + 1 < argument.size() && argument.at(i + 1) == u'%') {
            ++i;
        }
    }
    return out;
}

} // namespace

QString QuoteArgument(const QString& argument)
{
    // An empty argument exists only as a pair of quotes, since SplitArguments starts a word at the
    // first character that is no separator.
    bool needsQuotes = argument.isEmpty();
    for (QChar c : argument) {
        if (IsReserved(c)) {
            needsQuotes = true;
            break;
        }
    }
    QString out;
    if (needsQuotes) {
        out.append(u'"');
        for (QChar c : argument) {
            if (IsQuoteEscaped(c)) {
                out.append(u'\\');
            }
            out.append(c);
        }
        out.append(u'"');
    } else {
        out = argument;
    }
    out.replace(QStringLiteral("%"), QStringLiteral("%%"));
    return out;
}

bool SplitArguments(const QString& value, QStringList& arguments)
{
    arguments.clear();
    QString current;
    bool inArgument = false;
    bool inQuotes = false;
    for (qsizetype i = 0; i < value.size(); ++i) {
        const QChar c = value.at(i);
        if (inQuotes) {
            // A backslash before other characters is kept as text.
            if (c == u'\\' && i + 1 < value.size() && IsQuoteEscaped(value.at(i + 1))) {
                current.append(value.at(++i));
            } else if (c == u'"') {
                inQuotes = false;
            } else {
                current.append(c);
            }
            continue;
        }
        if (IsSeparator(c)) {
            if (inArgument) {
                arguments.append(UndoPercent(current));
                current.clear();
                inArgument = false;
            }
            continue;
        }
        // Set before the quote is looked at, so "" gives an empty argument. Quotes do not end a
        // word either: a"b c"d becomes the one argument ab cd.
        inArgument = true;
        if (c == u'"') {
            inQuotes = true;
        } else {
            current.append(c);
        }
    }
    if (inQuotes) {
        // Words completed before the open quote are dropped too.
        arguments.clear();
        return false;
    }
    if (inArgument) {
        arguments.append(UndoPercent(current));
    }
    return true;
}

} // namespace Platform::Linux::DesktopEntryExec
