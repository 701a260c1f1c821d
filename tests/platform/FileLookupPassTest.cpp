#include "platform/FileLookupPass.h"
#include "platform/linux/StatPathFacts.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <memory>

#include <sys/stat.h>

namespace {

struct ItemCase {
    const char* name;
    bool exists;
    bool isFile;
    bool isLink;
};

// A look at the item itself tells a link from what it leads to, also after
// a look that followed the link put its answer in the open pass.
TEST(FileLookupPass, ALookAtTheItemTellsLinksApart)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const auto at = [&folder](const char* name) { return folder.path() + QLatin1Char('/') + QLatin1String(name); };
    QFile made(at("file"));
    ASSERT_TRUE(made.open(QIODevice::WriteOnly));
    made.close();
    QDir().mkpath(at("folder"));
    ASSERT_TRUE(QFile::link(at("file"), at("link")));
    ASSERT_TRUE(QFile::link(at("gone"), at("dangling")));
    ASSERT_TRUE(QFile::link(at("folder"), at("to-folder")));
    QFile inner(at("folder/inner"));
    ASSERT_TRUE(inner.open(QIODevice::WriteOnly));
    inner.close();

    // Looks go by folder, and what a trailing slash, "." or ".." make of
    // the last part counts.
    const ItemCase cases[] = {
        {"file", true, true, false},
        {"folder", true, false, false},
        {"link", true, false, true},
        {"dangling", true, false, true},
        {"missing", false, false, false},
        {"folder/inner", true, true, false},
        {"to-folder", true, false, true},
        {"to-folder/", true, false, false},
        {"to-folder/inner", true, true, false},
        {"to-folder/.", true, false, false},
        {"folder/..", true, false, false},
        {"link/", false, false, false},
        {"missing/inner", false, false, false},
    };
    for (int round = 0; round < 2; ++round) {
        std::unique_ptr<Platform::FileLookupPass> pass;
        if (round == 1) {
            pass = std::make_unique<Platform::FileLookupPass>();
            for (const ItemCase& item : cases) {
                Platform::Linux::StatPathFacts(at(item.name)); // links followed
            }
        }
        for (int look = 0; look < 2; ++look) {
            for (const ItemCase& item : cases) {
                const Platform::PathFacts facts = Platform::LookAtItem(at(item.name));
                EXPECT_EQ(facts.Exists, item.exists) << item.name << round;
                EXPECT_EQ(facts.IsFile, item.isFile) << item.name << round;
                EXPECT_EQ(facts.IsLink, item.isLink) << item.name << round;
            }
        }
        // The identity is the item's own, also when looked at inside a folder.
        for (const char* name : {"file", "folder/inner", "to-folder/inner"}) {
            struct stat info {};
            ASSERT_EQ(::stat(QFile::encodeName(at(name)).constData(), &info), 0);
            const Platform::PathFacts facts = Platform::LookAtItem(at(name));
            EXPECT_EQ(facts.Inode, static_cast<quint64>(info.st_ino)) << name;
            EXPECT_EQ(facts.Device, static_cast<quint64>(info.st_dev)) << name;
        }
        // A followed look after one at the item still follows the link.
        EXPECT_TRUE(Platform::LookAtPath(at("to-folder")).IsFolder);
        EXPECT_FALSE(Platform::LookAtItem(at("to-folder")).IsFolder);
        EXPECT_TRUE(Platform::LookAtItem(at("folder")).IsFolder);
        EXPECT_TRUE(Platform::Linux::StatPathFacts(at("link")).IsFile);
        EXPECT_FALSE(Platform::Linux::StatPathFacts(at("dangling")).Exists);
    }
    EXPECT_FALSE(Platform::LookAtItem(QString()).Exists);
}

} // namespace
