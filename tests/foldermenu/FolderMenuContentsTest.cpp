/*
 * Checks how a folder menu is filled, mostly without scanning the disk. A test puts rows into the
 * snapshot cache under the pin's key, creates the root menu and calls Populate, which turns the
 * rows into actions whose texts are then compared. The rows, the cached snapshot and its age on
 * the fixture's clock decide what appears, and a listing that is absent or too old puts a scan on
 * the controller's queue. One test runs the real scanner over files it makes first; the last two
 * check icons apart from the menu.
 */
#include "FolderMenuFixture.h"

#include "core/DebugLog.h"
#include "foldermenu/FolderMenu.h"
#include "foldermenu/FolderMenuItem.h"
#include "foldermenu/FolderScanner.h"
#include "platform/sim/SimFileTypeIcons.h"

#include <fcntl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

using namespace TestSupport;
using namespace FolderMenuController;

namespace {

// An empty path becomes "/p/" plus the name, so Row("beta", "file") lies at /p/beta, outside the
// pinned root. Pass mRoot as the path to get a row that points back at the root. The folder flag
// follows from the kind, and an empty identity gives an item that cannot be chosen.
QVariantMap Row(const QString& name, const QString& kind, const QString& identity = QStringLiteral("id"),
                const QString& path = QString())
{
    return {{QStringLiteral("name"), name},
            {QStringLiteral("path"), path.isEmpty() ? QStringLiteral("/p/") + name : path},
            {QStringLiteral("relative"), name},
            {QStringLiteral("folder"), kind == QLatin1String("folder")},
            {QStringLiteral("kind"), kind},
            {QStringLiteral("identity"), identity}};
}

class FolderMenuContentsTest : public FolderMenuFixture {
protected:
    // The menu goes before the fixture is taken down. A test that needs a second menu must delete
    // the first itself and clear mMenu, or it would be deleted again here.
    void TearDown() override
    {
        delete mMenu;
        FolderMenuFixture::TearDown();
    }

    // A root menu whose listing is cached with these rows.
    FolderMenu* Listed(const QList<QVariantMap>& rows, bool overflow = false)
    {
        auto snapshot = std::make_shared<FolderMenuSnapshot>();
        snapshot->Rows = rows;
        snapshot->Overflow = overflow;
        // The listing's age counts from this moment, so a test makes it old by advancing mClock
        // afterwards.
        snapshot->Created = mClock.Now();
        snapshot->Path = mRoot;
        // The key is built from the current mPin and two empty strings, which is where Populate
        // looks for a root menu's listing. A test that changes mPin must do so before calling
        // Listed.
        CacheSnapshot(CacheKeyFor(mPin, QString(), QString()), snapshot);
        mMenu = CreateRootMenu(mPin);
        return mMenu;
    }

    // Gives the menu as a flat list: a separator becomes "--", and the doubled ampersand that Qt
    // needs to show a plain one is made single again. text() returns a copy, so the action keeps
    // its own text.
    static QStringList Texts(const QMenu* menu)
    {
        QStringList texts;
        for (const QAction* action : menu->actions()) {
            texts.append(action->isSeparator() ? QStringLiteral("--")
                                               : action->text().replace(QLatin1String("&&"), QLatin1String("&")));
        }
        return texts;
    }

