#pragma once

#include <QString>
#include <QUrl>

#include <optional>

// Qt's HTML reader keeps a link's address but not the window it targets, and
// runs no script, so a click on a link that asks for a new window would look
// like any other. Before a page is read, each such link gets its address
// marked; the click then tells the two apart.
//
// A link asks for a new window when its target (its own, or the page's base
// target, wherever the page sets it) names another window than its own
// (anything but "_self", "_top" and "_parent"), or when a script of it calls
// the window's open ("javascript:" addresses and click handlers). The page is
// read by the rules of Qt's own reader (HtmlTagReader), so each link that the
// viewer shows is judged by what it shows.
namespace HtmlNewWindowLinks {

// The page with the address of every link that asks for a new window marked.
// Nothing else of the page changes; one pass over the text, in time and
// memory that grow with its length alone.
QString Mark(const QString& html);

// For a click on a marked link, the address the new window was asked for,
// as the page gave it (it may be relative, or empty when a script named
// none); nothing for an ordinary link.
std::optional<QUrl> RequestedWindow(const QUrl& clicked);

} // namespace HtmlNewWindowLinks
