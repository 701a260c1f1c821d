/*
 * Builds an import preview from a document held in memory, applies it as a merge or a replacement,
 * and checks the menu and messages that result. BuildImportPreview resolves the records and leaves
 * one preview pending; ApplyImportPreview accepts only that pending preview, and only while the
 * menu and the resolved items still match it. The tests read the outcome from the shared State()
 * and the reason for a refusal from LastError, so each message has to be read before the next call
 * that can change it.
 */
#include "catalog/CatalogImport.h"
#include "catalog/ConfigImportPreview.h"
#include "configimport/MenuConfigurationDocument.h"
#include "support/CatalogFixture.h"

namespace {

using namespace ApplicationCatalog;
using Platform::PlistValue;

// Lets a test seed a preference directly, past Save and the menu held in memory.
const QString kPrefsDomain = QStringLiteral("com.brenvikapps.vantrel");
// A refused preview puts this before the rule that was broken, while a refused apply uses the next
// prefix. The messages for a retired preview and for a read-only menu carry neither.
const QString kNotPreviewed = QStringLiteral("The configuration could not be previewed. ");
const QString kNotImported = QStringLiteral("The configuration was not imported. ");
const QString kMenuChanged = QStringLiteral(
    "The current menu changed after this preview. Review the updated preview and click Import again.");

// Starts each test with the catalogue loaded, and supplies builders for records and whole
// documents.
class CatalogImportPreview : public TestSupport::CatalogFixture {
protected:
    void SetUp() override
    {
        TestSupport::CatalogFixture::SetUp();
        Load();
    }

    // The label key is present even when the label is empty, because an application pin needs
    // exactly these four keys.
    static QVariantMap App(const QString& path, const QString& id, const QString& label = QString())
    {
        return {{"kind", "application"}, {"path", path}, {"bundleIdentifier", id}, {"label", label}};
    }
    static QVariantMap Separator() { return {{"kind", "separator"}}; }

    // The identifier comes from the lower-cased name: "Mail" gives Apps/Mail.app with
    // org.example.mail. A record must carry that same identifier to match the application.
    QString NewApp(const QString& name)
    {
        return MakeApp(QStringLiteral("Apps/%1.app").arg(name), QStringLiteral("org.example.") + name.toLower(), name);
    }

    // Skips the file reader, so a test can hand over a version or a list that is out of range.
    // Version 2 is the default because folder and file pins need it.
    std::shared_ptr<MenuConfigurationDocument> Document(const QVariantList& pins, const QVariantList& exclusions = {},
                                                        qint64 version = 2)
    {
        auto document = std::make_shared<MenuConfigurationDocument>();
        document->Pins = pins;
        document->Exclusions = exclusions;
        document->FormatVersion = version;
        return document;
    }

    // Returns titles in menu order. It reads Title and not CustomLabel, so a label has to be
    // checked separately.
    QStringList PinTitles() const
    {
        QStringList titles;
        for (const ApplicationEntryRef& pin : ApplicationCatalog::State().mPins) {
            titles.append(pin->Title);
        }
        return titles;
    }

