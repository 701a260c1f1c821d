/*
 * Holds the saved-list format in place: which lists DecodeRecords accepts, the sentence it refuses
 * the others with, what EncodeRecords writes back, and which stored schema values leave the
 * configuration editable. The record tests start from one valid application map and change a few
 * keys, so a failing case points at the changed field. The schema test works through the fixture's
 * preferences domain and needs a clean, loaded catalog before it plants a value behind the
 * catalog's back.
 */
#include "foundation/InvalidArgumentException.h"
#include "support/CatalogFixture.h"

namespace {

using namespace ApplicationCatalog;

// Returns a valid application record with the changes laid over it. A change can replace a key,
// add one or take one away, so a case names just what differs from a good record.
QVariantMap AppRecordMap(const QString& id, const QVariantMap& changes = {})
{
    QVariantMap record{{QStringLiteral("id"), id},
                       {QStringLiteral("kind"), QStringLiteral("app")},
                       {QStringLiteral("path"), QStringLiteral("/Apps/Editor.app")},
                       {QStringLiteral("bundleID"), QStringLiteral("org.example.editor")},
                       {QStringLiteral("title"), QStringLiteral("Editor")},
                       {QStringLiteral("bookmark"), QString()},
                       {QStringLiteral("label"), QString()}};
    for (auto it = changes.constBegin(); it != changes.constEnd(); ++it) {
        // Validity is about the variant holding a type, not about its content. {"path", QString()}
        // therefore leaves an empty path in the record, while {"path", QVariant()} removes the
        // key; the decoder answers the two with different sentences.
        if (it.value().isValid()) {
            record.insert(it.key(), it.value());
        } else {
            record.remove(it.key());
        }
    }
    return record;
}

// The decoder's sentence for the list, or "" when it is accepted.
QString DecodeError(const QVariant& list, bool exclusions = false, bool fileKinds = true)
{
    // Only InvalidArgumentException becomes text. Another exception type passes through and fails
    // the test instead of being compared as a sentence.
    try {
        DecodeRecords(list, exclusions, fileKinds);
        return QString();
    } catch (const InvalidArgumentException& error) {
        return error.Message();
    }
}

// The length is counted in code points. The default filler lies outside the Basic Multilingual
// Plane and takes two UTF-16 units, so Label(256) has a QString size of 512 and would be refused
// by a limit that counted QChars.
QString Label(int codePoints, char32_t filler = U'\U0001F600')
{
    QString label;
    for (int i = 0; i < codePoints; ++i) {
        label.append(QString::fromUcs4(&filler, 1));
    }
    return label;
}

// Neighbouring rows fix the edges of a rule: a label of 256 code points passes and 257 does not, a
// folder passes with fileKinds set and not without it, an absent id is incomplete while an empty
// one is invalid. "pin:a" and "PIN:A" count as one id, and the kind "Folder" is read without
// regard to case.
TEST(CatalogRecords, TheDecoderRefusesEachBrokenRule)
{
    const QVariant none;
    // The two flags go to the decoder unchanged. An empty sentence means that the list must be
    // accepted.
    struct Case {
        const char* what;
        QVariant list;
        bool exclusions;
        bool fileKinds;
        const char* sentence;
    };
    // A separator needs no path, title or bundleID, and its unknown key is ignored whatever type
    // it has. The same record serves twice: accepted as a menu item, refused as an exclusion.
    const QVariantMap separator{{QStringLiteral("id"), QStringLiteral("separator:1")},
                                {QStringLiteral("kind"), QStringLiteral("separator")},
                                {QStringLiteral("extra"), 5}};
    // clang-format off
    const Case cases[] = {
        {"empty list", QVariantList{}, false, true, ""},
        {"one record alone", AppRecordMap(QStringLiteral("pin:1")), false, true, ""},
        {"missing list", none, false, true, "A saved application list has an invalid type."},
        {"a text", QStringLiteral("pins"), false, true, "A saved application list has an invalid type."},
        {"not a record", QVariantList{AppRecordMap(QStringLiteral("pin:1")), 3}, false, true,
         "A saved application list contains an invalid record."},
        {"no id", QVariantList{AppRecordMap(QString(), {{QStringLiteral("id"), QVariant()}})}, false, true,
         "A saved menu item is incomplete."},
        {"empty id", QVariantList{AppRecordMap(QString())}, false, true,
         "A saved application identity is invalid or duplicated."},
        {"ids differ by case", QVariantList{AppRecordMap(QStringLiteral("pin:a")), AppRecordMap(QStringLiteral("PIN:A"))},
         false, true, "A saved application identity is invalid or duplicated."},
        {"title a number", QVariantList{AppRecordMap(QStringLiteral("pin:1"), {{QStringLiteral("title"), 5}})}, false,
         true, "A saved menu item contains an invalid field type."},
        {"no path", QVariantList{AppRecordMap(QStringLiteral("pin:1"), {{QStringLiteral("path"), QVariant()}})}, false,
         true, "A saved menu item is incomplete."},
        {"relative path", QVariantList{AppRecordMap(QStringLiteral("pin:1"), {{QStringLiteral("path"), QStringLiteral("Apps/x")}})},
         false, true, "A saved item reference is invalid."},
        {"empty path", QVariantList{AppRecordMap(QStringLiteral("pin:1"), {{QStringLiteral("path"), QString()}})}, false,
         true, "A saved item reference is invalid."},
        {"unknown kind", QVariantList{AppRecordMap(QStringLiteral("pin:1"), {{QStringLiteral("kind"), QStringLiteral("link")}})},
         false, true, "A saved menu item has an unsupported type."},
        {"folder in schema 2", QVariantList{AppRecordMap(QStringLiteral("folder:1"), {{QStringLiteral("kind"), QStringLiteral("Folder")}, {QStringLiteral("bundleID"), QString()}})},
         false, false, "A saved menu item has an unsupported type."},
        {"folder in schema 3", QVariantList{AppRecordMap(QStringLiteral("folder:1"), {{QStringLiteral("kind"), QStringLiteral("Folder")}, {QStringLiteral("bundleID"), QString()}})},
         false, true, ""},
        {"folder with an identity", QVariantList{AppRecordMap(QStringLiteral("folder:1"), {{QStringLiteral("kind"), QStringLiteral("folder")}})},
         false, true, "A saved file or folder has an unexpected application identity."},
        {"application without identity", QVariantList{AppRecordMap(QStringLiteral("pin:1"), {{QStringLiteral("bundleID"), QVariant()}})},
         false, true, "A saved application reference is invalid."},
        {"separator excluded", QVariantList{separator}, true, false, "An exclusion does not identify an application."},
        {"separator with extra keys", QVariantList{separator}, false, true, ""},
        {"label of 256", QVariantList{AppRecordMap(QStringLiteral("pin:1"), {{QStringLiteral("label"), Label(256)}})}, false, true, ""},
        {"label of 257", QVariantList{AppRecordMap(QStringLiteral("pin:1"), {{QStringLiteral("label"), Label(257)}})}, false,
         true, "A saved application label is invalid."},
        {"label with a tab", QVariantList{AppRecordMap(QStringLiteral("pin:1"), {{QStringLiteral("label"), QStringLiteral("a\tb")}})}, false, true, ""},
        {"label with a line feed", QVariantList{AppRecordMap(QStringLiteral("pin:1"), {{QStringLiteral("label"), QStringLiteral("a\nb")}})},
         false, true, "A saved application label is invalid."},
        {"label with a NUL", QVariantList{AppRecordMap(QStringLiteral("pin:1"), {{QStringLiteral("label"), QString(QChar(0))}})},
         false, true, "A saved application label is invalid."},
        {"id in both lists", QVariantList{AppRecordMap(QStringLiteral("excluded:1"))}, true, false, ""},
    };
    // clang-format on
    for (const Case& c : cases) {
        // All rows share one expectation, so this name is what tells which row failed.
        SCOPED_TRACE(c.what);
        EXPECT_EQ(DecodeError(c.list, c.exclusions, c.fileKinds), QString::fromLatin1(c.sentence));
    }
}

TEST(CatalogRecords, EncodingWritesExactlyTheKeysOfEachKind)
{
    const ApplicationEntryList entries = DecodeRecords(
        QVariantList{AppRecordMap(QStringLiteral("pin:1"), {{QStringLiteral("label"), QStringLiteral("Mine")}}),
                     QVariantMap{{QStringLiteral("id"), QStringLiteral("separator:2")},
                                 {QStringLiteral("kind"), QStringLiteral("separator")}}},
        false, true);
    ASSERT_EQ(entries.size(), 2);
    // Nothing in the map says that the record is pinned; the entry is marked so when the list is
    // decoded as menu items, with exclusions false.
    EXPECT_TRUE(entries[0]->IsPinned);
    EXPECT_EQ(entries[0]->CustomLabel, QStringLiteral("Mine"));
    // The separator map has no title, so the decoder supplies this one. The key check further down
    // shows that it is not written back.
    EXPECT_EQ(entries[1]->Title, QStringLiteral("Separator"));
    auto folder = std::make_shared<ApplicationEntry>();
    folder->StableID = QStringLiteral("folder:3");
    folder->IsFolder = true;
    folder->BundlePath = QStringLiteral("/Docs");
    // A folder must not be saved with an identity, because the decoder refuses such a record. The
    // encoder has to drop this value rather than pass it on.
    folder->BundleIdentifier = QStringLiteral("stray");
    const QVariantList records = EncodeRecords({entries[0], entries[1], folder});
    // Comparing whole maps catches a surplus key as well as a lost one; the empty bookmark has to
    // be written too.
    EXPECT_EQ(records[0].toMap(),
              AppRecordMap(QStringLiteral("pin:1"), {{QStringLiteral("label"), QStringLiteral("Mine")}}));
    // QVariantMap returns its keys sorted, so the expected list is alphabetical and says nothing
    // about the order of writing.
    EXPECT_EQ(records[1].toMap().keys(), (QStringList{QStringLiteral("id"), QStringLiteral("kind")}));
    EXPECT_FALSE(records[2].toMap().contains(QStringLiteral("bundleID")));
    EXPECT_EQ(records[2].toMap().value(QStringLiteral("kind")), QStringLiteral("folder"));
}

class CatalogEditingGate : public TestSupport::CatalogFixture {};

// Whole numbers are accepted as integer, real or text, so 3.0 and "3" both pass. 3.5 must not be
// cut down to 3, and 4 is already too high.
TEST_F(CatalogEditingGate, TheStoredSchemaNumberDecidesEveryEdit)
{
    const QString domain = QStringLiteral("com.brenvikapps.vantrel");
    const struct {
        Platform::PlistValue schema;
        bool editable;
    } cases[] = {
        {Platform::PlistValue(), true},
        {Platform::PlistValue::FromInteger(2), true},
        {Platform::PlistValue::FromReal(3), true},
        {Platform::PlistValue::FromString(QStringLiteral("3")), true},
        {Platform::PlistValue::FromReal(3.5), false},
        {Platform::PlistValue::FromInteger(-1), false},
        {Platform::PlistValue::FromInteger(4), false},
        {Platform::PlistValue::FromString(QStringLiteral("three")), false},
    };
    for (const auto& c : cases) {
        // Each row starts from a reset catalog with both keys cleared and loaded again, so a
        // refusal in one row cannot carry over to the next.
        ApplicationCatalogTesting::Reset();
        Domain().SetValue(kSchemaKey, Platform::PlistValue(), domain);
        Domain().SetValue(kConfigurationKey, Platform::PlistValue(), domain);
        Load();
        // Shows that loading left the catalog writable. A later refusal can then only come from
        // the value seeded below.
        ASSERT_FALSE(State().mReadOnlyPrefs);
        // Written by another program while this one runs.
        Domain().Seed(domain, kSchemaKey, c.schema);
        // No Load follows the seeding, so the gate has to look at the stored schema itself at the
        // time of the call.
        EXPECT_EQ(CanEditConfiguration(), c.editable);
        // Read after the gate has been asked, since a refusal leaves its reason here. An accepted
        // schema must leave no error behind.
        EXPECT_EQ(LastError().isEmpty(), c.editable);
        if (!c.editable) {
            EXPECT_EQ(LastError(), QStringLiteral("The saved menu is read-only. Reload valid preferences or update "
                                                  "Vantrel before editing it."));
        }
    }
}

} // namespace
