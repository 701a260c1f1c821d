#include "platform/FileLookupPass.h"
#include "platform/linux/StatPathFacts.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <memory>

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

    const ItemCase cases[] = {
        {"file", true, true, false},     {"folder", true, false, false},   {"link", true, false, true},
        {"dangling", true, false, true}, {"missing", false, false, false},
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
        // A followed look after one at the item still follows the link.
        EXPECT_TRUE(Platform::Linux::StatPathFacts(at("link")).IsFile);
        EXPECT_FALSE(Platform::Linux::StatPathFacts(at("dangling")).Exists);
    }
    EXPECT_FALSE(Platform::LookAtItem(QString()).Exists);
}

} // namespace