    // A saved menu of n application pins, made at once.
    void PinMany(int count)
    {
        // Entries go straight into the state with distinct paths and identifiers, and no bundle is
        // created for them.
        for (int i = 0; i < count; ++i) {
            auto pin = std::make_shared<ApplicationEntry>();
            pin->StableID = QStringLiteral("pin:%1").arg(i);
            pin->BundlePath = QStringLiteral("/Apps/Own%1.app").arg(i);
            pin->BundleIdentifier = QStringLiteral("org.example.own%1").arg(i);
            pin->Title = QStringLiteral("Own%1").arg(i);
            pin->IsPinned = true;
            ApplicationCatalog::State().mPins.append(pin);
        }
        // A single save writes the whole list, where saving for each pin would write it hundreds
        // of times.
        Save();
        ASSERT_TRUE(LastError().isEmpty()) << LastError().toStdString();
    }
};

// The record for Mail is pinned beforehand and Chess is never created, so the details show both an
// existing pin and a missing one.
TEST_F(CatalogImportPreview, APreviewCountsAndDescribesEveryRecord)
{
    const QString mail = NewApp(QStringLiteral("Mail"));
    const QString work = MakeFolder(QStringLiteral("Work"));
    const QString notes = MakeFile(QStringLiteral("notes.txt"));
    Pin(mail);
    // The two custom labels are "Mail Tools" and "N"; the folder's empty label does not count. The
    // folder path ends in a slash to show that the details print it without one.
    const auto preview = BuildImportPreview(
        Document({App(mail, "org.example.mail", "Mail Tools"), Separator(),
                  QVariantMap{{"kind", "folder"}, {"path", work + "/"}, {"label", ""}},
                  QVariantMap{{"kind", "file"}, {"path", notes}, {"label", "N"}},
                  App(Path("Apps/Chess.app"), "org.example.chess")},
                 {QVariantMap{{"path", Path("Apps/Chess.app")}, {"bundleIdentifier", "org.example.chess"}}}));
    ASSERT_NE(preview, nullptr) << LastError().toStdString();
    EXPECT_EQ(preview->PinCount(), 3); // two applications and a file
    EXPECT_EQ(preview->FolderCount(), 1);
    EXPECT_EQ(preview->SeparatorCount(), 1);
    EXPECT_EQ(preview->CustomLabelCount(), 2);
    EXPECT_EQ(preview->ExcludedCount(), 1);
    EXPECT_EQ(preview->MissingCount(), 1); // Chess, pinned and excluded
    EXPECT_FALSE(preview->IsRecovery());
    const QString chess = Path("Apps/Chess.app");
    // Details follow the order of the document, pins first and exclusions after. A labelled item
    // shows its label and then the real name in brackets. Chess is both pinned and excluded, so it
    // gets a line in each list.
    EXPECT_EQ(preview->Details(),
              (QStringList{"Application: Mail Tools [Mail] - " + mail
                               + " (Available) (Already pinned; Merge keeps existing name and order)",
                           "Separator (Merge keeps separators only between newly added items)",
                           "Folder: Work - " + work + " (Available)", "File: N [notes.txt] - " + notes + " (Available)",
                           "Application: Chess - " + chess
                               + " (Unavailable; reference retained) (Excluded in merged menu)",
                           "Exclude: Chess - " + chess + " (Unavailable; reference retained)"}));

    // The application is installed under Apps while the record names Old/Notes.app, so only the
    // identifier org.example.notes can lead to it.
    const QString moved = NewApp(QStringLiteral("Notes"));
    const auto reassociated = BuildImportPreview(Document({App(Path("Old/Notes.app"), "org.example.notes")}));
    ASSERT_NE(reassociated, nullptr);
    EXPECT_EQ(reassociated->Details().first(),
              "Application: Notes - " + moved + " (Reassociated from " + Path("Old/Notes.app") + ")");
}

TEST_F(CatalogImportPreview, APreviewIsRefusedWithTheRuleItBreaks)
{
    QVariantList thousand;
    for (int i = 0; i < 999; ++i) {
        thousand.append(Separator());
    }
    // 999 separators and one exclusion make exactly 1,000, which is still accepted. Separators
    // count towards the limit.
    EXPECT_NE(BuildImportPreview(Document(thousand, {QVariantMap{{"path", "/A.app"}, {"bundleIdentifier", "a"}}})),
              nullptr);
    // One more separator gives 1,000 pins and one exclusion, 1,001 together.
    thousand.append(Separator());
    EXPECT_EQ(BuildImportPreview(Document(thousand, {QVariantMap{{"path", "/A.app"}, {"bundleIdentifier", "a"}}})),
              nullptr);
    EXPECT_EQ(LastError(), kNotPreviewed + "A configuration can contain at most 1,000 pins and exclusions combined.");
    // Both lists are empty, so the version is the only thing left to refuse.
    EXPECT_EQ(BuildImportPreview(Document({}, {}, 3)), nullptr);
    EXPECT_EQ(LastError(), kNotPreviewed + "This portable configuration version is not supported.");
    EXPECT_EQ(BuildImportPreview(Document({QVariantMap{{"kind", "file"}, {"path", "/x"}, {"label", ""}}}, {}, 1)),
              nullptr);
    EXPECT_EQ(LastError(), kNotPreviewed + "File pins require a version 2 menu configuration.");
    EXPECT_EQ(BuildImportPreview(nullptr), nullptr);
    EXPECT_EQ(LastError(), kNotPreviewed + "Choose a valid Vantrel configuration file.");

    // An empty document is a valid import and gives a preview without details, unlike the null
    // document above.
    const auto empty = BuildImportPreview(Document({}));
    ASSERT_NE(empty, nullptr);
    EXPECT_TRUE(empty->Details().isEmpty());
    EXPECT_EQ(empty->PinCount() + empty->MissingCount() + empty->ExcludedCount(), 0);
}

// Follows one import through a merge, a repeat of that merge and a replacement, then reads the
// result back from the saved menu.
TEST_F(CatalogImportPreview, MergeKeepsTheMenuAndAddsWhatIsNew)
{
    const QString x = NewApp(QStringLiteral("X"));
    const QString y = NewApp(QStringLiteral("Y"));
    const QString a = NewApp(QStringLiteral("A"));
    const QString b = NewApp(QStringLiteral("B"));
    Pin(x);
    Pin(y);
    State().mPins.first()->CustomLabel = QStringLiteral("Mine");
    Save();
    // X and Y are pinned, so only A and B are new. The first separator has no new item before it
    // and the last none after it, so both go; the two between A and B become one. X is skipped,
    // which gives X, Y, A, Separator, B.
    const auto imported = Document({Separator(), App(a, "org.example.a"), Separator(), Separator(),
                                    App(b, "org.example.b"), App(x, "org.example.x", "Theirs"), Separator()},
                                   {QVariantMap{{"path", y}, {"bundleIdentifier", "org.example.y"}}});
    auto preview = BuildImportPreview(imported);
    ASSERT_NE(preview, nullptr) << LastError().toStdString();
    const qint64 revision = Revision();
    ASSERT_TRUE(ApplyImportPreview(preview, false)) << LastError().toStdString();
    // The whole merge counts as one change, however many items it adds.
    EXPECT_EQ(Revision(), revision + 1);
    EXPECT_EQ(PinTitles(), (QStringList{"X", "Y", "A", "Separator", "B"}));
    // The label already in the menu wins over "Theirs" from the import.
    EXPECT_EQ(State().mPins.first()->CustomLabel, QStringLiteral("Mine"));
    // Excluding Y records the exclusion but leaves its pin in mPins, as the titles above show.
    ASSERT_EQ(State().mExclusions.size(), 1);
    // A successful apply uses the preview up, so a second click cannot import it twice.
    EXPECT_EQ(ApplyImportPreview(preview, false), false);
    EXPECT_EQ(LastError(),
              QStringLiteral("This import preview is no longer available. Review a new preview before importing."));

    // The same import again adds nothing and keeps one exclusion.
    preview = BuildImportPreview(imported);
    ASSERT_TRUE(ApplyImportPreview(preview, false));
    EXPECT_EQ(PinTitles(), (QStringList{"X", "Y", "A", "Separator", "B"}));
    EXPECT_EQ(State().mExclusions.size(), 1);

    // Replace saves exactly the import, separators and placeholders included.
    preview = BuildImportPreview(Document({Separator(), App(Path("Apps/Gone.app"), "org.example.gone"), Separator()}));
    ASSERT_TRUE(ApplyImportPreview(preview, true));
    EXPECT_EQ(PinTitles(), (QStringList{"Separator", "Gone", "Separator"}));
    EXPECT_TRUE(State().mExclusions.isEmpty());
    // Drops the state in memory, so the titles below come from what was saved.
    ApplicationCatalogTesting::Reset();
    Load();
    EXPECT_EQ(PinTitles(), (QStringList{"Separator", "Gone", "Separator"}));
    EXPECT_TRUE(State().mPins.at(1)->IsMissing || State().mPins.at(1)->Bookmark.isEmpty());
    // The identifier has to survive saving, since it is the means of finding the application at
    // another path.
    EXPECT_EQ(State().mPins.at(1)->BundleIdentifier, QStringLiteral("org.example.gone"));
}

// 995 own pins and 10 new ones make 1,005, over the limit for a merge; a replacement counts only
// the 10.
TEST_F(CatalogImportPreview, TheItemLimitBindsMergeButNotReplace)
{
    PinMany(995);
    QVariantList ten;
    for (int i = 0; i < 10; ++i) {
        ten.append(App(NewApp(QStringLiteral("New%1").arg(i)), QStringLiteral("org.example.new%1").arg(i)));
    }
    const auto preview = BuildImportPreview(Document(ten));
    ASSERT_NE(preview, nullptr);
    // The preview is still built, with the warning as its last line, because Replace remains
    // possible.
    EXPECT_EQ(preview->Details().last(),
              QStringLiteral(
                  "Merge exceeds 1,000 total items and is unavailable. Replace can use this backup's items."));
    EXPECT_FALSE(ApplyImportPreview(preview, false));
    EXPECT_EQ(LastError(), kNotImported
                               + "Merge would exceed 1,000 total pins, separators and exclusions. Remove "
                                 "items first, or explicitly choose Replace.");
    EXPECT_EQ(State().mPins.size(), 995);
    // The refused merge changed nothing and did not use up the preview, so the same one can still
    // replace the menu.
    EXPECT_TRUE(ApplyImportPreview(preview, true)) << LastError().toStdString();
    EXPECT_EQ(State().mPins.size(), 10);
}

// Takes each cause of a stale preview in turn. A is installed and C is not, so the document holds
// one available and one missing reference.
TEST_F(CatalogImportPreview, AStalePreviewIsNeverApplied)
{
    const QString a = NewApp(QStringLiteral("A"));
    const QString b = NewApp(QStringLiteral("B"));
    const auto document = Document({App(a, "org.example.a"), App(Path("Apps/C.app"), "org.example.c")});

    // A newer preview, even a failed one, retires the older.
    auto older = BuildImportPreview(document);
    ASSERT_NE(older, nullptr);
    // The failed build returns nothing to apply, yet it still retires the older preview.
    EXPECT_EQ(BuildImportPreview(nullptr), nullptr);
    EXPECT_FALSE(ApplyImportPreview(older, false));
    EXPECT_EQ(LastError(),
              QStringLiteral("This import preview is no longer available. Review a new preview before importing."));

    // The menu in memory changed.
    auto preview = BuildImportPreview(document);
    Pin(b);
    EXPECT_FALSE(ApplyImportPreview(preview, false));
    EXPECT_EQ(LastError(), kNotImported + kMenuChanged);
    // Counted after B was pinned, so the check further down sees only what the refused applies
    // might have changed.
    const qsizetype pins = State().mPins.size();

    // The saved menu changed behind the program's back.
    preview = BuildImportPreview(document);
    // Changes the stored schema while the menu in memory stays as it was. Even Replace is refused,
    // since it would overwrite a saved menu the preview did not see.
    Domain().Seed(kPrefsDomain, kSchemaKey, PlistValue::FromInteger(2));
    EXPECT_FALSE(ApplyImportPreview(preview, true));
    EXPECT_EQ(LastError(), kNotImported + kMenuChanged);
    // Puts 3 in place of the seeded 2, so the next refusals come from the applications and not
    // from the saved menu.
    Domain().Seed(kPrefsDomain, kSchemaKey, PlistValue::FromReal(3));

    // An imported application went away, or a missing one came back.
    preview = BuildImportPreview(document);
    ASSERT_TRUE(QDir(a).removeRecursively());
    // The bundle information is held apart from the directory, so both are removed to make A
    // unavailable.
    Bundles->RemoveBundleInfo(a);
    EXPECT_FALSE(ApplyImportPreview(preview, false));
    const QString changed = kNotImported
                            + "Application availability or resolved paths changed after this preview. Review the "
                              "updated preview and click Import again.";
    EXPECT_EQ(LastError(), changed);
    // This preview records A as gone and C as missing; creating C then changes what one reference
    // resolves to.
    preview = BuildImportPreview(document);
    NewApp(QStringLiteral("C"));
    EXPECT_FALSE(ApplyImportPreview(preview, false));
    EXPECT_EQ(LastError(), changed);
    EXPECT_EQ(State().mPins.size(), pins);
    // A refused apply leaves the preview pending: once the cause is gone it
    // applies.
    ASSERT_TRUE(QDir(Path("Apps/C.app")).removeRecursively());
    // With C gone again, the items resolve as they did when the preview was built.
    Bundles->RemoveBundleInfo(Path("Apps/C.app"));
    EXPECT_TRUE(ApplyImportPreview(preview, false)) << LastError().toStdString();
}

TEST_F(CatalogImportPreview, AReadOnlySavedMenuTakesOnlyReplace)
{
    // A stored schema of 4 makes the saved menu read-only. The reset drops the state loaded during
    // set-up, which would otherwise hide the seeded value.
    Domain().Seed(kPrefsDomain, kSchemaKey, PlistValue::FromInteger(4));
    ApplicationCatalogTesting::Reset();
    const auto preview = BuildImportPreview(Document({App(NewApp(QStringLiteral("A")), "org.example.a")}));
    ASSERT_NE(preview, nullptr);
    EXPECT_TRUE(preview->IsRecovery());
    EXPECT_EQ(preview->Details().last(), QStringLiteral("The current saved menu is read-only. Only an explicit "
                                                        "Replace can restore this validated backup."));
    // A merge would have to build on the menu that is read-only, so only the explicit replacement
    // goes through.
    EXPECT_FALSE(ApplyImportPreview(preview, false));
    EXPECT_EQ(LastError(),
              QStringLiteral(
                  "The saved menu is read-only. Choose Replace explicitly to restore a valid configuration."));
    EXPECT_TRUE(ApplyImportPreview(preview, true)) << LastError().toStdString();
    // Replacing the menu also ends the read-only state, so later changes can be saved.
    EXPECT_FALSE(State().mReadOnlyPrefs);
    EXPECT_EQ(PinTitles(), QStringList{"A"});
}

} // namespace
