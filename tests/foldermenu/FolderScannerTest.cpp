/*
 * Runs FolderScanner::Run directly and checks the QVariantMap it returns, both for listing a
 * folder and for verifying an item before it is opened. List builds a listing request for the
 * fixture's pin, while Verify builds an "open" request around a FolderMenuTarget. Identities found
 * by one listing are handed back in later requests, and that is how a changed folder or item is
 * noticed. Some tests use a real tree under mRoot; others call UseSimFiles first and then add
 * simulated entries to it. Time comes from the fixture's clock, so a test can cross the time limit
 * without waiting.
 */
#include "FolderMenuFixture.h"

#include "foldermenu/FolderScanner.h"

#include <QUrl>

using namespace TestSupport;

namespace {

class FolderScannerTest : public FolderMenuFixture {
protected:
    // An empty relative path lists the pinned folder itself. An empty identity is not compared, so
    // List(relative) accepts whatever folder is there now; pass the identities from an earlier
    // listing to have a replacement refused.
    QVariantMap List(const QString& relative = QString(), const QString& expected = QString(),
                     const QString& rootIdentity = QString())
    {
        FolderScanRequest request;
        request.Entry = mPin;
        request.RelativePath = relative;
        request.ExpectedIdentity = expected;
        request.RootIdentity = rootIdentity;
        // Both callbacks read the fixture while Run is working, so a clock advanced by a file
        // access hook is seen by the same run.
        return FolderScanner::Run(
            request, [this] { return mCancelled; }, [this] { return mClock.Now(); });
    }

    // Keeps the order of the rows, so comparing the returned list also checks the order. A result
    // without "rows" gives an empty list, because a missing key converts to one.
    static QStringList Names(const QVariantMap& result)
    {
        QStringList names;
        for (const QVariant& row : result.value(QStringLiteral("rows")).toList()) {
            names.append(row.toMap().value(QStringLiteral("name")).toString());
        }
        return names;
    }

