/*
 * Compares the cached path lookup with ApplicationCatalog::CanonicalFile, taking the uncached walk
 * as the truth. A temporary tree holds plain files, a linked folder, a linked file and a dangling
 * link, and one list of paths is asked twice of the same cache. The whole comparison is then
 * repeated while a FileLookupPass is alive.
 */
#include "catalog/CanonicalPathCache.h"
#include "catalog/ApplicationCatalog.h"
#include "platform/FileLookupPass.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// The cache must give what the full walk gives, whatever links lie on the way.
TEST(CanonicalPathCache, AgreesWithTheFullWalk)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    // The temporary folder may itself lie behind a link, so its canonical form is the root;
    // otherwise the fixed expectation for real/a.desktop below could fail.
    const QString root = QDir(folder.path()).canonicalPath();
    const auto at = [&root](const char* part) { return root + QLatin1Char('/') + QLatin1String(part); };
    QDir().mkpath(at("real/sub"));
    for (const char* file : {"real/a.desktop", "real/b.desktop", "real/sub/c.desktop"}) {
        QFile made(at(file));
        ASSERT_TRUE(made.open(QIODevice::WriteOnly));
    }
    ASSERT_TRUE(QFile::link(at("real"), at("linked")));
    ASSERT_TRUE(QFile::link(at("real/a.desktop"), at("real/to-a.desktop")));
    // The target was not created, so this link exists but leads nowhere.
    ASSERT_TRUE(QFile::link(at("real/gone.desktop"), at("real/dangling.desktop")));

    const char* const paths[] = {
        "real/a.desktop",
        "real/b.desktop",
        "real/sub/c.desktop",
        "linked/a.desktop",
        "linked/sub/c.desktop",
        "real/to-a.desktop",
        "linked/to-a.desktop",
        "real/dangling.desktop",
        "real/none.desktop",
        "none/a.desktop",
        "real/sub/../a.desktop",
        "real//b.desktop",
        "real/sub",
        "linked",
    };
    CanonicalPathCache cache;
    for (int pass = 0; pass < 2; ++pass) { // the second pass answers from what the first learned
        for (const char* path : paths) {
            EXPECT_EQ(cache.CanonicalFile(at(path)), ApplicationCatalog::CanonicalFile(at(path))) << path;
        }
    }
    EXPECT_EQ(cache.CanonicalFile(at("linked/a.desktop")), at("real/a.desktop"));
    EXPECT_TRUE(cache.CanonicalFile(at("real/dangling.desktop")).isEmpty());
    EXPECT_TRUE(cache.CanonicalFile(QString()).isEmpty());
    EXPECT_EQ(cache.CanonicalFile(QStringLiteral("/")), QStringLiteral("/"));

    // Within a lookup pass, where looks at one path are shared, the same.
    const Platform::FileLookupPass lookups;
    // A new cache starts empty, so its first pass has to look the paths up instead of reusing
    // earlier answers.
    CanonicalPathCache shared;
    for (int pass = 0; pass < 2; ++pass) {
        for (const char* path : paths) {
            EXPECT_EQ(shared.CanonicalFile(at(path)), ApplicationCatalog::CanonicalFile(at(path))) << path;
        }
    }
}

} // namespace
