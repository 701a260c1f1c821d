/*
 * Checks that encoding a configuration with reused records gives the same value as encoding it
 * afresh. The tests pass pins and exclusions through the one shared StoredRecordValues, alter an
 * entry or a list between two calls, and compare the result with ConfigurationDictionary run
 * through ValueAsPlist, or count the records kept. The instance outlives each test, so a count
 * means something only after Clear.
 */
#include "catalog/StoredRecordValues.h"
#include "catalog/ApplicationCatalog.h"
#include "foundation/PlistConversion.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

// Pinned and excluded are opposites here, and every text is derived from id, so entries with
// different ids share no stored text.
ApplicationEntryRef Entry(const QString& id, bool pinned)
{
    auto entry = std::make_shared<ApplicationEntry>();
    entry->StableID = id;
    entry->IsPinned = pinned;
    entry->IsExcluded = !pinned;
    entry->BundlePath = QStringLiteral("/usr/share/applications/") + id + QStringLiteral(".desktop");
    entry->BundleIdentifier = QStringLiteral("org.example.") + id;
    entry->Title = id;
    entry->Bookmark = QStringLiteral("bookmark of ") + id;
    return entry;
}

// A record kept from an earlier save is used again only while its entry is
// unchanged: each change to a stored field shows in the next configuration.
TEST(StoredRecordValues, EachChangedFieldIsEncodedAgain)
{
    using Change = std::function<void(ApplicationEntry&)>;
    const struct {
        const char* what;
        Change change;
    } cases[] = {
        {"nothing", [](ApplicationEntry&) {}},
        {"label", [](ApplicationEntry& e) { e.CustomLabel = QStringLiteral("Mail"); }},
        {"label again, same text", [](ApplicationEntry& e) { e.CustomLabel = QStringLiteral("Mail"); }},
        {"title", [](ApplicationEntry& e) { e.Title += QLatin1Char('!'); }},
        {"path", [](ApplicationEntry& e) { e.BundlePath = QStringLiteral("/opt/other.desktop"); }},
        {"identifier", [](ApplicationEntry& e) { e.BundleIdentifier = QStringLiteral("org.example.other"); }},
        {"bookmark", [](ApplicationEntry& e) { e.Bookmark.clear(); }},
        {"identity", [](ApplicationEntry& e) { e.StableID = QStringLiteral("renamed"); }},
        {"kind", [](ApplicationEntry& e) { e.IsSeparator = true; }},
    };
    // Made once, outside the loop, so the changes pile up from case to case. That is what lets the
    // second label case set a text the entry already has.
    const ApplicationEntryList pins{Entry(QStringLiteral("a"), true), Entry(QStringLiteral("b"), true)};
    const ApplicationEntryList exclusions{Entry(QStringLiteral("c"), false)};
    StoredRecordValues& values = StoredRecordValues::Instance();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Fills the kept records from the entries as they stand, so the next call has something
        // stale to reuse if it misses the change.
        values.Configuration(pins, exclusions, 3);
        c.change(*pins[1]);
        c.change(*exclusions[0]);
        EXPECT_EQ(values.Configuration(pins, exclusions, 3),
                  PlistConversion::ValueAsPlist(ApplicationCatalog::ConfigurationDictionary(pins, exclusions, 3)));
    }
}

// Records of entries no longer in the saved lists are let go, whichever
// list they left.
TEST(StoredRecordValues, OnlyTheEntriesOfTheLastSaveAreKept)
{
    StoredRecordValues& values = StoredRecordValues::Instance();
    values.Clear();
    ApplicationEntryList pins{Entry(QStringLiteral("a"), true), Entry(QStringLiteral("b"), true)};
    ApplicationEntryList exclusions{Entry(QStringLiteral("c"), false)};
    values.Configuration(pins, exclusions, 3);
    EXPECT_EQ(values.KeptCount(), 3);
    // Leaves b and c, so three kept records must drop to two.
    pins.removeFirst();
    values.Configuration(pins, exclusions, 3);
    EXPECT_EQ(values.KeptCount(), 2);
    values.Configuration({}, {}, 3);
    EXPECT_EQ(values.KeptCount(), 0);
    // Nothing is kept by now, so b and c have to be encoded anew.
    EXPECT_EQ(values.Configuration(pins, exclusions, 3),
              PlistConversion::ValueAsPlist(ApplicationCatalog::ConfigurationDictionary(pins, exclusions, 3)));
}

} // namespace
