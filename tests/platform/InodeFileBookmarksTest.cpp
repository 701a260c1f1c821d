/*
 * Checks bookmarks that find a file again by its recorded path, device and inode number. The tests
 * share a fixture with a temporary folder and one bookmarks object. They create a record for a
 * file, then rename, replace or delete the file and look at the path and the stale flag that
 * resolving gives back. Further tests fix the exact text of the record, since a byte of difference
 * would matter to stored ones, and its behaviour within a lookup pass.
 */
#include "platform/linux/InodeFileBookmarks.h"

#include "platform/FileLookupPass.h"

#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>

#include <sys/stat.h>

#include <gtest/gtest.h>

namespace {

// Opening for writing truncates a file that is already there but keeps its inode. To put a
// different item at the same path, a test must first move the old one away.
QString Touch(const QString& path, const QByteArray& bytes = "x")
{
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
    return path;
}

class InodeBookmarks : public ::testing::Test {
protected:
    QString Path(const QString& name) const { return QDir(mFolder.path()).filePath(name); }

    // Keeps the error of the latest call in mLastError, so a test can check the code after a
    // failure. Errors from Create() go to the test's own variable instead.
    bool Resolve(const QByteArray& data, QString& path, bool& stale)
    {
        Platform::BookmarkError error;
        const bool ok = mBookmarks.Resolve(data, path, stale, error);
        mLastError = error;
        return ok;
    }

