/*
 * Builds the status menu from pinned and running applications and checks its rows, application
 * submenus, badges, accessible texts and rebuilding. A test fills the catalogue or makes a
 * snapshot, has the menu built, and reads it through Rows and Submenu, where "(off)" marks a
 * disabled row, ">" a submenu and "---" a separator. A replaced menu is deleted through the event
 * loop, so a pointer to it holds only until deferred deletions run. The last test uses a plain
 * TrayMenu to check how a very tall menu is placed.
 */
#include "statusmenu/StatusMenuParts.h"
#include "statusmenu/TrayMenu.h"
#include "statusmenu/TrayMenuItem.h"
#include "support/EventLoop.h"
#include "support/StatusMenuFixture.h"
#include "windows/MenuTitleText.h"

#include <QAccessible>
#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QPalette>
#include <QPointer>
#include <QScopeGuard>
#include <QScreen>

#include <stdexcept>

using namespace TestSupport;

namespace {

// Parts whose folder submenus cannot be made: a build fails half way.
class FolderMenusThatFail : public StatusMenuParts {
public:
    // Shows that a build got as far as the folder's submenu, and so failed there and not earlier.
    int Asked = 0;

    QMenu* CreateFolderMenu(const ApplicationEntryRef&) override
    {
        ++Asked;
        // The builder has to catch this itself: the test expects BuildCurrentMenu to return
        // normally.
        throw std::runtime_error("no folder menu");
    }
};

class StatusMenuBuildTest : public StatusMenuFixture {
public:
    using ActionsFixture::Running;

    QString PinApp(const QString& name)
    {
        // The identifier follows from the name, so "Ant" becomes Ant.app with org.test.ant, and
        // different names give different applications.
        return Pin(MakeApp(name + QStringLiteral(".app"), QStringLiteral("org.test.") + name.toLower(), name));
    }

