#pragma once

// The text a tooltip on screen shows. Qt's tip label takes its text as markup
// when the text looks like markup, so what the user reads is the document's
// plain text, not the text handed in.
#include <QApplication>
#include <QLabel>
#include <QTextDocument>
#include <QToolTip>

namespace TestSupport {

inline QLabel* ShownToolTipLabel()
{
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (widget->objectName() == QLatin1String("qtooltip_label") && widget->isVisible()) {
            return qobject_cast<QLabel*>(widget);
        }
    }
    return nullptr;
}

inline QString ShownText(const QLabel* label)
{
    const QString text = label->text();
    const bool rich = label->textFormat() == Qt::RichText
                      || (label->textFormat() == Qt::AutoText && Qt::mightBeRichText(text));
    if (!rich) {
        return text;
    }
    QTextDocument document;
    document.setHtml(text);
    return document.toPlainText();
}

// The shown tooltip's text; empty when none is up.
inline QString ShownToolTipText()
{
    const QLabel* label = ShownToolTipLabel();
    return label ? ShownText(label) : QString();
}

} // namespace TestSupport