    QTemporaryDir mFolder;
    Platform::Linux::InodeFileBookmarks mBookmarks;
    Platform::BookmarkError mLastError;
};

TEST_F(InodeBookmarks, ResolvesTheSameItem)
{
    const QString file = Touch(Path(QStringLiteral("a.txt")));
    Platform::BookmarkError error;
    const QByteArray data = mBookmarks.Create(file, error);
    ASSERT_FALSE(data.isEmpty());
    QString path;
    // Starts out as true, so the false expected below has to come from Resolve().
    bool stale = true;
    ASSERT_TRUE(Resolve(data, path, stale));
    EXPECT_EQ(path, file);
    EXPECT_FALSE(stale);
    EXPECT_TRUE(mBookmarks.StartAccessing(path));
}

TEST_F(InodeBookmarks, FindsARenameAndNoticesAReplacement)
{
    const QString file = Touch(Path(QStringLiteral("a.txt")));
    Platform::BookmarkError error;
    const QByteArray data = mBookmarks.Create(file, error);
    // A rename within the folder keeps the inode. The recorded path is empty now, so the item can
    // only be found by its identity.
    ASSERT_TRUE(QFile::rename(file, Path(QStringLiteral("b.txt"))));

    QString path;
    bool stale = false;
    ASSERT_TRUE(Resolve(data, path, stale));
    EXPECT_EQ(path, Path(QStringLiteral("b.txt")));
    EXPECT_TRUE(stale);

    // A new file at the old place is what the user now has there.
    Touch(Path(QStringLiteral("a.txt")), "replacement");
    // Both candidates exist at this point: the recorded inode as b.txt and another file at the
    // recorded path. The path wins, and the result is stale because the inode there differs from
    // the record.
    ASSERT_TRUE(Resolve(data, path, stale));
    EXPECT_EQ(path, file);
    EXPECT_TRUE(stale);
}

TEST_F(InodeBookmarks, FailsForDeletedItemsAndForeignData)
{
    const QString file = Touch(Path(QStringLiteral("a.txt")));
    Platform::BookmarkError error;
    const QByteArray data = mBookmarks.Create(file, error);
    // Nothing new is created in the folder before Resolve(), so no new file here can take over the
    // freed inode number and pass for the deleted one.
    QFile::remove(file);
    QString path;
    bool stale = false;
    EXPECT_FALSE(Resolve(data, path, stale));
    EXPECT_EQ(mLastError.Code, 4);
    EXPECT_TRUE(path.isEmpty());

    // The second sample has the right first line but a relative path and no identity, so the
    // header alone must not make a record acceptable. Unreadable data gives code 259, a missing
    // item code 4.
    for (const QByteArray& foreign : {QByteArray("junk"), QByteArray("vantrel-bookmark/1\n{\"path\":\"relative\"}")}) {
        EXPECT_FALSE(Resolve(foreign, path, stale));
        EXPECT_EQ(mLastError.Code, 259);
    }
    EXPECT_TRUE(mBookmarks.Create(Path(QStringLiteral("missing")), error).isEmpty());
    EXPECT_FALSE(error.FailureReason.isEmpty());
}

// Stored preferences hold these records, so the text must stay the one the
// JSON document writer made for every name a file can have.
TEST_F(InodeBookmarks, WritesTheRecordTheJsonWriterWrote)
{
    // Half of a surrogate pair is possible in a QString but has no valid UTF-8 form, so the writer
    // needs a rule of its own for it.
    const QString loneHigh = QStringLiteral("high") + QChar(0xD800) + QStringLiteral("x");
    const QString loneLow = QStringLiteral("low") + QChar(0xDC01);
    const QString names[] = {
        QStringLiteral("quote\"back\\slash'"),
        QStringLiteral("tab\tnew\nline\rform\fbell\b\x01\x1f\x7f"),
        QStringLiteral("caf\u00e9 \u20ac \U0001F600 \uFFFF"),
        loneHigh,
        loneLow,
    };
    for (const QString& name : names) {
        SCOPED_TRACE(name.toUtf8().toStdString());
        const QString file = Path(name);
        QFile made(file);
        if (!made.open(QIODevice::WriteOnly)) {
            continue; // a name this file system refuses
        }
        made.close();
        struct stat info {};
        ASSERT_EQ(::stat(QFile::encodeName(file).constData(), &info), 0);
        // QJsonObject keeps its keys sorted, so the expected text runs device, inode, path
        // whatever the order of these inserts. The numbers are strings because a JSON number read
        // as a double is exact only up to 2^53.
        QJsonObject record;
        record.insert(QStringLiteral("path"), file);
        record.insert(QStringLiteral("device"), QString::number(static_cast<quint64>(info.st_dev)));
        record.insert(QStringLiteral("inode"), QString::number(static_cast<quint64>(info.st_ino)));
        Platform::BookmarkError error;
        EXPECT_EQ(mBookmarks.Create(file, error),
                  QByteArray("vantrel-bookmark/1\n") + QJsonDocument(record).toJson(QJsonDocument::Compact));
        QFile::remove(file);
    }
}

// However the path is spelt, the record holds its clean absolute form.
TEST_F(InodeBookmarks, RecordsTheCleanAbsolutePath)
{
    // The folder has to exist for "sub/../a.txt" to lead to the file in the file system as well,
    // not just after the text is cleaned.
    QDir().mkpath(Path(QStringLiteral("sub")));
    const QString file = Touch(Path(QStringLiteral("a.txt")));
    Platform::BookmarkError error;
    const QByteArray clean = mBookmarks.Create(file, error);
    ASSERT_FALSE(clean.isEmpty());
    const QString folder = mFolder.path();
    const QString spellings[] = {
        folder + QStringLiteral("//a.txt"),       folder + QStringLiteral("/./a.txt"),
        folder + QStringLiteral("/sub/../a.txt"), folder + QStringLiteral("/sub/./../a.txt"),
        QDir::current().relativeFilePath(file),
    };
    // The last spelling is relative, so it reaches the same record only if Create() resolves it
    // against the current folder.
    for (const QString& spelling : spellings) {
        EXPECT_EQ(mBookmarks.Create(spelling, error), clean) << qPrintable(spelling);
    }
}

// Within a pass one look at a path serves every question; a file replaced
// after the pass is seen anew.
TEST_F(InodeBookmarks, ALookupPassLooksOnceAndForgetsWhenItEnds)
{
    const QString file = Touch(Path(QStringLiteral("a.txt")));
    const QString aside = Path(QStringLiteral("aside.txt"));
    Platform::BookmarkError error;
    QByteArray before;
    {
        // The block sets the life of the pass: what it remembers is dropped at the closing brace.
        const Platform::FileLookupPass pass;
        before = mBookmarks.Create(file, error);
        // A new inode at the same place, kept apart so it cannot be reused.
        ASSERT_TRUE(QFile::rename(file, aside));
        // The path now leads to a new inode. That Create() still returns the earlier record shows
        // the answer came from the pass and not from a second look.
        Touch(file, "replacement");
        EXPECT_EQ(mBookmarks.Create(file, error), before);
    }
    EXPECT_EQ(Platform::FileLookupPass::Current(), nullptr);
    // Path and device are unchanged, so the difference comes from the new inode.
    EXPECT_NE(mBookmarks.Create(file, error), before);
}

} // namespace
