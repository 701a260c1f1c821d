#include "platform/JsonStringText.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QString>

#include <gtest/gtest.h>

namespace {

// A record written here is read by Qt's reader and compared with texts Qt
// wrote, so a string must come out as Qt's writer makes it, escapes included.
TEST(JsonStringText, WritesAStringAsQtsWriterDoes)
{
    const QList<QString> texts = {
        QString(),
        QStringLiteral("plain"),
        QStringLiteral("quote \" backslash \\ slash /"),
        QStringLiteral("\b\f\n\r\t") + QChar(0x01) + QChar(0x1F) + QChar(0x7F),
        QStringLiteral("caf\u00E9 \u20AC \u2028 \uFFFF"),
        QChar(0xFEFF) + QStringLiteral("marked"),
        QString::fromUcs4(U"\U0001F600 wide"),
        QString(QChar(0xD800)) + QStringLiteral("lone high"),
        QStringLiteral("lone low") + QChar(0xDC00),
        QString(QChar(0xDC00)) + QChar(0xD800),
    };
    for (const QString& text : texts) {
        QByteArray qt = QJsonDocument(QJsonArray{text}).toJson(QJsonDocument::Compact);
        qt = qt.mid(1, qt.size() - 2); // the array's brackets
        QByteArray written(JsonStringText::MostBytes(text.size()), Qt::Uninitialized);
        written.truncate(JsonStringText::Put(written.data(), text) - written.constData());
        EXPECT_EQ(written, qt) << text.toStdString();
    }
}

} // namespace