    // Must be set before List is called to cancel from the start. GoogleTest builds a new fixture
    // object for each test, so the value does not carry over.
    bool mCancelled = false;
};

// Hidden and Visible say how many entries to create; Rows and Overflow are what the listing must
// report for them. Name becomes the suffix of the test name, so it must be unique and hold only
// letters, digits and underscores.
struct BudgetCase {
    const char* Name;
    int Hidden;
    int Visible;
    int Rows;
    bool Overflow;
};

class FolderScannerBudgetTest : public FolderScannerTest, public ::testing::WithParamInterface<BudgetCase> {};

// Hidden entries give no row but still use up the budget of 100. With 100 hidden names and 1
// visible one, the visible file is entry 101: the result has 0 rows and reports an overflow.
TEST_P(FolderScannerBudgetTest, CountsEveryEntryAgainstTheBudget)
{
    // The simulated folder keeps its order, so the hidden names come first.
    auto& files = UseSimFiles();
    files.Add(mRoot, QStringLiteral("folder"));
    for (int i = 0; i < GetParam().Hidden; ++i) {
        files.Add(mRoot + QStringLiteral("/.hidden%1").arg(i), QStringLiteral("file"));
    }
    for (int i = 0; i < GetParam().Visible; ++i) {
        files.Add(mRoot + QStringLiteral("/file%1").arg(i), QStringLiteral("file"));
    }
    const QVariantMap result = List();
    EXPECT_EQ(result.value(QStringLiteral("rows")).toList().size(), GetParam().Rows);
    EXPECT_EQ(result.value(QStringLiteral("overflow")).toBool(), GetParam().Overflow);
    // Running out of budget is not an error, so the failure text stays empty even where overflow
    // is true.
    EXPECT_EQ(result.value(QStringLiteral("failure")).toString(), QString());
}

// Overflow means that an entry exists beyond the 100th, not that 100 was reached: 100 entries
// report false and 101 report true, whether or not the entries are hidden.
INSTANTIATE_TEST_SUITE_P(Budgets, FolderScannerBudgetTest,
                         ::testing::Values(BudgetCase{"Exactly100", 0, 100, 100, false},
                                           BudgetCase{"OneMore", 0, 101, 100, true},
                                           BudgetCase{"First100Hidden", 100, 1, 0, true},
                                           BudgetCase{"HiddenAlone", 100, 0, 0, false}),
                         [](const auto& info) { return std::string(info.param.Name); });

// A real directory returns its names in no fixed order, so only the number of rows is checked, not
// which files they are.
TEST_F(FolderScannerTest, ARealFolderOf10000FilesListsItsFirst100)
{
    for (int i = 0; i < 10000; ++i) {
        WriteFile(mRoot + QStringLiteral("/f%1.txt").arg(i));
    }
    const QVariantMap result = List();
    EXPECT_EQ(result.value(QStringLiteral("rows")).toList().size(), 100);
    EXPECT_TRUE(result.value(QStringLiteral("overflow")).toBool());
}

// The entry being handled when time runs out is still kept: file3 moves the clock and gets its
// row, while file4 and later names are left out.
TEST_F(FolderScannerTest, CrossingTwoSecondsKeepsTheRowsFoundSoFar)
{
    auto& files = UseSimFiles();
    for (int i = 0; i < 10; ++i) {
        files.Add(mRoot + QStringLiteral("/file%1").arg(i), QStringLiteral("file"));
    }
    // The fourth name takes the listing past its 2 seconds.
    files.SetAccessHook([this](const QString& name) {
        if (name == QLatin1String("file3")) {
            // Exactly 2.0 seconds is already enough to end the listing, so the limit itself counts
            // as crossed.
            mClock.Advance(2.0);
        }
    });
    const QVariantMap result = List();
    EXPECT_EQ(Names(result), (QStringList{"file0", "file1", "file2", "file3"}));
    EXPECT_TRUE(result.value(QStringLiteral("overflow")).toBool());
    // Like the entry budget, the time limit is reported through overflow alone, with no failure
    // sentence.
    EXPECT_EQ(result.value(QStringLiteral("failure")).toString(), QString());
}

// Lists in two steps, as for a menu and its submenu: the row of "Sub" supplies the identity with
// which "Sub" is then listed.
TEST_F(FolderScannerTest, RowsTellKindIdentityAndRelativePath)
{
    QDir(mRoot).mkpath(QStringLiteral("Sub/Inner"));
    WriteFile(mRoot + QStringLiteral("/Sub/a.txt"));
    // The link points at a folder, yet its row must say "symlink" and not count as a folder. A row
    // describes the link itself, not what it leads to.
    QFile::link(mRoot + QStringLiteral("/Sub/Inner"), mRoot + QStringLiteral("/Sub/link"));
    const QVariantMap top = List();
    ASSERT_EQ(Names(top), QStringList{"Sub"});
    const QVariantMap subRow = top.value(QStringLiteral("rows")).toList().first().toMap();

    const QVariantMap sub = List(QStringLiteral("Sub"), subRow.value(QStringLiteral("identity")).toString(),
                                 top.value(QStringLiteral("rootIdentity")).toString());
    EXPECT_EQ(sub.value(QStringLiteral("path")).toString(), mRoot + QStringLiteral("/Sub"));
    // A folder has the same identity as a row in its parent's listing and as the subject of its
    // own listing. Without this match, the expected identity passed above would be refused.
    EXPECT_EQ(sub.value(QStringLiteral("identity")), subRow.value(QStringLiteral("identity")));
    // Rows are looked up by name because the order in a real folder is not fixed.
    QHash<QString, QVariantMap> rows;
    for (const QVariant& row : sub.value(QStringLiteral("rows")).toList()) {
        rows.insert(row.toMap().value(QStringLiteral("name")).toString(), row.toMap());
    }
    // This has to stop the test on a mismatch: operator[] on a non-const QHash inserts an empty
    // map for a missing name, which would blur the checks that follow.
    ASSERT_EQ(rows.size(), 3);
    EXPECT_EQ(rows[QStringLiteral("Inner")].value(QStringLiteral("kind")).toString(), QStringLiteral("folder"));
    EXPECT_TRUE(rows[QStringLiteral("Inner")].value(QStringLiteral("folder")).toBool());
    EXPECT_EQ(rows[QStringLiteral("link")].value(QStringLiteral("kind")).toString(), QStringLiteral("symlink"));
    EXPECT_FALSE(rows[QStringLiteral("link")].value(QStringLiteral("folder")).toBool());
    EXPECT_EQ(rows[QStringLiteral("a.txt")].value(QStringLiteral("kind")).toString(), QStringLiteral("file"));
    // The relative path starts at the pinned folder, not at the folder being listed, so it can go
    // straight into the next request.
    EXPECT_EQ(rows[QStringLiteral("a.txt")].value(QStringLiteral("relative")).toString(), QStringLiteral("Sub/a.txt"));
    EXPECT_EQ(rows[QStringLiteral("a.txt")].value(QStringLiteral("path")).toString(),
              mRoot + QStringLiteral("/Sub/a.txt"));
    EXPECT_FALSE(rows[QStringLiteral("a.txt")].value(QStringLiteral("identity")).toString().isEmpty());
    EXPECT_NE(rows[QStringLiteral("a.txt")].value(QStringLiteral("identity")),
              rows[QStringLiteral("Inner")].value(QStringLiteral("identity")));
}

// A missing folder and one with another identity give the same sentence. A mismatch of the pinned
// folder has its own, and so does a path that leads to a file where a folder is needed.
TEST_F(FolderScannerTest, ListingFailuresGiveTheirSentence)
{
    QDir(mRoot).mkpath(QStringLiteral("Sub"));
    // Has to be read before the folder is removed below, as it stands for the old pinned folder in
    // the last check.
    const QString rootIdentity = List().value(QStringLiteral("rootIdentity")).toString();
    EXPECT_EQ(List(QStringLiteral("Gone")).value(QStringLiteral("failure")).toString(),
              QStringLiteral("This folder changed. Reopen its parent menu."));
    EXPECT_EQ(List(QStringLiteral("Sub"), QStringLiteral("other")).value(QStringLiteral("failure")).toString(),
              QStringLiteral("This folder changed. Reopen its parent menu."));
    EXPECT_EQ(List(QString(), QString(), QStringLiteral("other")).value(QStringLiteral("failure")).toString(),
              QStringLiteral("This pinned folder changed. Reopen its menu."));
    WriteFile(mRoot + QStringLiteral("/file"));
    EXPECT_EQ(List(QStringLiteral("file")).value(QStringLiteral("failure")).toString(),
              QStringLiteral("This item changed. Open it in the file manager."));

    // The pinned folder replaced by another one of the same name.
    QDir(mRoot).removeRecursively();
    // With no root identity given, a missing pinned folder is reported as unavailable rather than
    // changed.
    EXPECT_EQ(List().value(QStringLiteral("failure")).toString(), QStringLiteral("This folder is unavailable."));
    QDir().mkpath(mRoot);
    EXPECT_EQ(List(QString(), QString(), rootIdentity).value(QStringLiteral("failure")).toString(),
              QStringLiteral("This pinned folder changed. Reopen its menu."));
}

// A package is refused as a listing target just as a plain file is, although it is not marked
// unreadable here.
TEST_F(FolderScannerTest, UnreadableAndFailingFoldersKeepWhatWasFound)
{
    auto& files = UseSimFiles();
    files.Add(mRoot + QStringLiteral("/Locked"), QStringLiteral("folder"));
    files.Add(mRoot + QStringLiteral("/Pack"), QStringLiteral("package"));
    files.SetReadable(mRoot + QStringLiteral("/Locked"), false);
    for (int i = 0; i < 5; ++i) {
        files.Add(mRoot + QStringLiteral("/Broken/f%1").arg(i), QStringLiteral("file"));
    }
    // The number is how many entries are delivered before the error: of f0 to f4, 3 lets f0, f1
    // and f2 through.
    files.SetListingFailsAfter(mRoot + QStringLiteral("/Broken"), 3);

    EXPECT_EQ(List(QStringLiteral("Locked")).value(QStringLiteral("failure")).toString(),
              QStringLiteral("This folder cannot be read. Check its availability and permissions."));
    EXPECT_EQ(List(QStringLiteral("Pack")).value(QStringLiteral("failure")).toString(),
              QStringLiteral("This item changed. Open it in the file manager."));
    const QVariantMap broken = List(QStringLiteral("Broken"));
    EXPECT_EQ(broken.value(QStringLiteral("failure")).toString(),
              QStringLiteral("This folder could not be read. Input/output error"));
    // Failure text and rows can come together, so a caller must not take a failure to mean that
    // there are no rows.
    EXPECT_EQ(Names(broken), (QStringList{"f0", "f1", "f2"}));
}

// A run cancelled at the start never gets as far as the root identity, which stays empty. The
// resolved path and title are still filled, with the values of the pin.
TEST_F(FolderScannerTest, ACancelBeforeTheStartListsNothing)
{
    WriteFile(mRoot + QStringLiteral("/a"));
    mCancelled = true;
    const QVariantMap result = List();
    EXPECT_TRUE(result.value(QStringLiteral("cancelled")).toBool());
    EXPECT_TRUE(result.value(QStringLiteral("rows")).toList().isEmpty());
    EXPECT_EQ(result.value(QStringLiteral("rootIdentity")).toString(), QString());
    EXPECT_EQ(result.value(QStringLiteral("resolvedRootPath")).toString(), mPin->BundlePath);
    EXPECT_EQ(result.value(QStringLiteral("resolvedTitle")).toString(), mPin->Title);
}

// Open verification: every refusal with its sentence, against a tree listed
// first, then changed.
class OpenVerificationTest : public FolderScannerTest {
protected:
    void SetUp() override
    {
        FolderScannerTest::SetUp();
        QDir(mRoot).mkpath(QStringLiteral("Sub/Deep"));
        WriteFile(mRoot + QStringLiteral("/Sub/doc.txt"));
        // Taken once the tree exists. Listed copies this value into each target, so code that
        // rebuilds the pinned folder must read it again.
        mRootIdentity = List().value(QStringLiteral("rootIdentity")).toString();
    }