    void PinFolder(const QString& name)
    {
        // Reports the catalogue's own reason here; otherwise a folder that was not added would
        // show up only as a missing row later.
        EXPECT_TRUE(ApplicationCatalog::AddFolder(MakeFolder(name))) << ApplicationCatalog::LastError().toStdString();
    }
};

TEST_F(StatusMenuBuildTest, RowsSeparatorsAndTheRunningHeaderFollowTheSnapshot)
{
    const QStringList running{QStringLiteral("Running Applications(off)"), QStringLiteral("Cal")};
    // Each case fills the catalogue and names the rows wanted in the top menu, without its fixed
    // tail, and in "App Actions". Together they settle that separators at the start vanish, that
    // doubled ones become one, and that "Hide All" is there even with no application to list.
    const struct {
        const char* name;
        std::function<void(StatusMenuBuildTest&)> fill;
        bool showRunning;
        QStringList top;
        QStringList actions;
    } cases[] = {
        {"empty", [](auto&) {}, true, {QStringLiteral("No items to display(off)")}, {QStringLiteral("Hide All")}},
        {"separators only",
         [](auto&) {
             // Separators with nothing to part leave no row, so this menu counts as empty and gets
             // the disabled placeholder.
             ApplicationCatalog::AddSeparator();
             ApplicationCatalog::AddSeparator();
         },
         true,
         {QStringLiteral("No items to display(off)")},
         {QStringLiteral("Hide All")}},
        {"leading, doubled and trailing separators",
         [](auto& t) {
             // Of the four separators added here, this one vanishes, the two between Ant and Bee
             // become one, and the last coincides with the one before the running header.
             ApplicationCatalog::AddSeparator();
             t.PinApp(QStringLiteral("Ant"));
             ApplicationCatalog::AddSeparator();
             ApplicationCatalog::AddSeparator();
             t.PinApp(QStringLiteral("Bee"));
             ApplicationCatalog::AddSeparator();
             t.Running(501, QStringLiteral("Cal"));
         },
         true,
         {QStringLiteral("Ant"), QStringLiteral("---"), QStringLiteral("Bee"), QStringLiteral("---"),
          QStringLiteral("Running Applications(off)"), QStringLiteral("Cal")},
         {QStringLiteral("Hide All"), QStringLiteral("---"), QStringLiteral("Ant>"), QStringLiteral("---"),
          QStringLiteral("Bee>"), QStringLiteral("---"), QStringLiteral("Running Applications(off)"),
          QStringLiteral("Cal>")}},
        {"a separator before a folder row still parts the application submenus",
         [](auto& t) {
             t.PinApp(QStringLiteral("Ant"));
             // Folders get no row in "App Actions", so the separator before Docs takes effect at
             // the next application there: Ant, separator, Bee.
             ApplicationCatalog::AddSeparator();
             t.PinFolder(QStringLiteral("Docs"));
             t.PinApp(QStringLiteral("Bee"));
         },
         true,
         {QStringLiteral("Ant"), QStringLiteral("---"), QStringLiteral("Docs>"), QStringLiteral("Bee")},
         {QStringLiteral("Hide All"), QStringLiteral("---"), QStringLiteral("Ant>"), QStringLiteral("---"),
          QStringLiteral("Bee>")}},
        {"no pins",
         [](auto& t) { t.Running(501, QStringLiteral("Cal")); },
         true,
         running,
         {QStringLiteral("Hide All"), QStringLiteral("---"), QStringLiteral("Running Applications(off)"),
          QStringLiteral("Cal>")}},
        {"running applications hidden by the preference",
         [](auto& t) {
             t.PinApp(QStringLiteral("Ant"));
             // Cal is running, but with the preference off neither its row nor the header may
             // appear in either menu.
             t.Running(501, QStringLiteral("Cal"));
         },
         false,
         {QStringLiteral("Ant")},
         {QStringLiteral("Hide All"), QStringLiteral("---"), QStringLiteral("Ant>")}},
    };
    for (const auto& c : cases) {
        // All cases share one test body, so the fixture is renewed by hand; otherwise the pins of
        // one case would appear in the next. The first round also takes down what the framework
        // has just set up.
        TearDown();
        SetUp();
        CorePreferences::SetPrefsDefaultValue(PreferenceKeys::ShowRunningApps, c.showRunning);
        c.fill(*this);
        QMenu* top = Build();
        ASSERT_TRUE(top) << c.name;
        // These rows and the standard ones close the top menu in each case, so the table leaves
        // them out.
        const QStringList tail{QStringLiteral("---"), QStringLiteral("App Actions>"), QStringLiteral("---")};
        EXPECT_EQ(Rows(top), c.top + tail + StandardRows()) << c.name;
        EXPECT_EQ(Rows(Submenu(top, QStringLiteral("App Actions"))), c.actions) << c.name;
    }
}

TEST_F(StatusMenuBuildTest, EveryHelpItemIsOn)
{
    // Rows would add "(off)" to a disabled item, so the bare titles are the proof that each one is
    // enabled.
    EXPECT_EQ(Rows(Submenu(Build(), QStringLiteral("Help and Support"))),
              (QStringList{QStringLiteral("Vantrel Help…"), QStringLiteral("Getting Started…"),
                           QStringLiteral("Contact Support…"), QStringLiteral("Release Notes…"),
                           QStringLiteral("Check for Updates…"), QStringLiteral("---"), QStringLiteral("Debug Log…")}));
}

TEST_F(StatusMenuBuildTest, AMissingPinOffersOnlyWhatStillMakesSense)
{
    const QString bundle = MakeApp(QStringLiteral("Lost.app"), QStringLiteral("org.test.lost"), QStringLiteral("Lost"));
    Pin(bundle);
    // The application must exist to be pinned, so it is taken away only afterwards, both from the
    // known bundles and from the disk. The pin stays and is shown as missing.
    Bundles->RemoveBundleInfo(bundle);
    QDir(bundle).removeRecursively();
    QMenu* top = Build();
    EXPECT_EQ(Rows(top).first(), QStringLiteral("Lost (Missing)(off)"));
    QMenu* actions = Submenu(top, QStringLiteral("App Actions"));
    // What needs the application itself is listed but disabled, while the rows that deal with the
    // pin stay usable.
    EXPECT_EQ(Rows(Submenu(actions, QStringLiteral("Lost (Missing)"))),
              (QStringList{QStringLiteral("Open(off)"), QStringLiteral("---"),
                           QStringLiteral("Show in File Manager(off)"), QStringLiteral("App Information…"),
                           QStringLiteral("---"), QStringLiteral("Remove Pin"), QStringLiteral("Exclude from Menu"),
                           QStringLiteral("Organize Menu…")}));
}

TEST_F(StatusMenuBuildTest, NeitherTheProgramNorTheFileManagerCanBeQuitFromTheMenu)
{
    // The catalogue leaves the program out of its snapshot; a snapshot that
    // holds it anyway (another desktop id, its own process) gets no ending.
    auto own = std::make_shared<ApplicationEntry>();
    own->Title = QStringLiteral("Vantrel");
    own->BundleIdentifier = QStringLiteral("org.test.vantrel");
    own->IsRunning = true;
    own->ProcessID = Platform::TheWorkspace().CurrentApplication()->ProcessIdentifier();
    const ApplicationEntryList snapshot{Running(601, QStringLiteral("Other")), Running(602, QStringLiteral("Files")),
                                        own};
    // Makes the application titled Files the desktop's shell, which is what keeps it from being
    // ended.
    Control->SetDesktopShell(QStringLiteral("org.test.files"));
    Build();
    QMenu* actions = Submenu(StatusMenuItem::BuildCurrentMenuFrom(snapshot), QStringLiteral("App Actions"));
    const QStringList ending{QStringLiteral("Quit"), QStringLiteral("Relaunch"), QStringLiteral("Force Quit…")};
    for (const char* name : {"Other", "Files", "Vantrel"}) {
        QMenu* submenu = Submenu(actions, QString::fromLatin1(name));
        ASSERT_TRUE(submenu) << name;
        const QStringList rows = Rows(submenu);
        for (const QString& word : ending) {
            // One comparison covers both directions: each of the three words must be present for
            // Other and absent for the two protected applications.
            EXPECT_EQ(rows.contains(word), QLatin1String(name) == QLatin1String("Other"))
                << name << " " << word.toStdString();
        }
        // Shows that the submenu was really filled, so that the absence of "Quit" means something.
        EXPECT_TRUE(rows.contains(QStringLiteral("Hide"))) << name;
    }
}

// The desktop's shell is asked when an application's actions are filled,
// once for each opening, and each opening asks afresh.
TEST_F(StatusMenuBuildTest, TheFileManagerIsAskedForWhenActionsAreFilledOncePerOpening)
{
    const ApplicationEntryList snapshot{Running(611, QStringLiteral("Other")), Running(612, QStringLiteral("Files"))};
    // Reading the rows through this is what has an application's actions filled, and with that the
    // shell asked for.
    const auto endable = [&](QMenu* actions, const char* name) {
        QMenu* submenu = Submenu(actions, QString::fromLatin1(name));
        return submenu && Rows(submenu).contains(QStringLiteral("Quit"));
    };
    Control->SetDesktopShell(QStringLiteral("org.test.files"));
    Build();
    const int before = Control->ShellQuestions();
    QMenu* actions = Submenu(StatusMenuItem::BuildCurrentMenuFrom(snapshot), QStringLiteral("App Actions"));
    // Building asks nothing, so a slow answer could not delay the menu itself.
    EXPECT_EQ(Control->ShellQuestions(), before);
    EXPECT_TRUE(endable(actions, "Other"));
    EXPECT_FALSE(endable(actions, "Files"));
    // Two submenus have been filled, but the second used the answer given to the first: the count
    // rises by one, not two.
    EXPECT_EQ(Control->ShellQuestions(), before + 1);

    Control->SetDesktopShell(QStringLiteral("org.test.other"));
    // A new build stands for a new opening. The shell has changed in between, and an answer kept
    // from the last opening would give the wrong application its "Quit".
    actions = Submenu(StatusMenuItem::BuildCurrentMenuFrom(snapshot), QStringLiteral("App Actions"));
    EXPECT_FALSE(endable(actions, "Other"));
    EXPECT_TRUE(endable(actions, "Files"));
    EXPECT_EQ(Control->ShellQuestions(), before + 2);
}

TEST_F(StatusMenuBuildTest, ALongTitleIsShortenedToAWidthAndHeardInFull)
{
    // 7 characters and 190 times a wide letter, 197 in all. The ampersand is there to show that
    // shortening and escaping work together.
    const QString title = QStringLiteral("Long & ") + QString(190, QLatin1Char('w'));
    const ApplicationEntryRef entry = Running(703, title);
    QMenu* top = Build();
    Fill(top);
    // The limit is a width in the menu font, so it must be measured with that font and not the
    // application's default.
    const QFontMetrics metrics(QApplication::font("QMenu"));
    TrayMenuItem* row = nullptr;
    for (QAction* action : top->actions()) {
        // The row is looked up by its application's title, since its own text has been shortened
        // and no longer matches.
        auto* styled = qobject_cast<TrayMenuItem*>(action);
        if (styled && styled->TargetApplication && styled->TargetApplication->Title == title) {
            row = styled;
        }
    }
    ASSERT_TRUE(row) << Rows(top).join(u'|').toStdString();
    // An action's text doubles an ampersand so that it is not read as a mnemonic; this is undone
    // to measure what the user sees.
    const QString shown = row->text().replace(QLatin1String("&&"), QLatin1String("&"));
    EXPECT_TRUE(shown.startsWith(QStringLiteral("Long & w"))) << shown.toStdString();
    EXPECT_TRUE(shown.contains(QChar(0x2026)));
    // The bound is a width and not a number of letters: of a letter wider than the average, fewer
    // fit.
    EXPECT_LE(metrics.horizontalAdvance(shown), metrics.averageCharWidth() * MenuTitleText::kMaxAverageCharacters);
    EXPECT_EQ(QAccessible::queryAccessibleInterface(row)->text(QAccessible::Name), title);

    // The application's submenu under "App Actions" is titled the same way.
    QMenu* actions = Submenu(top, QStringLiteral("App Actions"));
    ASSERT_TRUE(actions);
    Fill(actions);
    bool found = false;
    for (QAction* action : actions->actions()) {
        if (action->text().startsWith(QStringLiteral("Long && w"))) {
            found = true;
            EXPECT_EQ(action->text(), row->text());
        }
    }
    // Without this, the loop would pass unnoticed if no submenu had the title.
    EXPECT_TRUE(found);
}

TEST_F(StatusMenuBuildTest, HiddenAndWarnedApplicationsGetTheirMarkerBadgesAndWords)
{
    const ApplicationEntryRef quiet = Running(701, QStringLiteral("Quiet"));
    const ApplicationEntryRef busy = Running(702, QStringLiteral("Busy"));
    quiet->NativeApplication->SetHidden(true);
    // 7 is 1 + 2 + 4, three flags at once, hence the three badges and the three words expected
    // below.
    Flags.insert(702, 7);
    QMenu* top = Build();
    auto* quietRow = qobject_cast<TrayMenuItem*>(Find(top, QStringLiteral("Quiet")));
    auto* busyRow = qobject_cast<TrayMenuItem*>(Find(top, QStringLiteral("Busy")));
    ASSERT_TRUE(quietRow && busyRow);
    EXPECT_FALSE(quietRow->HiddenTitleImage.isNull());
    EXPECT_TRUE(quietRow->ResourceTitleImages.isEmpty());
    EXPECT_EQ(quietRow->AccessibleTitle, QStringLiteral("Quiet, Hidden"));
    EXPECT_TRUE(busyRow->HiddenTitleImage.isNull());
    EXPECT_EQ(busyRow->ResourceTitleImages.size(), 3);
    EXPECT_EQ(busyRow->AccessibleTitle, QStringLiteral("Busy, Not Responding, High Memory, High CPU"));
    // Assistive technology hears the words through the menu's own children.
    QAccessibleInterface* menuAccessible = QAccessible::queryAccessibleInterface(top);
    ASSERT_TRUE(menuAccessible);
    QStringList heard;
    for (int i = 0; i < menuAccessible->childCount(); ++i) {
        heard.append(menuAccessible->child(i)->text(QAccessible::Name));
    }
    EXPECT_TRUE(heard.contains(QStringLiteral("Quiet, Hidden"))) << heard.join(u'|').toStdString();
    EXPECT_TRUE(heard.contains(QStringLiteral("Busy, Not Responding, High Memory, High CPU")))
        << heard.join(u'|').toStdString();
    QAccessibleInterface* busyAccessible = QAccessible::queryAccessibleInterface(busyRow);
    ASSERT_TRUE(busyAccessible);
    EXPECT_EQ(busyAccessible->role(), QAccessible::MenuItem);
    // The way back has to lead to the menu, so that assistive technology finds the row in the same
    // place from either side.
    EXPECT_EQ(busyAccessible->parent()->object(), top);

    // The decorated row is wider than its caption alone, and the "App
    // Actions" row of the same application shows no badges.
    auto* menu = qobject_cast<TrayMenu*>(top);
    // Just the two application rows are counted, not plain ones such as "Settings…".
    EXPECT_EQ(menu->StyledItems().size(), 2);
    auto* busyActions = qobject_cast<TrayMenuItem*>(
        Find(Submenu(top, QStringLiteral("App Actions")), QStringLiteral("Busy")));
    ASSERT_TRUE(busyActions);
    EXPECT_TRUE(busyActions->ResourceTitleImages.isEmpty());

    // Highlight restyles only decorated rows and gives them back afterwards.
    menu->WillHighlightItem(busyRow);
    EXPECT_EQ(menu->HighlightedApplication(), busyRow);
    EXPECT_EQ(busyRow->TitleColour, QGuiApplication::palette().color(QPalette::HighlightedText));
    // Moving on to a plain row must undo the colour of the row left behind and leave no
    // application highlighted.
    menu->WillHighlightItem(Find(top, QStringLiteral("Settings…")));
    EXPECT_EQ(menu->HighlightedApplication(), nullptr);
    EXPECT_NE(busyRow->TitleColour, QGuiApplication::palette().color(QPalette::HighlightedText));
}

TEST_F(StatusMenuBuildTest, AReaderHearsEachRowOnceAndSkipsTheSeparators)
{
    Running(704, QStringLiteral("Quiet"));
    QMenu* top = Build();
    QAccessibleInterface* menuAccessible = QAccessible::queryAccessibleInterface(top);
    ASSERT_TRUE(menuAccessible);
    int separators = 0;
    int rows = 0;
    for (int i = 0; i < menuAccessible->childCount(); ++i) {
        QAccessibleInterface* row = menuAccessible->child(i);
        const QString name = row->text(QAccessible::Name);
        // A separator is a child of the menu like any row, but it can't take the focus and is
        // disabled, which lets a reader pass over it.
        if (row->role() == QAccessible::Separator) {
            ++separators;
            EXPECT_FALSE(row->state().focusable) << i;
            EXPECT_TRUE(row->state().disabled) << i;
            continue;
        }
        ++rows;
        EXPECT_FALSE(name.isEmpty()) << i;
        // Only a running application's row says more: that it runs.
        EXPECT_EQ(row->text(QAccessible::Description),
                  name == QLatin1String("Quiet") ? QStringLiteral("Running") : QString())
            << name.toStdString();
        EXPECT_TRUE(row->state().focusable) << name.toStdString();
    }
    // Keeps the test from passing on a menu in which the loop met no separators or hardly any
    // rows.
    EXPECT_GT(separators, 0);
    EXPECT_GT(rows, 3);

    // A tooltip of a row's own is still heard.
    auto* quiet = qobject_cast<TrayMenuItem*>(Find(top, QStringLiteral("Quiet")));
    ASSERT_TRUE(quiet);
    // The tooltip is added to the running state and doesn't replace it; the two are joined with a
    // comma.
    quiet->setToolTip(QStringLiteral("Opens the window"));
    EXPECT_EQ(QAccessible::queryAccessibleInterface(quiet)->text(QAccessible::Description),
              QStringLiteral("Running, Opens the window"));
}

TEST_F(StatusMenuBuildTest, AFailedRebuildKeepsThePreviousMenuAlive)
{
    PinApp(QStringLiteral("Ant"));
    QMenu* first = Build();
    const QStringList firstActions{QStringLiteral("Hide All"), QStringLiteral("---"), QStringLiteral("Ant>")};
    EXPECT_EQ(Rows(Submenu(first, QStringLiteral("App Actions"))), firstActions);
    // Kept as pointers, so the comparison after the failure asks for the very same actions and not
    // just for equal titles.
    const QList<QAction*> items = StatusMenuItemTesting::SavedMenuRefs();
    PinApp(QStringLiteral("Bee"));
    // The next build fails in the middle, at the folder's submenu.
    PinFolder(QStringLiteral("Docs"));
    // Remembered before the exchange, because the failing parts are local to this test and must
    // not stay installed after it.
    StatusMenuParts* programParts = &StatusMenuItem::Parts();
    FolderMenusThatFail failing;
    StatusMenuItem::InstallParts(&failing);
    // Covers a test that ends early. It is declared after the failing parts and so runs before
    // they are destroyed; in the normal course the parts are already back by then, and installing
    // them again changes nothing.
    const auto restore = qScopeGuard([programParts] { StatusMenuItem::InstallParts(programParts); });
    // The failure doesn't come out as an exception: the caller gets the earlier menu, still
    // without Bee and Docs.
    EXPECT_EQ(StatusMenuItem::BuildCurrentMenu(), first);
    EXPECT_EQ(failing.Asked, 1);
    StatusMenuItem::InstallParts(programParts);
    EXPECT_EQ(StatusMenuItemTesting::SavedMenuRefs(), items);
    // Carries out deletions that are still waiting. Had the failed build given up the first menu
    // or its items, they would be gone before the checks that follow.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(Rows(StatusMenuItemTesting::CurrentMenu()).first(), QStringLiteral("Ant"));
    // Its submenus too: the next build takes them over only once it has
    // made everything else.
    EXPECT_EQ(ListedRows(Submenu(first, QStringLiteral("App Actions"))), firstActions);
    // With the working parts back, the same catalogue can be built. Bee is the one new row in "App
    // Actions", since the folder gets none there.
    QMenu* next = StatusMenuItem::BuildCurrentMenu();
    EXPECT_NE(next, first);
    EXPECT_EQ(Rows(Submenu(next, QStringLiteral("App Actions"))), firstActions + QStringList{QStringLiteral("Bee>")});
}

TEST_F(StatusMenuBuildTest, RefreshesBuildTheMenuOnceWhenItIsNextWanted)
{
    PinApp(QStringLiteral("Ant"));
    // Turns null when the menu is deleted, which makes the moment of its end visible below.
    QPointer<QMenu> first = Build();
    PinApp(QStringLiteral("Bee"));
    StatusMenuItem::Refresh();
    // Refreshing only marks the menu as out of date. Nothing replaces it yet, so the first menu
    // outlives the deferred deletions run next.
    StatusMenuItem::Refresh();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_TRUE(first);
    // Asking for the menu is what builds it, once for both refreshes. Asking again without another
    // refresh returns the same menu.
    QMenu* current = StatusMenuItemTesting::CurrentMenu();
    EXPECT_NE(current, first);
    EXPECT_EQ(Rows(current).mid(0, 2), (QStringList{QStringLiteral("Ant"), QStringLiteral("Bee")}));
    EXPECT_EQ(StatusMenuItemTesting::CurrentMenu(), current);
    // The replaced menu was only scheduled for deletion, so it goes when the event loop gets to it
    // and not during the build.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(first);
}

TEST(ApplicationMenuTest, AMenuTallerThanItsScreenScrollsInOneColumnOnTheScreen)
{
    TrayMenu menu;
    for (int i = 0; i < 150; ++i) {
        // Names run from 00000.txt to 00149.txt, padded to five digits, so that all rows are alike
        // in length.
        menu.addAction(QStringLiteral("%1.txt").arg(i, 5, 10, QLatin1Char('0')));
    }
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    // Opening at the top right corner leaves no room to the right, so the menu has to move left as
    // well as limit its height.
    menu.popup(screen.topRight());
    ASSERT_TRUE(WaitUntil([&] { return menu.isVisible(); }));
    EXPECT_TRUE(screen.contains(menu.geometry()))
        << menu.geometry().x() << "," << menu.geometry().y() << " " << menu.width() << "x" << menu.height();
    // A menu that wraps into columns gives its later rows another left edge, so equal edges prove
    // that there is one column.
    const int left = menu.actionGeometry(menu.actions().first()).left();
    for (QAction* row : menu.actions()) {
        EXPECT_EQ(menu.actionGeometry(row).left(), left) << row->text().toStdString();
    }
    menu.hide();
}

} // namespace