    FolderMenu* mMenu = nullptr;
};

TEST_F(FolderMenuContentsTest, ARootMenuWaitsToBeOpened)
{
    mMenu = CreateRootMenu(mPin);
    EXPECT_EQ(mMenu->title(), QStringLiteral("Pinned"));
    EXPECT_EQ(Texts(mMenu), (QStringList{"Show in File Manager", "--", "Open this submenu to load its contents."}));
    EXPECT_TRUE(mMenu->actions().at(0)->isEnabled());
    EXPECT_FALSE(mMenu->actions().at(2)->isEnabled());
    const auto target = mMenu->RetainedItems.first()->Target;
    EXPECT_EQ(target->Kind, QStringLiteral("folder"));
    EXPECT_EQ(target->Path, mRoot);
    EXPECT_TRUE(target->RelativePath.isEmpty());
    EXPECT_NE(target->RootEntry, mMenu->RootEntry);
    // Creating the menu must not start a scan; only Populate may queue one.
    EXPECT_TRUE(FolderMenuControllerTesting::Queue().isEmpty());
}

TEST_F(FolderMenuContentsTest, RowsAreOrderedByTheFoldersFirstSetting)
{
    const QList<QVariantMap> rows = {Row(QStringLiteral("beta"), QStringLiteral("file")),
                                     Row(QStringLiteral("Zed"), QStringLiteral("folder")),
                                     Row(QStringLiteral("Alpha"), QStringLiteral("file")),
                                     Row(QStringLiteral("alpha"), QStringLiteral("symlink")),
                                     Row(QStringLiteral("apps"), QStringLiteral("folder"))};
    Populate(Listed(rows));
    // mid(2) skips "Show in File Manager" and the separator. Case is ignored in the order, so
    // "apps" comes before "Zed".
    EXPECT_EQ(Texts(mMenu).mid(2), (QStringList{"apps", "Zed", "Alpha", "alpha", "beta"}));
    EXPECT_NE(mMenu->actions().at(2)->menu(), nullptr);
    // Action 5 is "alpha", the symlink: two fixed entries, two folders and "Alpha" come before it.
    // A symlink row gets no submenu.
    EXPECT_EQ(mMenu->actions().at(5)->menu(), nullptr);

    delete std::exchange(mMenu, nullptr);
    CorePreferences::SetPrefsDefaultValue(PreferenceKeys::FolderMenuFoldersFirst, false);
    Populate(Listed(rows));
    // With the setting off, folders come after the files and are not mixed in by name: "apps"
    // would otherwise stand before "beta".
    EXPECT_EQ(Texts(mMenu).mid(2), (QStringList{"Alpha", "alpha", "beta", "apps", "Zed"}));
}

TEST_F(FolderMenuContentsTest, ItemsWithoutIdentityCannotBeChosen)
{
    Populate(Listed({Row(QStringLiteral("a"), QStringLiteral("file"), QString()),
                     Row(QStringLiteral("b"), QStringLiteral("file"), QString()),
                     Row(QStringLiteral("c&d\r\n"), QStringLiteral("file"))},
                    true));
    // The two rows without identity share one message. The carriage return and the line feed each
    // become a space, hence two after "c&d". The overflow flag adds the last separator and its
    // line.
    EXPECT_EQ(Texts(mMenu), (QStringList{"Show in File Manager", "--", "a", "b", "c&d  ",
                                         "Open in the file manager to access items that cannot be verified.", "--",
                                         "Additional items are available in the file manager."}));
    EXPECT_FALSE(mMenu->actions().at(2)->isEnabled());
    EXPECT_TRUE(mMenu->actions().at(4)->isEnabled());
}

// Names made to mislead, listed from a real folder: none puts text in the
// shortcut column or turns the name around, a name that is not UTF-8 is shown
// but sent to the file manager, and special files are plain items.
TEST_F(FolderMenuContentsTest, HostileNamesAreShownAsPlainText)
{
    const QByteArray root = QFile::encodeName(mRoot) + '/';
    // Each control or direction character is replaced by one space, not dropped: "bell", the
    // control byte and " and" give two spaces in a row. The three bytes after "invoice" are one
    // character in UTF-8 and so leave one space.
    const struct {
        const char* Bytes;
        const char* Kind;
        QString Shown;
        bool Enabled;
    } cases[] = {
        {"tab\tCtrl+Q", "file", QStringLiteral("tab Ctrl+Q"), true},
        {"bell\x07 and escape\x1b", "file", QStringLiteral("bell  and escape "), true},
        {"invoice\xe2\x80\xaetxt.exe", "file", QStringLiteral("invoice txt.exe"), true},
        {"isolate\xe2\x81\xa6x\xe2\x81\xa9", "file", QStringLiteral("isolate x "), true},
        {"latin1 caf\xe9", "file", QStringLiteral("latin1 caf") + QChar(QChar::ReplacementCharacter), false},
        {"pipe", "fifo", QStringLiteral("pipe"), true},
        {"socket", "socket", QStringLiteral("socket"), true},
    };
    std::vector<int> sockets;
    for (const auto& example : cases) {
        const QByteArray path = root + example.Bytes;
        if (qstrcmp(example.Kind, "fifo") == 0) {
            ASSERT_EQ(::mkfifo(path.constData(), 0600), 0);
        } else if (qstrcmp(example.Kind, "socket") == 0) {
            sockaddr_un address{};
            address.sun_family = AF_UNIX;
            // Strictly less, because qstrcpy also writes the ending zero byte into sun_path.
            ASSERT_LT(size_t(path.size()), sizeof(address.sun_path));
            qstrcpy(address.sun_path, path.constData());
            const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
            ASSERT_GE(fd, 0);
            sockets.push_back(fd);
            ASSERT_EQ(::bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof(address)), 0);
        } else {
            // O_EXCL makes the open fail if the name is already there, so each case is sure to
            // have a file of its own.
            const int fd = ::open(path.constData(), O_WRONLY | O_CREAT | O_EXCL, 0600);
            ASSERT_GE(fd, 0) << example.Bytes;
            ::close(fd);
        }
    }
    FolderScanRequest request;
    request.Entry = mPin;
    // The scanner is called directly, not through the queue, so its rows are at hand at once and
    // can be cached like the handmade ones.
    const QVariantMap listing = FolderScanner::Run(
        request, [] { return false; }, [this] { return mClock.Now(); });
    QList<QVariantMap> rows;
    for (const QVariant& row : listing.value(QStringLiteral("rows")).toList()) {
        rows.append(row.toMap());
    }
    Populate(Listed(rows));
    for (const int fd : sockets) {
        ::close(fd);
    }

