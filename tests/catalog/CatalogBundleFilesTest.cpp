/*
 * Checks how a path or a stored pin is turned into a usable application bundle and a title. The
 * fixture tests build applications in a temporary place, describe them to a substitute inspector,
 * and pass hand-made pin records to ResolveFile, which may rewrite the record it is given. The
 * records are not added to the catalog, so what changes is visible on the record itself. The last
 * test installs the desktop entry inspector instead and reads a real file.
 */
#include "platform/linux/DesktopEntryBundleInspector.h"
#include "support/CatalogFixture.h"

namespace {

using namespace ApplicationCatalog;

class CatalogBundleFiles : public TestSupport::CatalogFixture {
protected:
    // Builds a pin by hand, so a test can combine a path, identifier and bookmark that need not
    // agree. An empty identifier or bookmark stands for a record that lacks one.
    ApplicationEntryRef PinRecord(const QString& path, const QString& identifier, const QString& bookmark = {})
    {
        auto pin = std::make_shared<ApplicationEntry>();
        pin->StableID = QStringLiteral("pin:1");
        pin->IsPinned = true;
        pin->BundlePath = path;
        pin->BundleIdentifier = identifier;
        pin->Bookmark = bookmark;
        return pin;
    }
    // The entry holds its bookmark as Base64 text, so the raw bytes from the service are encoded
    // the same way here.
    QString BookmarkOf(const QString& path)
    {
        Platform::BookmarkError error;
        return QString::fromLatin1(Bookmarks->Create(path, error).toBase64());
    }
};

TEST(CatalogPaths, SamePathIsExactAndNeverEmpty)
{
    // Two empty paths are not the same path, so entries without a path cannot match each other.
    EXPECT_FALSE(SamePath(QString(), QString()));
    EXPECT_FALSE(SamePath(QStringLiteral("/a/B"), QStringLiteral("/a/b")));
    EXPECT_FALSE(SamePath(QStringLiteral("/a/b"), QStringLiteral("/a/b/")));
    EXPECT_TRUE(SamePath(QStringLiteral("/a/b"), QString(QStringLiteral("/a/b"))));
    // Normalizing drops trailing slashes, which SamePath itself does not forgive, but the root
    // keeps its only one.
    EXPECT_EQ(NormalizedImportPath(QStringLiteral("/a/b//")), QStringLiteral("/a/b"));
    EXPECT_EQ(NormalizedImportPath(QStringLiteral("/")), QStringLiteral("/"));
}

TEST_F(CatalogBundleFiles, WhatCountsAsAnApplication)
{
    struct Case {
        const char* name;
        BundleTweak tweak;
        bool application; // IsApplicationBundle
        bool eligible;    // EligibleBundleMetadata
    };
    // The suffix is matched without regard to case. The tweaked rows each spoil one property of an
    // otherwise valid bundle, and one such defect is enough for both functions to refuse it.
    const Case cases[] = {
        {"Plain.app", {}, true, true},
        {"Capital.APP", {}, true, true},
        {"Helper.app", BackgroundOnly, false, false},
        {"Nameless.app", [](Platform::BundleInfo& info) { info.Identifier.clear(); }, false, false},
        {"Document.app", [](Platform::BundleInfo& info) { info.IsBundle = false; }, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = MakeApp(QString::fromLatin1(c.name), QStringLiteral("org.example.x"), {}, c.tweak);
        EXPECT_EQ(IsApplicationBundle(path), c.application);
        EXPECT_EQ(EligibleBundleMetadata(path).has_value(), c.eligible);
    }
    // This one is described like an application but is a plain file, so the description alone does
    // not make it one.
    const QString notAFolder = MakeFile(QStringLiteral("File.app"));
    Describe(notAFolder, QStringLiteral("org.example.file"), QStringLiteral("File"));
    EXPECT_FALSE(IsApplicationBundle(notAFolder));
    // The suffix must be exactly .app; a longer one that merely begins with it does not count.
    const QString inner = MakeApp(QStringLiteral("Name.appx"), QStringLiteral("org.example.appx"));
    EXPECT_FALSE(IsApplicationBundle(inner));
    EXPECT_FALSE(IsApplicationBundle(Path(QStringLiteral("Missing.app"))));
}

TEST_F(CatalogBundleFiles, ResolveFileFollowsAMovedApplicationAndRenewsItsReference)
{
    const QString original = MakeApp(QStringLiteral("Editor.app"), QStringLiteral("org.example.Editor"),
                                     QStringLiteral("Editor"));
    // The pin's identifier differs from the bundle's in the case of one letter. ResolveFile
    // accepts that, while ResolveInfoFile refuses it until the exact spelling is set further down.
    const ApplicationEntryRef pin = PinRecord(original, QStringLiteral("org.example.editor"), BookmarkOf(original));
    const QString oldBookmark = pin->Bookmark;
    MakeFolder(QStringLiteral("Moved"));
    const QString moved = Path(QStringLiteral("Moved/Editor.app"));
    // After the move nothing is left at the stored path, so the application can be found only
    // through the bookmark.
    ASSERT_TRUE(Bookmarks->MoveItem(original, moved));
    // A description belongs to a path, so the new place gets its own before the pin is resolved.
    Describe(moved, QStringLiteral("org.example.Editor"), QStringLiteral("Editor"));

    EXPECT_EQ(ResolveFile(pin), moved);
    EXPECT_EQ(pin->BundlePath, moved);
    EXPECT_NE(pin->Bookmark, oldBookmark);
    EXPECT_EQ(pin->Title, QStringLiteral("Editor"));
    // The identifier is compared exactly when the Info window looks.
    EXPECT_TRUE(ResolveInfoFile(pin).isEmpty());
    pin->BundleIdentifier = QStringLiteral("org.example.Editor");
    EXPECT_EQ(ResolveInfoFile(pin), moved);
}

TEST_F(CatalogBundleFiles, ReferencesAreRenewedOnlyWhenNeeded)
{
    const QString real = MakeApp(QStringLiteral("Tool.app"), QStringLiteral("org.example.tool"),
                                 QStringLiteral("Tool"));
    // Canonical path, no bookmark: found by path, and left without one.
    const ApplicationEntryRef plain = PinRecord(real, QStringLiteral("org.example.tool"));
    EXPECT_EQ(ResolveFile(plain), real);
    EXPECT_TRUE(plain->Bookmark.isEmpty());

    // Through a symbolic link: the real path, and a bookmark of it.
    const QString link = Path(QStringLiteral("Link.app"));
    ASSERT_TRUE(QFile::link(real, link));
    // The path goes through a link, so resolving rewrites the record: BundlePath becomes the real
    // path and the empty bookmark is filled.
    const ApplicationEntryRef linked = PinRecord(link, QString());
    EXPECT_EQ(ResolveFile(linked), real);
    EXPECT_EQ(linked->BundlePath, real);
    EXPECT_FALSE(linked->Bookmark.isEmpty());

    // A stale bookmark is made anew though the path stayed.
    Bookmarks->SetAlwaysStale(true);
    const ApplicationEntryRef stale = PinRecord(real, QString(), BookmarkOf(real));
    const QString before = stale->Bookmark;
    EXPECT_EQ(ResolveFile(stale), real);
    EXPECT_NE(stale->Bookmark, before);

    // A running row is only looked up.
    const ApplicationEntryRef running = PinRecord(link, QString());
    // Without the pinned flag the same link still resolves to the real path, but the record keeps
    // its linked path and its title.
    running->IsPinned = false;
    running->Title = QStringLiteral("As running");
    EXPECT_EQ(ResolveFile(running), real);
    EXPECT_EQ(running->BundlePath, link);
    EXPECT_EQ(running->Title, QStringLiteral("As running"));
}

TEST_F(CatalogBundleFiles, ResolveFileRefusesWithoutAWord)
{
    const QString app = MakeApp(QStringLiteral("Mail.app"), QStringLiteral("org.example.mail"));
    // The log is taken before the refusals and compared at the end: an unusable record gives an
    // empty path and adds no line.
    const QStringList log = DebugLogging::LogLines();
    EXPECT_TRUE(ResolveFile(PinRecord(QStringLiteral("relative/Mail.app"), QString())).isEmpty());
    EXPECT_TRUE(ResolveFile(PinRecord(app, QStringLiteral("org.example.other"))).isEmpty());
    // A bookmark that decodes to nothing counts as none: the path is used.
    EXPECT_EQ(ResolveFile(PinRecord(app, QStringLiteral("org.example.MAIL"), QStringLiteral("===="))), app);
    const ApplicationEntryRef separator = PinRecord(app, QString());
    separator->IsSeparator = true;
    EXPECT_TRUE(ResolveFile(separator).isEmpty());
    EXPECT_EQ(DebugLogging::LogLines(), log);
}

TEST_F(CatalogBundleFiles, TitlesComeFromTheBundleElseTheFile)
{
    struct Case {
        const char* name;
        const char* title;
    };
    // A name from the bundle wins, less its .app suffix; an empty one falls back to the file name,
    // so /Apps/Writer.app gives Writer.
    const Case cases[] = {
        {"Shown", "Shown"},
        {"Name.app", "Name"},
        {"", "Writer"},
    };
    for (const Case& c : cases) {
        Platform::BundleInfo bundle;
        bundle.Name = QString::fromUtf8(c.name);
        EXPECT_EQ(BundleTitle(bundle, QStringLiteral("/Apps/Writer.app")), QString::fromLatin1(c.title));
    }
    EXPECT_TRUE(BundleTitle(Platform::BundleInfo(), QString()).isEmpty());
}

TEST(CatalogDesktopEntries, AHostileNameIsKeptAsPlainTextOnOneLine)
{
    QTemporaryDir folder;
    const QString path = QDir(folder.path()).filePath(QStringLiteral("hostile.desktop"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // The name mixes markup, an escaped line break, control characters and an escape sequence,
    // followed by 102400 letters to go far beyond the label limit.
    QByteArray name = "<b>Bold</b> &amp; \\n\x01\x1b[31m";
    name.append(QByteArray(100 * 1024, 'x'));
    file.write("[Desktop Entry]\nType=Application\nExec=true\nName=" + name + "\n");
    file.close();

    auto previous = Platform::ServiceSlot<Platform::BundleInspector>::Install(
        std::make_unique<Platform::Linux::DesktopEntryBundleInspector>());
    const std::optional<Platform::BundleInfo> bundle = BundleForFile(path);
    ASSERT_TRUE(bundle.has_value());
    const QString title = BundleTitle(*bundle, path);
    Platform::ServiceSlot<Platform::BundleInspector>::Install(std::move(previous));

    // Markup and the entity stay as literal text: they are neither interpreted nor stripped.
    EXPECT_TRUE(title.startsWith(QStringLiteral("<b>Bold</b> &amp; ")));
    // The title is cut to exactly the limit, and the result must still pass as a valid label.
    EXPECT_EQ(title.size(), kLabelMaxLength);
    EXPECT_TRUE(ValidLabel(title));
    for (const QChar c : title) {
        EXPECT_NE(c.category(), QChar::Other_Control);
    }
}

} // namespace
