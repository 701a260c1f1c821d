#pragma once

#include <QTextDocument>

// A document that loads nothing it refers to. Qt's own document reads local
// files and data URLs by itself when the viewer declines them.
class HtmlPageDocument : public QTextDocument {
public:
    using QTextDocument::QTextDocument;

protected:
    QVariant loadResource(int, const QUrl&) override { return {}; }
};
