#pragma once

#include <QString>

// Outside text (paths, names, labels, identifiers) shown by a control that
// would take markup. Qt renders a tooltip as rich text when its first line
// looks like markup, and rich text loads what an <img> names: a file named
// `<img src="fifo">` froze the program. Every tooltip that carries outside
// text is made here; labels take Qt::PlainText and cells are plain already.
namespace PlainText {

// The text as a tooltip that shows exactly these characters: unchanged when
// Qt would show it as plain text, else escaped with its spaces and line
// breaks kept.
QString ToolTip(const QString& text);

} // namespace PlainText
