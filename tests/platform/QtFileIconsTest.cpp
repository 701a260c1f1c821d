/*
 * Asks for the kind and icon of a real text file and the kind of its folder.
 */
#include "platform/linux/widgets/QtFileIcons.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

TEST(QtFileIcons, KindsComeFromTheMimeDatabase)
{
    QTemporaryDir folder;
    const QString text = QDir(folder.path()).filePath(QStringLiteral("notes.txt"));
    QFile file(text);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("plain words\n");
    file.close();

    Platform::Linux::QtFileIcons icons;
    const QString kind = icons.Kind(text);
    EXPECT_FALSE(kind.isEmpty());
    // The wording depends on the system's language and MIME database, so the test requires only
    // that file and folder differ.
    EXPECT_NE(kind, icons.Kind(folder.path()));

    const QImage icon = icons.Icon(text, 32);
    if (!icon.isNull()) { // a desktop without any icon theme has none
        EXPECT_EQ(icon.size(), QSize(32, 32));
    }
    // A size of zero gives a null image.
    EXPECT_TRUE(icons.Icon(text, 0).isNull());
}

} // namespace
