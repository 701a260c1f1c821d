/*
 * Checks the two stages that an imported record passes before it becomes a menu entry.
 * ValidatePortableRecords tests the shape and text of the records without needing the items to
 * exist, and returns them normalised or throws InvalidArgumentException. ResolvePortableRecord
 * then looks for the item on this machine and gives an entry, marked missing when nothing suitable
 * is found; ResolvePortableRecords does this for a list and refuses two records that lead to one
 * item. The resolving tests therefore create real directories and links in the fixture, while most
 * validation cases use invented paths.
 */
#include "catalog/CatalogImport.h"
#include "configimport/MenuConfigurationTransfer.h"
#include "foundation/InvalidArgumentException.h"
#include "platform/FileBookmarks.h"
#include "support/CatalogFixture.h"

#include <string>

namespace {

using namespace ApplicationCatalog;

// The default identifier is the one the tests give to Tool.app, so a test can vary the path alone
// and still have the application found by identifier.
QVariantMap AppPin(const QString& path, const QString& id = QStringLiteral("org.example.tool"),
                   const QString& label = QString())
{
    return {{"kind", "application"}, {"path", path}, {"bundleIdentifier", id}, {"label", label}};
}

// Folder and file records have three keys and no identifier, so their path is the only way to find
// them.
QVariantMap ItemPin(const QString& kind, const QString& path, const QString& label = QString())
{
    return {{"kind", kind}, {"path", path}, {"label", label}};
}

// An exclusion carries neither kind nor label; a record with a kind is refused in an exclusion
// list.
QVariantMap Excluded(const QString& path, const QString& id = QStringLiteral("org.example.tool"))
{
    return {{"path", path}, {"bundleIdentifier", id}};
}

// Turns the exception into its message, with empty text for accepted records. Another type of
// exception is not caught here and fails the test.
QString Refusal(const QVariantList& records, bool exclusions, bool allowItems)
{
    try {
        ValidatePortableRecords(records, exclusions, allowItems);
        return QString();
    } catch (const InvalidArgumentException& error) {
        return error.Message();
    }
}

// One row of the table: the records, the two switches passed to the validation, and the message
// expected.
struct RuleCase {
    const char* Name;
    QVariantList Records;
    // True checks the records as exclusions, which have their own set of keys.
    bool Exclusions;
    // False applies the version 1 rules, under which folder and file pins are refused.
    bool AllowItems;
    // Empty when the records must be accepted.
    QString Error;
};

class CatalogImportRecords : public TestSupport::CatalogFixture {};

// Runs a table of records through the validation alone. The program's own identifier is refused as
// a pin in any letter case, and also with .desktop at the end, but it is accepted as an exclusion.
TEST_F(CatalogImportRecords, TheCatalogueChecksEachRecordByItsOwnRules)
{
    // Length and characters share one message, so a row expecting it has to break just one of the
    // two rules to show which was applied.
    const QString tooLong = QStringLiteral(
        "An imported application field is too long or contains unsupported characters.");
    // Covers both a path with the wrong ending and an empty identifier. The ending is compared
    // without regard to case and after trailing slashes, so "/Apps/Tool.APP/" passes while
    // "/Apps/Tool.app.zip" does not.
    const QString bundle = QStringLiteral(
        "An imported application must identify the path of its desktop entry and its App ID.");
    // Paths are compared after trailing slashes are dropped and with letter case kept, so Tool.app
    // and Tool.app/ repeat while Tool.app and tool.app do not. The kind makes no difference: a
    // folder on an application's path is a repeat too. Separators have no path and may recur.
    const QString repeats = QStringLiteral("The imported configuration repeats a pinned path in the same list.");
    // Each of these records is faulty by itself, as its kind is a number. Getting the message
    // about the limit shows that the count is checked before any record is read.
    QVariantList faulty;
    for (int i = 0; i < 1001; ++i) {
        faulty.append(QVariantMap{{"kind", 7}});
    }
    // The paths differ because a repeated path would be refused before the limit could be shown to
    // accept 1,000.
    QVariantList thousand;
    for (int i = 0; i < 1000; ++i) {
        thousand.append(AppPin(QStringLiteral("/Apps/T%1.app").arg(i)));
    }
    // Labels are measured in code points: 256 faces take 512 QChar units and still pass, while 257
    // fail. Paths are measured before trailing slashes are dropped: "/W" with 4,094 slashes is
    // 4,096 characters and passes, one slash more is refused. A folder under version 1 rules with
    // wrong keys gets the version message, so that check comes before the one for keys.
    const QList<RuleCase> cases = {
        {"1,001 faulty records", faulty, false, true,
         QStringLiteral("A configuration can contain at most 1,000 pins and exclusions combined.")},
        {"1,000 records", thousand, false, true, QString()},
        {"not a record", {QStringLiteral("x")}, false, true, QStringLiteral("An imported record is missing.")},
        {"no kind",
         {QVariantMap{{"path", "/x"}}},
         false,
         true,
         QStringLiteral("An imported application record is incomplete.")},
        {"numeric kind",
         {QVariantMap{{"kind", 1}}},
         false,
         true,
         QStringLiteral("An imported application field is not text.")},
        {"kind of 17 characters", {QVariantMap{{"kind", QString(17, QLatin1Char('a'))}}}, false, true, tooLong},
        {"capital Separator",
         {QVariantMap{{"kind", "Separator"}}},
         false,
         true,
         QStringLiteral("An imported pin has an unsupported type.")},
        {"separator with a label",
         {QVariantMap{{"kind", "separator"}, {"label", ""}}},
         false,
         true,
         QStringLiteral("An imported separator has unsupported fields.")},
        {"folder in version 1 with wrong keys",
         {QVariantMap{{"kind", "folder"}, {"x", 1}}},
         false,
         false,
         QStringLiteral("Folder pins require a version 2 menu configuration.")},
        {"file in version 1",
         {ItemPin("file", "/n.txt")},
         false,
         false,
         QStringLiteral("File pins require a version 2 menu configuration.")},
        {"folder with a fourth key",
         {QVariantMap{{"kind", "folder"}, {"path", "/W"}, {"label", ""}, {"x", ""}}},
         false,
         true,
         QStringLiteral("An imported folder has missing or unsupported fields.")},
        {"application without label",
         {QVariantMap{{"kind", "application"}, {"path", "/A.app"}, {"bundleIdentifier", "a"}}},
         false,
         true,
         QStringLiteral("An imported application pin has missing or unsupported fields.")},
        {"exclusion with a kind",
         {QVariantMap{{"kind", "application"}, {"path", "/A.app"}, {"bundleIdentifier", "a"}}},
         true,
         true,
         QStringLiteral("An imported exclusion has missing or unsupported fields.")},
        {"label of 256 with a tab",
         {AppPin("/A.app", "a", QString(255, QLatin1Char('x')) + "\t")},
         false,
         true,
         QString()},
        {"label of 257", {AppPin("/A.app", "a", QString(257, QLatin1Char('x')))}, false, true, tooLong},
        {"label of 256 faces",
         {AppPin("/A.app", "a", QString::fromUcs4(std::u32string(256, U'\U0001F600').c_str()))},
         false,
         true,
         QString()},
        {"label of 257 faces",
         {AppPin("/A.app", "a", QString::fromUcs4(std::u32string(257, U'\U0001F600').c_str()))},
         false,
         true,
         tooLong},
        {"label with a line feed", {AppPin("/A.app", "a", "a\nb")}, false, true, tooLong},
        // Texts the preference store could not write back.
        {"label with an escape character",
         {AppPin("/A.app", "a",
                 "A\x1B"
                 "B")},
         false,
         true,
         tooLong},
        {"label with a lone surrogate",
         {AppPin("/A.app", "a", QStringLiteral("A") + QChar(0xD800) + "B")},
         false,
         true,
         tooLong},
        {"path with U+FFFF", {ItemPin("folder", QStringLiteral("/W") + QChar(0xFFFF))}, false, true, tooLong},
        {"identifier with a bell", {Excluded("/Apps/Tool.app", "a\x07")}, true, true, tooLong},
        {"label with a face", {AppPin("/A.app", "a", QString::fromUcs4(U"\U0001F600"))}, false, true, QString()},
        {"path of 4097 with trailing slashes",
         {ItemPin("folder", "/W" + QString(4095, QLatin1Char('/')))},
         false,
         true,
         tooLong},
        {"path of 4096", {ItemPin("folder", "/W" + QString(4094, QLatin1Char('/')))}, false, true, QString()},
        {"relative path",
         {ItemPin("folder", "Documents/x")},
         false,
         true,
         QStringLiteral("An imported item must identify an absolute Linux path.")},
        {"empty path",
         {ItemPin("file", "")},
         false,
         true,
         QStringLiteral("An imported item must identify an absolute Linux path.")},
        {"further extension", {AppPin("/Apps/Tool.app.zip")}, false, true, bundle},
        {"empty identifier", {Excluded("/Apps/Tool.app", "")}, true, true, bundle},
        {"upper-case ending", {AppPin("/Apps/Tool.APP/")}, false, true, QString()},
        {"own identifier",
         {AppPin("/Apps/V.app", "COM.BRENVIKAPPS.VANTREL")},
         false,
         true,
         QStringLiteral("Vantrel is already available from its own tray icon and cannot be imported as a pinned "
                        "application.")},
        {"own desktop id",
         {AppPin("/Apps/V.app", "com.brenvikapps.vantrel.desktop")},
         false,
         true,
         QStringLiteral("Vantrel is already available from its own tray icon and cannot be imported as a pinned "
                        "application.")},
        {"own identifier excluded", {Excluded("/Apps/V.app", "com.brenvikapps.vantrel")}, true, true, QString()},
        {"trailing slash repeat", {AppPin("/Apps/Tool.app"), AppPin("/Apps/Tool.app/")}, false, true, repeats},
        {"folder on an application's path",
         {AppPin("/Apps/Tool.app"), ItemPin("folder", "/Apps/Tool.app")},
         false,
         true,
         repeats},
        {"case differs", {AppPin("/Apps/Tool.app"), AppPin("/Apps/tool.app")}, false, true, QString()},
        {"separators repeat",
         {QVariantMap{{"kind", "separator"}}, QVariantMap{{"kind", "separator"}}},
         false,
         true,
         QString()},
    };
    for (const RuleCase& c : cases) {
        // Names the row in the output, since every row fails at the same statement below.
        SCOPED_TRACE(c.Name);
        EXPECT_EQ(Refusal(c.Records, c.Exclusions, c.AllowItems), c.Error);
    }
}

// Pins down where the two sets of limits part, so that a change to one is not copied to the other
// by mistake.
TEST_F(CatalogImportRecords, TheCatalogueAndTheFileReaderDifferWhereTheirRulesDo)
{
    // A kind of 17 characters: the reader allows 20 and names the kind; the
    // catalogue allows 16.
    const QByteArray kind17 = "{\"format\": \"com.brenvikapps.vantrel.menu-configuration\", \"version\": 2, \"pins\": "
                              "[{\"kind\": \"applicationsxxxxx\"}], \"exclusions\": []}";
    // At 17 characters the kind is within the reader's length limit, so the reader goes on to find
    // that it is unknown.
    EXPECT_EQ(MenuConfigurationTransfer::Decode(kind17), nullptr);
    EXPECT_EQ(MenuConfigurationTransfer::LastError(),
              QStringLiteral("The configuration contains an unsupported pinned item kind."));
    // The same text is one character over the catalogue's limit and is refused for its length,
    // before the kind is looked up.
    EXPECT_EQ(Refusal({QVariantMap{{"kind", "applicationsxxxxx"}}}, false, true),
              QStringLiteral("An imported application field is too long or contains unsupported characters."));
    // The reader counts both lists together; the catalogue each list.
    QVariantList pins;
    QVariantList exclusions;
    // 600 pins and 600 exclusions each stay under 1,000, but together they make 1,200.
    for (int i = 0; i < 600; ++i) {
        pins.append(AppPin(QStringLiteral("/Apps/P%1.app").arg(i)));
        exclusions.append(Excluded(QStringLiteral("/Apps/E%1.app").arg(i)));
    }
    EXPECT_TRUE(Refusal(pins, false, true).isEmpty());
    EXPECT_TRUE(Refusal(exclusions, true, true).isEmpty());
    // Encode reports a refusal by returning nothing and setting LastError, where the catalogue
    // throws.
    EXPECT_TRUE(MenuConfigurationTransfer::Encode(pins, exclusions).isEmpty());
    EXPECT_EQ(MenuConfigurationTransfer::LastError(),
              QStringLiteral("A configuration can contain at most 1,000 items."));
}

// Validation may be repeated on its own output, so a normalised record must pass the same rules
// and come out unchanged.
TEST_F(CatalogImportRecords, ValidatedRecordsAreNormalisedAndValidateToThemselves)
{
    // The path "///" is the edge case for dropping slashes: it has to end as "/", not as empty
    // text, which would no longer be absolute.
    const QVariantList records = {AppPin("/Apps/Tool.app/", "org.example.tool", "Mine"),
                                  QVariantMap{{"kind", "separator"}}, ItemPin("folder", "///")};
    const QList<QVariantMap> validated = ValidatePortableRecords(records, false, true);
    ASSERT_EQ(validated.size(), 3);
    EXPECT_EQ(validated.at(0), AppPin("/Apps/Tool.app", "org.example.tool", "Mine"));
    EXPECT_EQ(validated.at(2).value("path").toString(), QStringLiteral("/"));
    QVariantList again;
    // Only repacks the maps as QVariant values, the form in which the validation takes its
    // records.
    for (const QVariantMap& record : validated) {
        again.append(record);
    }
    EXPECT_EQ(ValidatePortableRecords(again, false, true), validated);
    EXPECT_TRUE(ValidatePortableRecords({}, true, true).isEmpty());
}

// Goes through the ways an application can be found: at its path, through a link, by its
// identifier, and not at all.
TEST_F(CatalogImportRecords, ApplicationsResolveToWhatIsInstalledHere)
{
    // The title differs from the file name, so a title read from the bundle can be told from one
    // derived from the path.
    const QString tool = MakeApp(QStringLiteral("Apps/Tool.app"), QStringLiteral("org.example.tool"),
                                 QStringLiteral("Tool Pro"));
    QDir().mkpath(Path(QStringLiteral("Links")));
    // Links/Apps leads to Apps, which gives Tool.app a second path without a second copy.
    ASSERT_TRUE(QFile::link(Path(QStringLiteral("Apps")), Path(QStringLiteral("Links/Apps"))));

    // At its path, with the same identifier.
    ApplicationEntryRef entry = ResolvePortableRecord(AppPin(tool, "org.example.tool", "Mine"), false);
    EXPECT_FALSE(entry->IsMissing);
    EXPECT_EQ(entry->Title, QStringLiteral("Tool Pro"));
    // The record's label goes into CustomLabel and leaves the installed title as it is.
    EXPECT_EQ(entry->CustomLabel, QStringLiteral("Mine"));
    EXPECT_FALSE(entry->Bookmark.isEmpty());
    EXPECT_TRUE(entry->StableID.startsWith(QStringLiteral("pin:")));
    EXPECT_TRUE(entry->IsPinned && !entry->IsExcluded);
    // Through a symbolic link: the link resolved.
    EXPECT_EQ(ResolvePortableRecord(AppPin(Path(QStringLiteral("Links/Apps/Tool.app"))), false)->BundlePath, tool);
    // Gone from its path: found by its identifier.
    entry = ResolvePortableRecord(AppPin(Path(QStringLiteral("Old/Tool.app"))), false);
    EXPECT_FALSE(entry->IsMissing);
    // The entry takes the path where the application is now, not the old one from the record.
    EXPECT_EQ(entry->BundlePath, tool);
    // Another identifier at the path, even in letter case only: missing, and
    // no search by identifier.
    entry = ResolvePortableRecord(AppPin(tool, "ORG.example.tool"), false);
    EXPECT_TRUE(entry->IsMissing);
    // The path from the record is kept although the application there was not accepted, and no
    // bookmark is made for it.
    EXPECT_EQ(entry->BundlePath, tool);
    EXPECT_TRUE(entry->Bookmark.isEmpty());
    // Unknown everywhere: a placeholder named after its path.
    entry = ResolvePortableRecord(Excluded(Path(QStringLiteral("Apps/Chess.app")), "org.example.chess"), true);
    EXPECT_TRUE(entry->IsMissing && entry->IsExcluded && !entry->IsPinned);
    // With no bundle to read, Chess.app in the path gives the title "Chess".
    EXPECT_EQ(entry->Title, QStringLiteral("Chess"));
    EXPECT_EQ(entry->BundleIdentifier, QStringLiteral("org.example.chess"));
    // The prefix shows the list an entry belongs to: "excluded:" here, "pin:" for the pinned
    // application above.
    EXPECT_TRUE(entry->StableID.startsWith(QStringLiteral("excluded:")));
    EXPECT_TRUE(entry->CustomLabel.isEmpty());
    // Installed under a path through a link: a record naming the real place
    // finds it all the same.
    QDir().mkpath(Path(QStringLiteral("Apps/Mail.app")));
    // The directory is made at its real place, but the application is described under the linked
    // path, so comparing the two paths as text would not match them.
    Describe(Path(QStringLiteral("Links/Apps/Mail.app")), QStringLiteral("org.example.mail"), QStringLiteral("Mail"));
    entry = ResolvePortableRecord(AppPin(Path(QStringLiteral("Apps/Mail.app")), "org.example.mail"), false);
    EXPECT_FALSE(entry->IsMissing);
    EXPECT_EQ(entry->Title, QStringLiteral("Mail"));
    // The entry has the real path, not the linked one under which the application was described.
    EXPECT_EQ(entry->BundlePath, Path(QStringLiteral("Apps/Mail.app")));
    // A background helper is not an application to pin.
    const QString helper = MakeApp(QStringLiteral("Apps/Helper.app"), QStringLiteral("org.example.helper"), QString(),
                                   BackgroundOnly);
    EXPECT_TRUE(ResolvePortableRecord(AppPin(helper, "org.example.helper"), false)->IsMissing);
    // The bookmark is kept as Base64 text that leads back to the item, for
    // bookmark data of every length modulo three.
    for (int i = 0; i < 120; ++i) {
        const QString bookmark = ResolvePortableRecord(AppPin(tool), false)->Bookmark;
        const QByteArray data = QByteArray::fromBase64(bookmark.toLatin1());
        // By default fromBase64 skips characters that are not Base64, so decoding alone proves
        // little. Encoding the data again and comparing shows that the stored text was exact.
        ASSERT_EQ(QString::fromLatin1(data.toBase64()), bookmark);
        QString resolved;
        bool stale = false;
        Platform::BookmarkError error;
        // Resolving the decoded data shows that it is a usable bookmark and not just well-formed
        // text.
        ASSERT_TRUE(Platform::Bookmarks().Resolve(data, resolved, stale, error)) << qPrintable(bookmark);
        EXPECT_EQ(resolved, tool);
    }
}

// An item has to be of the kind its record names; one of another kind at that path counts as
// missing.
TEST_F(CatalogImportRecords, FoldersFilesAndSeparatorsResolveByTheirKind)
{
    const QString work = MakeFolder(QStringLiteral("Work"));
    const QString notes = MakeFile(QStringLiteral("Work/notes.txt"));
    const QString album = MakeFolder(QStringLiteral("Album.photos"));
    // Marks the directory as a package, which is treated as a single file although it is a
    // directory on disk.
    Bundles->SetPackage(album);
    const QString tool = MakeApp(QStringLiteral("Apps/Tool.app"), QStringLiteral("org.example.tool"));
    ASSERT_TRUE(QFile::link(notes, Path(QStringLiteral("link.txt"))));

    ApplicationEntryRef entry = ResolvePortableRecord(ItemPin("folder", work, "Projects"), false);
    EXPECT_TRUE(entry->IsFolder && !entry->IsMissing);
    // The title comes from the directory's name, not from the label "Projects" in the record.
    EXPECT_EQ(entry->Title, QStringLiteral("Work"));
    EXPECT_TRUE(entry->StableID.startsWith(QStringLiteral("folder:")));
    // An application bundle is a directory too, but it cannot be pinned as a folder.
    EXPECT_TRUE(ResolvePortableRecord(ItemPin("folder", tool), false)->IsMissing);
    EXPECT_TRUE(ResolvePortableRecord(ItemPin("folder", album), false)->IsMissing);
    entry = ResolvePortableRecord(ItemPin("file", album), false);
    EXPECT_TRUE(entry->IsFile && !entry->IsMissing);
    // The link leads to an existing file, yet a file pin does not follow it. This differs from an
    // application reached through a linked parent directory.
    EXPECT_TRUE(ResolvePortableRecord(ItemPin("file", Path(QStringLiteral("link.txt"))), false)->IsMissing);
    entry = ResolvePortableRecord(ItemPin("folder", Path(QStringLiteral("Gone"))), false);
    EXPECT_TRUE(entry->IsMissing);
    EXPECT_EQ(entry->Title, QStringLiteral("Gone"));
    entry = ResolvePortableRecord(QVariantMap{{"kind", "separator"}}, false);
    // A separator needs nothing on disk; it gets a fixed title and an identifier of its own.
    EXPECT_TRUE(entry->IsSeparator && entry->IsPinned);
    EXPECT_EQ(entry->Title, QStringLiteral("Separator"));
    EXPECT_TRUE(entry->StableID.startsWith(QStringLiteral("separator:")));
}

// These repeats cannot be seen in the text of the paths, so they come to light only after
// resolving.
TEST_F(CatalogImportRecords, TwoRecordsThatNameOneItemAreRefused)
{
    const QString tool = MakeApp(QStringLiteral("Apps/Tool.app"), QStringLiteral("org.example.tool"));
    const QString work = MakeFolder(QStringLiteral("Work"));
    ASSERT_TRUE(QFile::link(Path(QStringLiteral("Apps")), Path(QStringLiteral("Linked"))));
    // Drops the resolved entries and keeps only the message, which is empty when the list is
    // accepted.
    const auto refusal = [](const QList<QVariantMap>& records) {
        try {
            ResolvePortableRecords(records, false);
            return QString();
        } catch (const InvalidArgumentException& error) {
            return error.Message();
        }
    };
    const QString twice = QStringLiteral(
        "Several imported paths resolve to the same pinned item. Edit the backup to keep one reference.");
    // Linked/Tool.app reaches the same bundle through the link, so both records end at one path.
    EXPECT_EQ(refusal({AppPin(tool), AppPin(Path(QStringLiteral("Linked/Tool.app")))}), twice);
    // Nothing exists at Moved/Tool.app, so the identifier is used and leads back to the
    // application that the first record already names.
    EXPECT_EQ(refusal({AppPin(tool), AppPin(Path(QStringLiteral("Moved/Tool.app")))}), twice);
    EXPECT_TRUE(refusal({QVariantMap{{"kind", "separator"}}, QVariantMap{{"kind", "separator"}}}).isEmpty());
    // Folder and file entries on one path are not taken for the same item at this stage.
    EXPECT_TRUE(refusal({ItemPin("folder", work), ItemPin("file", work)}).isEmpty());

    // Resolving again: same items, new identifiers.
    const QList<QVariantMap> records{AppPin(tool, "org.example.tool", "L"), ItemPin("folder", work)};
    const ApplicationEntryList first = ResolvePortableRecords(records, false);
    const ApplicationEntryList second = ResolvePortableRecords(records, false);
    for (int i = 0; i < 2; ++i) {
        // Compares what the entries refer to and must leave StableID out, because that differs
        // between the two runs.
        EXPECT_TRUE(ExactImportIdentity(first.at(i), second.at(i)));
        EXPECT_EQ(first.at(i)->Title, second.at(i)->Title);
        // Each resolve gives out a new StableID, so it cannot serve to match entries from one run
        // with those of another.
        EXPECT_NE(first.at(i)->StableID, second.at(i)->StableID);
    }
}

} // namespace