    QHash<QString, const QAction*> shown;
    for (const QAction* action : mMenu->actions()) {
        shown.insert(action->text(), action);
    }
    for (const auto& example : cases) {
        const QAction* action = shown.value(example.Shown);
        ASSERT_NE(action, nullptr) << example.Bytes << " among " << Texts(mMenu).join(u'|').toStdString();
        EXPECT_EQ(action->isEnabled(), example.Enabled) << example.Bytes;
    }
    // Ten actions: the file manager entry, the separator, the seven cases, and one message caused
    // by the name that is not UTF-8.
    EXPECT_EQ(mMenu->actions().size(), 2 + std::size(cases) + 1);
    EXPECT_EQ(Texts(mMenu).last(), QStringLiteral("Open in the file manager to access items that cannot be verified."));
}

TEST_F(FolderMenuContentsTest, AFolderInsideItselfIsAPlainItem)
{
    // "self" has the root's own path, so a submenu for it would lead back into the same folder
    // without end. It stays a folder in its target but opens no submenu.
    Populate(Listed({Row(QStringLiteral("self"), QStringLiteral("folder"), QStringLiteral("id"), mRoot),
                     Row(QStringLiteral("sub"), QStringLiteral("folder"))}));
    EXPECT_EQ(mMenu->actions().at(2)->menu(), nullptr);
    auto* self = qobject_cast<FolderMenuItem*>(mMenu->actions().at(2));
    ASSERT_NE(self, nullptr);
    EXPECT_EQ(self->Target->Kind, QStringLiteral("folder"));
    auto* sub = qobject_cast<FolderMenu*>(mMenu->actions().at(3)->menu());
    ASSERT_NE(sub, nullptr);
    EXPECT_EQ(Texts(sub), (QStringList{"Show in File Manager", "--", "Open this submenu to load its contents."}));
    // The root is level 1. A submenu records the paths above it, and shares the root's budget
    // object, so that folders opened anywhere in the tree count together.
    EXPECT_EQ(sub->Depth, 2);
    EXPECT_EQ(sub->AncestorPaths, QStringList{mRoot});
    EXPECT_EQ(sub->Budget, mMenu->Budget);
}

TEST_F(FolderMenuContentsTest, DepthAndBudgetLimitShowAMessageAndQueueNothing)
{
    Listed({});
    // The tenth level is already refused, even though a listing for this menu is in the cache.
    mMenu->Depth = 10;
    Populate(mMenu);
    EXPECT_EQ(Texts(mMenu).last(), QStringLiteral("Open in the file manager to continue beyond 10 levels."));

    mMenu->Depth = 1;
    // Prepared is cleared before each further Populate so that the same menu is built again.
    mMenu->Prepared = false;
    // At 64 the budget is used up: the menu is refused and stays uncounted.
    mMenu->Budget->Count = 64;
    Populate(mMenu);
    EXPECT_EQ(Texts(mMenu).last(), QStringLiteral("Open in the file manager to browse more folders."));
    EXPECT_FALSE(mMenu->Counted);

    // One counted before is never refused again.
    mMenu->Budget->Count = 0;
    // This pass has room and counts the menu, so the next one succeeds with the budget back at 64.
    // The empty listing then gives the "No visible items" line.
    mMenu->Prepared = false;
    Populate(mMenu);
    mMenu->Budget->Count = 64;
    mMenu->Prepared = false;
    Populate(mMenu);
    EXPECT_EQ(Texts(mMenu).last(), QStringLiteral("No visible items in this folder."));
    EXPECT_TRUE(FolderMenuControllerTesting::Queue().isEmpty());
}

