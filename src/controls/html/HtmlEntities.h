#pragma once

#include <QString>
#include <QStringView>

// Character references as Qt's HTML reader (QTextDocument::setHtml) reads
// them, so a page's words are taken as it takes them.
namespace HtmlEntities {

// The text of the reference between '&' and ';' ("amp", "#115", "#x73");
// a null string when the reader knows no such name or number.
QString Resolve(QStringView entity);

} // namespace HtmlEntities
