#pragma once

#include <QTest>
#include <QTextBrowser>
#include <QTextCursor>
#include <QTextDocument>

#include <gtest/gtest.h>

namespace TestSupport {

// Clicks the link with this text as a person does, on its glyphs.
inline void ClickLink(QTextBrowser& viewer, const QString& text)
{
    const QTextCursor found = viewer.document()->find(text);
    ASSERT_FALSE(found.isNull()) << text.toStdString();
    QTextCursor middle(viewer.document());
    middle.setPosition((found.selectionStart() + found.selectionEnd()) / 2);
    viewer.setTextCursor(middle);
    viewer.ensureCursorVisible();
    QTest::mouseClick(viewer.viewport(), Qt::LeftButton, Qt::NoModifier, viewer.cursorRect(middle).center());
}

} // namespace TestSupport