    // A target as the listing describes the item now.
    std::shared_ptr<FolderMenuTarget> Listed(const QString& relative)
    {
        // Splits off the parent to list: "Sub/doc.txt" has its last slash at 3, giving "Sub",
        // while "Sub" has none, giving the empty path of the pinned folder.
        const qsizetype slash = relative.lastIndexOf(QLatin1Char('/'));
        const QString parent = slash < 0 ? QString() : relative.left(slash);
        auto target = std::make_shared<FolderMenuTarget>();
        target->RootEntry = mPin;
        target->RootStableID = mPin->StableID;
        target->RootIdentity = mRootIdentity;
        target->RelativePath = relative;
        // If no row matches, Identity, Kind and Path keep their default values and the caller gets
        // no error.
        for (const QVariant& value : List(parent).value(QStringLiteral("rows")).toList()) {
            const QVariantMap row = value.toMap();
            if (row.value(QStringLiteral("relative")).toString() == relative) {
                target->Identity = row.value(QStringLiteral("identity")).toString();
                target->Kind = row.value(QStringLiteral("kind")).toString();
                target->Path = row.value(QStringLiteral("path")).toString();
            }
        }
        return target;
    }

    // Cancelling is fixed to false here, so mCancelled has no effect on a verification.
    QVariantMap Verify(const std::shared_ptr<FolderMenuTarget>& target)
    {
        FolderScanRequest request;
        request.Entry = mPin;
        request.Mode = QStringLiteral("open");
        request.RootIdentity = target->RootIdentity;
        request.Target = target;
        return FolderScanner::Run(
            request, [] { return false; }, [this] { return mClock.Now(); });
    }

