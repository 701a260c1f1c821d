#include "foundation/PlainText.h"

#include <QTextDocument>

namespace PlainText {

QString ToolTip(const QString& text)
{
    // A text Qt takes as plain stays as it is, so what screen readers read
    // from a tooltip holds no markup either.
    if (!Qt::mightBeRichText(text)) {
        return text;
    }
    return QStringLiteral("<p style='white-space:pre'>")
           + text.toHtmlEscaped().replace(QLatin1Char('\n'), QStringLiteral("<br>")) + QStringLiteral("</p>");
}

} // namespace PlainText
