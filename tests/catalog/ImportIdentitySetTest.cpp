#include "catalog/ImportIdentitySet.h"
#include "catalog/CatalogImport.h"

#include <gtest/gtest.h>

namespace {

ApplicationEntryRef Item(const QString& id, const QString& path, bool folder = false, bool file = false,
                         bool separator = false)
{
    auto entry = std::make_shared<ApplicationEntry>();
    entry->BundleIdentifier = id;
    entry->BundlePath = path;
    entry->IsFolder = folder;
    entry->IsFile = file;
    entry->IsSeparator = separator;
    return entry;
}

// The set must find exactly what the pairwise rule calls the same item.
TEST(ImportIdentitySet, FindsWhatThePairwiseRuleMatches)
{
    const ApplicationEntryList items = {
        Item("a", "/x/y"),
        Item("a", "/x/y/"), // trailing slash: the same item
        Item("a/x", "/y"),  // identifier and path run together alike
        Item("A", "/x/y"),  // identifiers match exactly
        Item("a", "/X/y"),
        Item("a", "/x/y", true),
        Item("a", "/x/y", false, true),
        Item(QString(), "/x/y", true),
        Item("a", QString()), // no path: never the same
        Item(QString(), QString(), false, false, true),
        nullptr,
    };
    for (const ApplicationEntryRef& stored : items) {
        const ImportIdentitySet set(ApplicationEntryList{stored});
        for (const ApplicationEntryRef& asked : items) {
            EXPECT_EQ(set.ContainsKey(ImportIdentitySet::KeyOf(asked)),
                      ApplicationCatalog::ExactImportIdentity(stored, asked))
                << (stored ? qPrintable(stored->BundleIdentifier + stored->BundlePath) : "null") << " / "
                << (asked ? qPrintable(asked->BundleIdentifier + asked->BundlePath) : "null");
        }
    }
    ImportIdentitySet growing;
    EXPECT_TRUE(growing.Insert(items.at(0)));
    EXPECT_FALSE(growing.Insert(items.at(1)));
    EXPECT_FALSE(growing.Insert(items.at(9)));
    // A key is new once per identity, every time for an entry without one.
    EXPECT_FALSE(growing.InsertNewKey(ImportIdentitySet::KeyOf(items.at(1))));
    EXPECT_TRUE(growing.InsertNewKey(ImportIdentitySet::KeyOf(items.at(3))));
    EXPECT_FALSE(growing.InsertNewKey(ImportIdentitySet::KeyOf(items.at(3))));
    for (int i = 0; i < 2; ++i) {
        EXPECT_TRUE(growing.InsertNewKey(ImportIdentitySet::KeyOf(items.at(8))));
        EXPECT_TRUE(growing.InsertNewKey(ImportIdentitySet::KeyOf(items.at(9))));
        EXPECT_TRUE(growing.InsertNewKey(ImportIdentitySet::KeyOf(nullptr)));
    }
    // Identifier lengths of more than one digit keep identities apart too.
    EXPECT_TRUE(growing.InsertNewKey(ImportIdentitySet::KeyOf(Item(QString(12, QLatin1Char('a')), "/p"))));
    EXPECT_TRUE(growing.InsertNewKey(
        ImportIdentitySet::KeyOf(Item(QString(1, QLatin1Char('a')), QString(11, QLatin1Char('a')) + "/p"))));
}

} // namespace