    QString mRootIdentity;
};

TEST_F(OpenVerificationTest, AnUnchangedItemGivesItsFileAddress)
{
    const QVariantMap result = Verify(Listed(QStringLiteral("Sub/doc.txt")));
    EXPECT_EQ(result.value(QStringLiteral("failure")).toString(), QString());
    // Compared as a local path after decoding, so the test does not depend on how the URL escapes
    // characters.
    EXPECT_EQ(QUrl(result.value(QStringLiteral("openURL")).toString()).toLocalFile(),
              mRoot + QStringLiteral("/Sub/doc.txt"));
    // Open mode answers with an address and lists nothing.
    EXPECT_TRUE(result.value(QStringLiteral("rows")).toList().isEmpty());
}

TEST_F(OpenVerificationTest, RefusalsNameWhatChanged)
{
    const QString changed = QStringLiteral("This item changed. Reopen its parent menu.");
    const QString invalid = QStringLiteral("This item path is invalid. Reopen its parent menu.");
    struct Case {
        const char* Name;
        // Each case is a function so that its listing and its change run inside the loop below, on
        // a freshly built tree, and not while the table is being filled.
        std::function<std::shared_ptr<FolderMenuTarget>()> Make;
        QString Sentence;
    };
    const QString doc = mRoot + QStringLiteral("/Sub/doc.txt");
    const std::vector<Case> cases = {
        {"IdentityChanged",
         [&] {
             auto target = Listed(QStringLiteral("Sub/doc.txt"));
             QFile::remove(doc);
             // A file system may give a freed inode to the next file created. Making another file
             // in between can take up that inode, so that doc does not return with its old one.
             WriteFile(mRoot + QStringLiteral("/Sub/other"));
             WriteFile(doc);
             return target;
         },
         changed},
        {"KindChanged",
         [&] {
             auto target = Listed(QStringLiteral("Sub/doc.txt"));
             QFile::remove(doc);
             QDir().mkpath(doc);
             return target;
         },
         changed},
        {"RemovedBeforeOpening",
         [&] {
             auto target = Listed(QStringLiteral("Sub/doc.txt"));
             QFile::remove(doc);
             return target;
         },
         changed},
        {"FileWithoutIdentity",
         [&] {
             auto target = Listed(QStringLiteral("Sub/doc.txt"));
             // A file needs an identity to be opened; path and kind are not enough, unlike for the
             // folder in the last test.
             target->Identity.clear();
             return target;
         },
         QStringLiteral("This item cannot be verified. Open its folder in the file manager.")},
        {"DotDot",
         [&] {
             auto target = Listed(QStringLiteral("Sub/doc.txt"));
             // Only the path is altered. Identity and kind still fit the real file, so the refusal
             // comes from the form of the path.
             target->RelativePath = QStringLiteral("Sub/..");
             return target;
         },
         invalid},
        {"Nul",
         [&] {
             auto target = Listed(QStringLiteral("Sub/doc.txt"));
             target->RelativePath = QStringLiteral("Sub/doc") + QChar(0) + QStringLiteral(".txt");
             return target;
         },
         invalid},
        {"ElevenNames",
         [&] {
             auto target = Listed(QStringLiteral("Sub/doc.txt"));
             // Ten folder names plus doc.txt make eleven, one too many, so the path is refused as
             // invalid.
             target->RelativePath = QStringLiteral("a/b/c/d/e/f/g/h/i/j/doc.txt");
             return target;
         },
         invalid},
        {"TenFolderNames",
         [&] {
             auto target = Listed(QStringLiteral("Sub/Deep"));
             // Nine letters plus Deep make ten names, which is still a valid form. The refusal
             // comes later, because folder "a" does not exist, and so the sentence differs from
             // the eleven-name case.
             target->RelativePath = QStringLiteral("a/b/c/d/e/f/g/h/i/Deep");
             return target;
         },
         changed},
        {"FolderSwappedForALink",
         [&] {
             auto target = Listed(QStringLiteral("Sub/doc.txt"));
             QDir(mRoot).rename(QStringLiteral("Sub"), QStringLiteral("Moved"));
             // The same file is still reachable through the link at the same path. It is refused
             // all the same, because a folder on the way has become a link.
             QFile::link(mRoot + QStringLiteral("/Moved"), mRoot + QStringLiteral("/Sub"));
             return target;
         },
         QStringLiteral("This item changed. Open it in the file manager.")},
        {"PinnedFolderReplaced",
         [&] {
             auto target = Listed(QStringLiteral("Sub/doc.txt"));
             QDir(mHome.path()).rename(QStringLiteral("Pinned"), QStringLiteral("Old"));
             // Both the pinned folder and the file are new here, and the sentence about the pinned
             // folder must win.
             QDir().mkpath(mRoot + QStringLiteral("/Sub"));
             WriteFile(doc);
             return target;
         },
         QStringLiteral("This pinned folder changed. Reopen its menu.")},
    };
    for (const Case& refusal : cases) {
        SCOPED_TRACE(refusal.Name);
        // Clears the whole home folder and not just mRoot, since a case can leave things beside
        // it, such as "Old".
        QDir(mHome.path()).removeRecursively();
        QDir().mkpath(mRoot + QStringLiteral("/Sub/Deep"));
        WriteFile(doc);
        // The rebuilt folder may have a new identity. With the old value, cases could fail on the
        // pinned folder before reaching the change they are about.
        mRootIdentity = List().value(QStringLiteral("rootIdentity")).toString();
        const QVariantMap result = Verify(refusal.Make());
        EXPECT_EQ(result.value(QStringLiteral("failure")).toString(), refusal.Sentence);
        // A refusal leaves the key out altogether, so the presence of "openURL" tells success from
        // refusal.
        EXPECT_FALSE(result.contains(QStringLiteral("openURL")));
    }
}

TEST_F(OpenVerificationTest, AFolderWithoutIdentityIsTakenOnItsPathAndKind)
{
    auto target = Listed(QStringLiteral("Sub"));
    target->Identity.clear();
    EXPECT_EQ(Verify(target).value(QStringLiteral("failure")).toString(), QString());
    target = Listed(QStringLiteral("Sub"));
    // An empty relative path stands for the pinned folder itself, with the kind "folder" left over
    // from the row of "Sub". It can be opened too.
    target->RelativePath.clear();
    target->Identity.clear();
    EXPECT_TRUE(Verify(target).contains(QStringLiteral("openURL")));
}

} // namespace