TEST_F(FolderMenuContentsTest, AnOldOrMissingListingIsListedAgain)
{
    mMenu = CreateRootMenu(mPin);
    Populate(mMenu);
    EXPECT_EQ(Texts(mMenu).last(), QStringLiteral("Loading…"));
    EXPECT_EQ(FolderMenuControllerTesting::Queue().size(), 1);
    FolderMenuControllerTesting::Reset();
    // The ages below are measured on mClock, so it is set again after the reset that emptied the
    // queue.
    FolderMenuControllerTesting::SetClock([this] { return mClock.Now(); });

    delete std::exchange(mMenu, nullptr);
    Listed({Row(QStringLiteral("a"), QStringLiteral("file"))});
    mClock.Advance(1.75);
    Populate(mMenu);
    EXPECT_TRUE(FolderMenuControllerTesting::Queue().isEmpty());
    // The age is now 1.75 + 0.25 = 2. At 1.75 the listing still counted as fresh; at 2 the old
    // rows are still shown, while one new scan is queued.
    mClock.Advance(0.25);
    mMenu->Prepared = false;
    Populate(mMenu);
    EXPECT_EQ(Texts(mMenu).last(), QStringLiteral("a"));
    EXPECT_EQ(FolderMenuControllerTesting::Queue().size(), 1);
}

TEST_F(FolderMenuContentsTest, AChangedPinOrABrokenRowSaysSo)
{
    Listed({Row(QStringLiteral("a"), QStringLiteral("file"))});
    // The listing is still cached, but a pin that is gone must win over it: no rows appear, and
    // the file manager entry is disabled too.
    UnpinAll();
    Populate(mMenu);
    EXPECT_EQ(Texts(mMenu), (QStringList{"Show in File Manager", "--", "This pinned folder changed. Reopen Vantrel."}));
    EXPECT_FALSE(mMenu->actions().at(0)->isEnabled());
    delete std::exchange(mMenu, nullptr);

    mPin = Pin(QStringLiteral("folder:1"), mRoot);
    QVariantMap broken = Row(QStringLiteral("b"), QStringLiteral("file"));
    // A row without its kind cannot be shown. The rows before it stay in the menu, the message
    // follows them, and the failure is logged.
    broken.remove(QStringLiteral("kind"));
    Populate(Listed({Row(QStringLiteral("a"), QStringLiteral("file")), broken}));
    EXPECT_EQ(Texts(mMenu).mid(2),
              (QStringList{"a", "This folder could not be displayed. Open it in the file manager."}));
    EXPECT_TRUE(DebugLogging::LogLines().first().startsWith(QStringLiteral("Vantrel folder submenu: ")));
}

TEST_F(FolderMenuContentsTest, IconsComeFromTheNameAndAreCachedByExtension)
{
    auto& icons = FreshSim<Platform::FileTypeIcons, Platform::Sim::SimFileTypeIcons>();
    const QStringList names = {"a.TXT", "b.txt", "c.tar.gz", "noext", "dot.", QStringLiteral("x.") + QString(33, 'e')};
    for (const QString& name : names) {
        EXPECT_FALSE(GenericIcon(name, false).isNull()) << name.toStdString();
    }
    // "a.TXT" and "b.txt" share one lookup, since case is ignored, and only the last part of
    // "c.tar.gz" counts. No extension, an empty one or one of 33 characters is not looked up, yet
    // still gets an icon.
    EXPECT_EQ(icons.AskedExtensions(), (QStringList{"txt", "gz"}));
    for (int i = 0; i < 70; ++i) {
        GenericIcon(QStringLiteral("f.e%1").arg(i), false);
    }
    // Two extensions were asked before, so only 62 of these 70 are: lookups stop at 64 in all.
    EXPECT_EQ(icons.AskedExtensions().size(), 64);
    CorePreferences::SetPrefsDefaultValue(PreferenceKeys::ShowAppIcons, false);
    // The setting wins over the cache: "txt" was looked up earlier, yet no icon is given.
    EXPECT_TRUE(GenericIcon(QStringLiteral("a.txt"), false).isNull());
    EXPECT_TRUE(GenericIcon(QString(), true).isNull());
}

// Without an icon theme the desktop gives no folder or file icons: the
// program's own folder and document pictures stand in.
TEST_F(FolderMenuContentsTest, WithoutDesktopIconsFoldersAndFilesGetTheProgramsOwnPictures)
{
    FreshSim<Platform::FileTypeIcons, Platform::Sim::SimFileTypeIcons>().SetHasIcons(false);
    const QIcon folder = GenericIcon(QString(), true);
    ASSERT_FALSE(folder.isNull());
    for (const QString& name : {QStringLiteral("notes.txt"), QStringLiteral("README"), QStringLiteral("a.unknown")}) {
        const QIcon file = GenericIcon(name, false);
        ASSERT_FALSE(file.isNull()) << name.toStdString();
        // The drawn pixels are compared, so a file that merely got the folder's picture would
        // fail.
        EXPECT_NE(file.pixmap(16).toImage(), folder.pixmap(16).toImage()) << name.toStdString();
    }
    QAction row(QStringLiteral("pinned"));
    AssignIcon(&row, QString(), true);
    EXPECT_FALSE(row.icon().isNull());
}

} // namespace
