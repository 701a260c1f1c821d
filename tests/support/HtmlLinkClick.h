#pragma once

#include <QList>
#include <QTest>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTextCursor>
#include <QTextDocument>

#include <gtest/gtest.h>

namespace TestSupport {

// A link as a document shows it: a run of characters with one address.
struct ShownLink {
    int Start = 0;
    int End = 0;
    QString Href;
};

// Every link of the document, in order, as Qt built it from the page.
inline QList<ShownLink> ShownLinks(const QTextDocument& document)
{
    QList<ShownLink> links;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        for (QTextBlock::iterator it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            const QTextCharFormat format = fragment.charFormat();
            if (!format.isAnchor() || format.anchorHref().isEmpty()) {
                continue;
            }
            if (!links.isEmpty() && links.last().End == fragment.position()
                && links.last().Href == format.anchorHref()) {
                links.last().End += fragment.length();
            } else {
                links.append({fragment.position(), fragment.position() + fragment.length(), format.anchorHref()});
            }
        }
    }
    return links;
}

// Clicks the characters from start to end as a person does, in their middle.
inline void ClickText(QTextBrowser& viewer, int start, int end)
{
    QTextCursor middle(viewer.document());
    middle.setPosition((start + end) / 2);
    viewer.setTextCursor(middle);
    viewer.ensureCursorVisible();
    QTest::mouseClick(viewer.viewport(), Qt::LeftButton, Qt::NoModifier, viewer.cursorRect(middle).center());
}

// Clicks the link with this text as a person does, on its glyphs.
inline void ClickLink(QTextBrowser& viewer, const QString& text)
{
    const QTextCursor found = viewer.document()->find(text);
    ASSERT_FALSE(found.isNull()) << text.toStdString();
    ClickText(viewer, found.selectionStart(), found.selectionEnd());
}

} // namespace TestSupport
