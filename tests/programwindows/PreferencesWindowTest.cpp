/*
 * Exercises the Preferences window at two levels: plain functions that map identifiers, clamp pane
 * numbers and compute heights, and a real window driven by clicks, keys and accessibility actions.
 * The window tests share one pattern: set the stored preferences, the Alt state or the login
 * service's replies first, open the window through the fixture, act on it, then compare title,
 * marked button, selected pane and content height, which have to agree. Order matters wherever a
 * window is reopened, since the old one must be closed and its pending deletion run before the
 * next opening.
 */
#include "programwindows/PreferencesFixture.h"

#include "app/LoginItemController.h"
#include "controls/Canvas.h"
#include "controls/PlainTextLabel.h"
#include "controls/SeparatorLine.h"
#include "controls/StatusIconTable.h"
#include "controls/popup/PopupMenu.h"
#include "controls/segmented/Segment.h"
#include "controls/segmented/SegmentedButton.h"
#include "controls/text/TextFieldUndo.h"
#include "core/DebugLog.h"
#include "programwindows/preferences/DebugSettingsPane.h"
#include "programwindows/preferences/PreferencesServices.h"
#include "support/AccessibleText.h"
#include "support/ProjectResourcesFixture.h"
#include "support/SymbolFixture.h"

#include <QAccessible>
#include <QAccessibleInterface>
#include <QDir>
#include <QFile>
#include <QIcon>
#include <QPointer>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

#include <stdexcept>

namespace {

using namespace TestSupport;
using namespace PreferencesPanes;

TEST(PreferencesPanesTest, ToolbarIdentifiersNameTheirPanesWhateverTheirCase)
{
    // The lookup ignores case but matches the whole identifier: "BTNAPPEARANCE" is found, while
    // "btnGeneralX" and "General" without its prefix both give -1, as does an empty identifier.
    const std::pair<const char*, int> cases[] = {
        {"btnGeneral", kGeneral},
        {"BTNAPPEARANCE", kAppearance},
        {"btnsoftwareupdate", kUpdates},
        {"btnDebug", kDebug},
        {"btnKeyboard", kKeyboard},
        {"btnNotifications", kNotifications},
        {"", -1},
        {"btnGeneralX", -1},
        {"General", -1},
    };
    for (const auto& [identifier, pane] : cases) {
        EXPECT_EQ(PaneForIdentifier(QLatin1String(identifier)), pane) << identifier;
    }
}

TEST(PreferencesPanesTest, TheStoredPaneIsClampedToThePanesAndUnofferedPanesShowGeneral)
{
    // Numbers outside the range go to the nearest end, not to a default: -7 becomes 0, and both 6
    // and 9 become 5. The input is a 64-bit value and the result an int.
    const std::pair<qint64, int> stored[] = {{-1, 0}, {0, 0}, {4, 4}, {5, 5}, {6, 5}, {9, 5}, {-7, 0}};
    for (const auto& [value, pane] : stored) {
        EXPECT_EQ(ClampLastPanel(value, kPageCount), pane) << value;
    }
    // Unlike the clamp above, this falls back to General. Pane 2 needs the first flag, pane 3
    // (Debug) needs both flags here, and a number past the last pane such as 6 is not pulled back
    // to 5.
    EXPECT_EQ(ValidPane(2, false, true), kGeneral);
    EXPECT_EQ(ValidPane(3, true, false), kGeneral);
    EXPECT_EQ(ValidPane(3, true, true), kDebug);
    EXPECT_EQ(ValidPane(6, true, true), kGeneral);
    // The height is the content plus 20, but at least 64: 30 + 20 = 50 is raised to 64, while 124
    // + 20 = 144 is kept.
    EXPECT_EQ(ContentHeight(30), 64) << "the minimum, not 50";
    EXPECT_EQ(ContentHeight(124), 144);
}

TEST(PreferencesPanesTest, LabelsSitOnTheirControlsBaseline)
{
    EXPECT_EQ(CenteredLabelTop(100, 22, 17), 101);
    EXPECT_EQ(CenteredLabelTop(100, 17, 30), 100) << "a taller label keeps the control's top";
    // The top is the control's top plus its baseline less the label's ascent: 100 + 15.5 - 13 =
    // 102.5, rounded to 103. When the baseline (27) lies below the 22-pixel control, or the ascent
    // is 0, the result is the 101 that CenteredLabelTop gives for the same sizes.
    EXPECT_EQ(BaselineLabelTop(100, 22, 17, 13, 15.5), 103) << "102.5 rounds away from zero";
    EXPECT_EQ(BaselineLabelTop(100, 22, 17, 13, 27), 101) << "a baseline below the control is ignored";
    EXPECT_EQ(BaselineLabelTop(100, 22, 17, 0, 15), 101);
    // The text height is rounded up and 2 is added, so 14.2 gives 15 + 2 = 17 and 15.1 gives 16 +
    // 2 = 18. The result is capped at 80, however tall the text.
    EXPECT_EQ(HelperLabelHeight(14.2), 17);
    EXPECT_EQ(HelperLabelHeight(15.1), 18);
    EXPECT_EQ(HelperLabelHeight(200), 80);
}

class PreferencesWindowTest : public PreferencesFixture {};

// Matches the button's raw text, so callers must pass the caption with its mnemonic ampersand, as
// in "&General". Returns null when no button has that caption, which callers check before using
// the result.
QToolButton* PaneTab(PreferencesWindow* window, const char* caption)
{
    for (QToolButton* button : window->findChildren<QToolButton*>()) {
        if (button->text() == QLatin1String(caption)) {
            return button;
        }
    }
    return nullptr;
}

// Whether a reader walking down from the window comes upon the control.
bool ReachableFromWindow(QWidget* window, QWidget* control)
{
    // Qt keeps one accessible interface per object and hands the same one out again, which is why
    // comparing pointers below is enough to recognise the control.
    QAccessibleInterface* wanted = QAccessible::queryAccessibleInterface(control);
    // The list serves as a stack: nodes are taken from its end and their children appended, so the
    // walk goes depth first without recursion. It stops as soon as the control turns up.
    QList<QAccessibleInterface*> open{QAccessible::queryAccessibleInterface(window)};
    while (!open.isEmpty()) {
        QAccessibleInterface* node = open.takeLast();
        if (node == wanted) {
            return true;
        }
        for (int index = 0; index < node->childCount(); ++index) {
            // A child index may yield no interface; such a child is skipped, so the stack holds no
            // null from this step.
            if (QAccessibleInterface* child = node->child(index)) {
                open.append(child);
            }
        }
    }
    return false;
}

TEST_F(PreferencesWindowTest, AFirstOpeningShowsGeneralAndASecondOnlyBringsTheWindowForward)
{
    PreferencesWindow* window = OpenPreferences();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->windowTitle(), QStringLiteral("General"));
    EXPECT_EQ(window->SelectedPane(), kGeneral);
    EXPECT_TRUE(Marked(window, "btnGeneral"));
    EXPECT_FALSE(window->HasDebug());
    EXPECT_FALSE(window->IncludeInWindowMenu);

    // Moving off General first makes the second opening telling: had it rebuilt or reset the
    // window, the title would be General again.
    window->ChangeTitle(kNotifications, false);
    EXPECT_EQ(OpenPreferences(), window);
    EXPECT_EQ(Open<PreferencesWindow>().size(), 1);
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Notifications")) << "left on the pane it shows";
}

TEST_F(PreferencesWindowTest, TheWindowOpensOnThePaneItClosedOn)
{
    PreferencesWindow* window = OpenPreferences();
    window->ChangeTitle(kKeyboard, false);
    window->close();
    // The closed window is deleted here, so the next opening has to build a new one and can know
    // the Keyboard pane only from what was stored.
    FlushDeletes();
    window = OpenPreferences();
    EXPECT_EQ(window->SelectedPane(), kKeyboard);
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Keyboard"));
    EXPECT_TRUE(Marked(window, "btnKeyboard"));
    EXPECT_FALSE(Marked(window, "btnGeneral"));
}

TEST_F(PreferencesWindowTest, TheDebugPaneIsOfferedOnlyWithAltHeldAndStaysOnceOffered)
{
    SeedLastPanel(kDebug);
    PreferencesWindow* window = OpenPreferences();
    EXPECT_EQ(window->SelectedPane(), kGeneral) << "no Debug pane without Alt";
    window->close();
    FlushDeletes();
    // Seeded a second time because the window just closed was showing General, and a window's last
    // pane is what the next opening goes by.
    SeedLastPanel(kDebug);

    mAlt = true;
    window = OpenPreferences();
    EXPECT_TRUE(window->HasDebug());
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Debug"));
    // Alt is released before the toolbar is rebuilt, so the Debug pane can stay only because the
    // window remembers having offered it.
    mAlt = false;
    window->RefreshAppearance();
    EXPECT_TRUE(window->HasDebug()) << "a rebuilt toolbar keeps it";
    EXPECT_EQ(window->SelectedPane(), kDebug);
}

TEST_F(PreferencesWindowTest, PaneKeysWalkThePanesInTheToolbarsOrderAndAltTakesTheUnderlinedLetter)
{
    PreferencesWindow* window = OpenPreferences();
    window->activateWindow();
    // The keys below are sent to the native window, so the test waits until it is active;
    // otherwise shortcuts might not be delivered and the steps would fail for the wrong reason.
    ASSERT_TRUE(WaitUntil([window] { return window->isActiveWindow(); }));
    ASSERT_EQ(window->SelectedPane(), kGeneral);
    struct Step {
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        int pane;
    };
    // The steps form one chain, each starting from the pane the step before left. The toolbar's
    // order is General, Appearance, Keyboard, Notifications, Updates, which differs from the
    // numeric order of the panes; Debug has no place in the round because it was not offered.
    const Step steps[] = {
        {Qt::Key_PageDown, Qt::ControlModifier, kAppearance},
        {Qt::Key_Tab, Qt::ControlModifier, kKeyboard},
        {Qt::Key_PageDown, Qt::ControlModifier, kNotifications},
        {Qt::Key_PageDown, Qt::ControlModifier, kUpdates},
        {Qt::Key_PageDown, Qt::ControlModifier, kGeneral}, // round to the first
        {Qt::Key_PageUp, Qt::ControlModifier, kUpdates},
        {Qt::Key_Tab, Qt::ControlModifier | Qt::ShiftModifier, kNotifications},
        {Qt::Key_K, Qt::AltModifier, kKeyboard},
        {Qt::Key_G, Qt::AltModifier, kGeneral},
        {Qt::Key_U, Qt::AltModifier, kUpdates},
    };
    for (const Step& step : steps) {
        // Sent to the window rather than to a chosen widget, so the key takes the same shortcut
        // route as one typed by the user.
        QTest::keyClick(window->windowHandle(), step.key, step.modifiers);
        // A button pressed by its letter shows the press a moment first.
        WaitUntil([&] { return window->SelectedPane() == step.pane; }, 1000);
        // The result of the wait above is not checked itself; a step that times out is reported
        // here, with the key that caused it.
        EXPECT_EQ(window->SelectedPane(), step.pane)
            << QKeySequence(step.key | step.modifiers).toString().toStdString();
        EXPECT_EQ(window->windowTitle(), TitleForPane(step.pane));
    }
    // The pane buttons are one stop of the Tab chain, as a tab bar is: the
    // shown pane's button; the arrow keys go on from pane to pane.
    QToolButton* general = PaneTab(window, "&General");
    QToolButton* updates = PaneTab(window, "&Updates");
    ASSERT_NE(general, nullptr);
    ASSERT_NE(updates, nullptr);
    // The last step left Updates shown, so its button alone of these two takes Tab focus.
    EXPECT_TRUE(updates->focusPolicy() & Qt::TabFocus);
    EXPECT_FALSE(general->focusPolicy() & Qt::TabFocus);
    updates->setFocus(Qt::TabFocusReason);
    QTest::keyClick(updates, Qt::Key_Right);
    EXPECT_EQ(window->SelectedPane(), kGeneral) << "round from the last";
    EXPECT_TRUE(general->hasFocus()) << "the focus goes with the mark";
    QTest::keyClick(general, Qt::Key_Left);
    EXPECT_EQ(window->SelectedPane(), kUpdates);
    EXPECT_TRUE(updates->hasFocus());
}

// A reader hears the pane buttons as the tabs of a tab list: the shown
// pane's tab selected (none of them a box to check), the list named after
// it. (That a switch is announced the reader hears in the e2e run: without
// a desktop's accessibility bridge Qt sends no events.)
TEST_F(PreferencesWindowTest, APaneButtonIsAPageTabSelectedWhileItsPaneShows)
{
    PreferencesWindow* window = OpenPreferences();
    QToolButton* general = PaneTab(window, "&General");
    QToolButton* keyboard = PaneTab(window, "&Keyboard");
    ASSERT_NE(general, nullptr);
    ASSERT_NE(keyboard, nullptr);
    QAccessibleInterface* tab = QAccessible::queryAccessibleInterface(general);
    // The tab list is the buttons' parent widget, so its role and name are read from there.
    QAccessibleInterface* list = QAccessible::queryAccessibleInterface(general->parentWidget());
    ASSERT_NE(tab, nullptr);
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(tab->role(), QAccessible::PageTab);
    // The accessible name has no ampersand although the button's text is "&General"; the mnemonic
    // mark must not reach the reader.
    EXPECT_EQ(tab->text(QAccessible::Name), QStringLiteral("General"));
    EXPECT_EQ(list->role(), QAccessible::PageTabList);
    EXPECT_TRUE(tab->state().selected);
    EXPECT_FALSE(tab->state().checkable);
    EXPECT_FALSE(QAccessible::queryAccessibleInterface(keyboard)->state().selected);
    EXPECT_EQ(list->text(QAccessible::Name), QStringLiteral("General"));

    ASSERT_TRUE(QAccessible::queryAccessibleInterface(keyboard)->actionInterface());
    // Pressed through the accessibility interface, as a screen reader would do it, so this also
    // proves that the action switches the pane and not merely the button's state.
    QAccessible::queryAccessibleInterface(keyboard)->actionInterface()->doAction(
        QAccessibleActionInterface::pressAction());
    EXPECT_EQ(window->SelectedPane(), kKeyboard);
    EXPECT_TRUE(QAccessible::queryAccessibleInterface(keyboard)->state().selected);
    EXPECT_FALSE(tab->state().selected);
    EXPECT_EQ(list->text(QAccessible::Name), QStringLiteral("Keyboard"));
}

// Not offered, the Debug pane is nothing a reader can come upon, even one
// that walks the whole tree; offered, it reads as any pane.
TEST_F(PreferencesWindowTest, TheDebugPaneIsHiddenFromReadersUntilItIsOffered)
{
    PreferencesWindow* window = OpenPreferences();
    ASSERT_FALSE(window->HasDebug());
    const auto reachable = [window] {
        // The Debug pane's controls exist even while the pane is not offered, so the accessor
        // works in both states and only the control's place in the accessible tree changes.
        return ReachableFromWindow(window, window->DebugSettingsPane1()->chkEnableLiveSearch());
    };
    EXPECT_FALSE(reachable());
    mAlt = true;
    // Rebuilding the toolbar reads the Alt state anew, so the Debug pane can be offered in a
    // window that is already open.
    window->ToolbarInitialize();
    ASSERT_TRUE(window->HasDebug());
    EXPECT_TRUE(reachable());
}

// Laid out by their layouts, the panes' controls are as high as their
// content needs: the opening's height check finds nothing to log, on any
// pane of the window's own (the Debug one offered too; the Updates pane is
// the update module's, placed by it).
TEST_F(PreferencesWindowTest, OpeningLogsNoControlWhoseContentNeedsAnotherHeight)
{
    mAlt = true;
    // Cleared before opening, so lines logged earlier in the run cannot be taken for this
    // window's.
    DebugLogging::ClearDebugLog();
    OpenPreferences();
    QStringList heights;
    for (const QString& line : DebugLogging::LogLines()) {
        if (line.contains(QLatin1String("pixels high where its content needs"))
            && !line.contains(QLatin1String(".SoftwareUpdatePane1."))) {
            heights << line;
        }
    }
    EXPECT_TRUE(heights.isEmpty()) << heights.join(QLatin1Char('\n')).toStdString();
}

// Under a theme whose keyboard is a full-colour picture, as Adwaita's
// 512-pixel one, the Keyboard pane's button still shows a keyboard, in its
// own colours: not a box filled in the text colour.
TEST_F(PreferencesWindowTest, TheKeyboardButtonShowsAKeyboardUnderAThemeOfFullColourPictures)
{
    IconThemeGuard guard;
    QTemporaryDir themes;
    const QString root = themes.path() + QStringLiteral("/full-colour");
    ASSERT_TRUE(QDir().mkpath(root + QStringLiteral("/512x512/devices")));
    QFile index(root + QStringLiteral("/index.theme"));
    ASSERT_TRUE(index.open(QIODevice::WriteOnly));
    // The theme offers a single fixed 512-pixel directory, so the 32-pixel picture asked for below
    // has to be scaled down from the large one.
    index.write("[Icon Theme]\nName=full-colour\nDirectories=512x512/devices\n\n"
                "[512x512/devices]\nSize=512\nType=Fixed\n");
    index.close();
    // A grey keyboard with dark keys.
    QImage keyboardPicture(512, 512, QImage::Format_ARGB32);
    keyboardPicture.fill(QColor(0x9a, 0x9a, 0x9a));
    // Twelve keys in 4 columns and 3 rows, each 64 pixels square and 112 apart. Key 11 is in
    // column 3, row 2, so it starts at x = 40 + 336 = 376 and y = 120 + 224 = 344 and stays inside
    // the 512-pixel picture.
    for (int key = 0; key < 12; ++key) {
        for (int y = 0; y < 64; ++y) {
            for (int x = 0; x < 64; ++x) {
                keyboardPicture.setPixelColor(40 + (key % 4) * 112 + x, 120 + (key / 4) * 112 + y,
                                              QColor(0x24, 0x24, 0x24));
            }
        }
    }
    ASSERT_TRUE(keyboardPicture.save(root + QStringLiteral("/512x512/devices/input-keyboard.png")));
    QIcon::setThemeSearchPaths({themes.path()});
    QIcon::setThemeName(QStringLiteral("full-colour"));
    // Without this check a theme that failed to load would let the test run on some other icon and
    // prove nothing about full-colour pictures.
    ASSERT_TRUE(QIcon::hasThemeIcon(QStringLiteral("input-keyboard")));

    PreferencesWindow* window = OpenPreferences();
    QToolButton* keyboard = PaneTab(window, "&Keyboard");
    ASSERT_NE(keyboard, nullptr);
    const QImage picture = keyboard->icon().pixmap(QSize(32, 32)).toImage().convertToFormat(QImage::Format_ARGB32);
    ASSERT_FALSE(picture.isNull());
    QSet<QRgb> inks;
    for (int y = 0; y < picture.height(); ++y) {
        for (int x = 0; x < picture.width(); ++x) {
            // Faint pixels are skipped and the alpha of the rest is set to full, so the soft edge
            // of a shape in a single colour does not count as further colours.
            if (qAlpha(picture.pixel(x, y)) > 128) {
                inks.insert(picture.pixel(x, y) | 0xff000000u);
            }
        }
    }
    // Drawn in the text colour, the picture would be one box of one colour.
    EXPECT_GT(inks.size(), 1) << "the keyboard's keys are lost";
}

// Tab goes through the Appearance pane as the eye reads it: down the pane,
// left to right within a row.
TEST_F(PreferencesWindowTest, TabOnAppearanceFollowsTheScreen)
{
    PreferencesWindow* window = OpenPreferences();
    window->ChangeTitle(kAppearance, false);
    QWidget* page = window->chkShowAppIcons()->parentWidget();
    QList<QWidget*> chain;
    QWidget* at = window->chkShowAppIcons();
    // The focus chain is a ring through the whole window, so the walk ends when it is back at its
    // first box. The body runs before the test because start and end are the same widget. Only
    // controls on this page that take Tab and would show with it are kept.
    do {
        if (page->isAncestorOf(at) && (at->focusPolicy() & Qt::TabFocus) && at->isVisibleTo(page)) {
            chain.append(at);
        }
        at = at->nextInFocusChain();
    } while (at != window->chkShowAppIcons());
    QList<QWidget*> screen = chain;
    // Positions are mapped to the page because the controls may have different parents. The pairs
    // compare the top first and the left edge second, so controls count as one row only when their
    // tops are equal.
    std::stable_sort(screen.begin(), screen.end(), [page](const QWidget* a, const QWidget* b) {
        const QPoint one = a->mapTo(page, QPoint());
        const QPoint other = b->mapTo(page, QPoint());
        return std::pair(one.y(), one.x()) < std::pair(other.y(), other.x());
    });
    const auto names = [](const QList<QWidget*>& widgets) {
        QStringList list;
        for (const QWidget* widget : widgets) {
            list << widget->objectName();
        }
        return list.join(QStringLiteral(", ")).toStdString();
    };
    // The count guards the comparison below: an empty or shortened chain could be in perfect order
    // and still miss controls.
    EXPECT_EQ(chain.size(), 6) << names(chain);
    EXPECT_EQ(names(chain), names(screen));
}

TEST_F(PreferencesWindowTest, TheFieldsChoicesQuickIconsAndLoginMarkHaveNamesAScreenReaderSays)
{
    PreferencesWindow* window = OpenPreferences();
    const auto heard = [](QObject* control) {
        return QAccessible::queryAccessibleInterface(control)->text(QAccessible::Name);
    };
    // The icon text field is compared with its visible label's text, so rewording the label does
    // not break the test as long as the field's name follows it. The other names are fixed here.
    const std::pair<QObject*, QString> controls[] = {
        {window->lstStatusIcons(), QStringLiteral("Quick icons")},
        {window->txtIconText(), window->lblMenuBarIcon()->text()},
        {window->DebugSettingsPane1()->txtProxyAddress(), QStringLiteral("Address:")},
        {window->DebugSettingsPane1()->txtProxyPort(), QStringLiteral("Port:")},
        {window->cvsLoginInstalled(), QStringLiteral("Login item status")},
    };
    for (const auto& [control, name] : controls) {
        EXPECT_EQ(heard(control), name) << control->objectName().toStdString();
    }
    EXPECT_FALSE(
        QAccessible::queryAccessibleInterface(window->cvsLoginInstalled())->text(QAccessible::Description).isEmpty())
        << "the mark's state is said too";
    EXPECT_EQ(TestSupport::AccessibleLabels(window->popFolderOrder()), QStringList{window->lblFolderOrder()->text()});
}

TEST_F(PreferencesWindowTest, AToolbarClickAnimatesOnlyToAPaneOfAnotherHeight)
{
    PreferencesWindow* window = OpenPreferences();
    const int general = window->ContentAreaHeight();
    EXPECT_EQ(general, window->ContentHeightForPanel(kGeneral));

    window->xToolbar()->ButtonPressed(QStringLiteral("btnGeneral"));
    EXPECT_EQ(window->SmoothResizeCount(), 0) << "the pane shown: no animation";

    window->xToolbar()->ButtonPressed(QStringLiteral("BTNAPPEARANCE"));
    EXPECT_EQ(window->SmoothResizeCount(), 1);
    // While the height changes the window shows the empty page, and the chosen pane comes in only
    // when the resize is over.
    EXPECT_EQ(window->PageDuringLastSmoothResize(), kEmpty);
    EXPECT_EQ(window->SelectedPane(), kAppearance);
    EXPECT_EQ(window->ContentAreaHeight(), window->ContentHeightForPanel(kAppearance));
    EXPECT_GT(window->ContentAreaHeight(), general);

    window->ResizeForPanel(kGeneral, false);
    EXPECT_EQ(window->SmoothResizeCount(), 1) << "without animate, never the empty page";
    EXPECT_EQ(window->ContentAreaHeight(), general);
}

TEST_F(PreferencesWindowTest, APaneChosenDuringAResizeIsTheOneShownWhenItEnds)
{
    PreferencesWindow* window = OpenPreferences();
    // The hook runs inside the resize to Appearance and asks for Keyboard while the first switch
    // is still under way. When the outer call resumes it must not put Appearance back.
    window->DuringSmoothResize = [window] { window->ChangeTitle(kKeyboard, true); };
    window->xToolbar()->ButtonPressed(QStringLiteral("btnAppearance"));
    // Cleared so that no later resize switches the pane again behind the checks.
    window->DuringSmoothResize = nullptr;
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Keyboard"));
    EXPECT_TRUE(Marked(window, "btnKeyboard"));
    EXPECT_FALSE(Marked(window, "btnAppearance"));
    EXPECT_EQ(window->SelectedPane(), kKeyboard) << "title, mark and pane agree";
    EXPECT_EQ(window->ContentAreaHeight(), window->ContentHeightForPanel(kKeyboard));
    EXPECT_FALSE(window->IsSizing());
}

TEST_F(PreferencesWindowTest, TheLoginRowFollowsEveryStatusTheServiceReports)
{
    // The mark beside the box: none for a login item that is simply off, a
    // tick when it is on, a cross only when something is wrong.
    enum Mark { kNone, kTick, kCross };
    // The first two fields and readFails are set up before each round; the others are what the
    // window must show, and storedAfter what the preference must hold afterwards.
    struct Case {
        qint64 status;
        bool stored;
        bool checked;
        bool approval;
        bool storedAfter;
        bool readFails;
        Mark mark;
    };
    // The service's status wins over the stored preference: kNotRegistered with a stored true
    // unticks the box and stores false, and kEnabled with a stored false does the opposite. A
    // failed read is the exception, where the stored true is shown and kept.
    const Case cases[] = {
        {Platform::LoginItem::kNotRegistered, true, false, false, false, false, kNone},
        {Platform::LoginItem::kEnabled, false, true, false, true, false, kTick},
        {Platform::LoginItem::kRequiresApproval, false, true, true, true, false, kCross},
        {Platform::LoginItem::kNotFound, true, false, false, false, false, kCross},
        {4, true, false, false, false, false, kCross},
        {0, true, true, false, true, true, kCross}, // unreadable: the preference shows, untouched
    };
    TestSupport::ProjectResources resources;
    resources.Copy(QStringLiteral("picValidYes.png"));
    resources.Copy(QStringLiteral("picValidNo.png"));
    PreferencesWindow* window = OpenPreferences();
    for (const Case& each : cases) {
        Login->SetStatus(each.status);
        // One window and one service go through all the rows, so the error has to be cleared as
        // well as set.
        Login->SetStatusReadError(each.readFails ? std::optional<QString>(QStringLiteral("gone")) : std::nullopt);
        CorePreferences::SetPrefsValue(PreferenceKeys::StartOnLogin, each.stored);
        window->UpdateLoginStatus(true);
        EXPECT_EQ(window->chkStartAtLogin()->Value(), each.checked) << each.status;
        EXPECT_EQ(window->panLoginApproval()->currentIndex(), each.approval ? 1 : 0) << each.status;
        EXPECT_EQ(CorePreferences::GetPrefsBoolValue(PreferenceKeys::StartOnLogin), each.storedAfter) << each.status;
        EXPECT_FALSE(window->assigningValues);
        // The mark is judged by its pixels: a single colour means nothing was drawn, and a
        // strongly red pixel means the cross. Comparing with == also fails a mark that appears
        // where none is expected.
        const QImage drawn = window->cvsLoginInstalled()->grab().toImage();
        QSet<QRgb> colours;
        bool red = false;
        for (int y = 0; y < drawn.height(); ++y) {
            for (int x = 0; x < drawn.width(); ++x) {
                const QColor colour = drawn.pixelColor(x, y);
                colours.insert(colour.rgb());
                red = red || (colour.red() > 150 && colour.green() < 100 && colour.blue() < 100);
            }
        }
        EXPECT_EQ(colours.size() == 1, each.mark == kNone) << each.status << ": " << colours.size() << " colours";
        EXPECT_EQ(red, each.mark == kCross) << each.status;
    }
}

TEST_F(PreferencesWindowTest, TheApprovalRowPushesTheGeneralPaneDown)
{
    PreferencesWindow* window = OpenPreferences();
    EXPECT_EQ(window->chkShowRunningApps()->y(), 104);
    EXPECT_EQ(window->GeneralHeight(), 144);
    EXPECT_EQ(window->ContentAreaHeight(), 144);

    // The approval row is 60 high and moves what lies below it by 70: the running apps box goes
    // from 104 to 174, and the window's content from 144 to 214.
    Login->SetStatus(Platform::LoginItem::kRequiresApproval);
    window->UpdateLoginStatus(true);
    EXPECT_EQ(window->panLoginApproval()->height(), 60);
    EXPECT_EQ(window->chkShowWelcomeAtLaunch()->y(), 122);
    EXPECT_EQ(window->chkShowRunningApps()->y(), 174);
    EXPECT_EQ(window->ContentAreaHeight(), 214) << "the General pane's window follows at once";
}

TEST_F(PreferencesWindowTest, TheApprovalRowButtonOpensTheStartupApplicationsSettingsAndAFailureIsShown)
{
    PreferencesWindow* window = OpenPreferences();
    Login->SetStatus(Platform::LoginItem::kRequiresApproval);
    window->UpdateLoginStatus(true);
    SegmentedButton* approval = window->segLoginApproval();
    ASSERT_EQ(approval->SegmentCount(), 1);
    Segment* button = approval->SegmentAt(0);
    // Deferred calls are run first, since the button's visibility is only checked once the row's
    // pending work is done.
    RunPendingCalls();
    ASSERT_TRUE(button->isVisible()) << "the row shows its button";
    button->click();
    EXPECT_EQ(Login->OpenSettingsCalls(), 1);
    EXPECT_TRUE(mShown.isEmpty());

    Login->SetOpenSettingsError(QStringLiteral("no settings tool"));
    // The answer has to be in place before the click, because the message appears while the click
    // is being handled.
    AnswerWith([](QWidget* message) { PressOk(message); });
    button->click();
    EXPECT_EQ(Login->OpenSettingsCalls(), 2);
    EXPECT_EQ(mShown.size(), 1) << "the failure is said once";

    window->segLoginApproval_OtherPressed(0, nullptr);
    EXPECT_EQ(Login->OpenSettingsCalls(), 2) << "no segment, nothing opened";
}

TEST_F(PreferencesWindowTest, AFillThatThrowsLeavesTheHandlersWorking)
{
    PreferencesWindow* window = OpenPreferences();
    PreferencesServices::LoginItemHandlers unreadable;
    unreadable.ReadStatus = []() -> qint64 { throw std::runtime_error("the login item cannot be read"); };
    PreferencesServices::InstallLoginItem(unreadable);
    EXPECT_THROW(window->ConfigureControls(), std::runtime_error);
    // The controller's own handlers go back in before the checks, so the click below runs against
    // a login item that can be read.
    PreferencesServices::InstallLoginItem({
        .SetEnabled = &LoginItemController::SetEnabled,
        .ReadStatus = &LoginItemController::ReadStatus,
        .StatusText = &LoginItemController::StatusText,
        .OpenSystemSettings = &LoginItemController::OpenSystemSettings,
    });
    // The flag has to be lowered even when the fill ends in an exception. Left raised, it would
    // make the window ignore each later click as if it were still filling its controls.
    EXPECT_FALSE(window->assigningValues);
    window->chkShowWelcomeAtLaunch()->click();
    EXPECT_EQ(CorePreferences::GetPrefsBoolValue(PreferenceKeys::ShowWelcomeAtLaunch),
              window->chkShowWelcomeAtLaunch()->Value())
        << "a change after the failed fill is stored";
}

TEST_F(PreferencesWindowTest, SwitchingOpenAtLoginTellsTheServiceAndAFailureIsShownAndUndone)
{
    PreferencesWindow* window = OpenPreferences();
    window->chkStartAtLogin()->click();
    EXPECT_EQ(Login->RegisterCalls(), 1);
    EXPECT_TRUE(CorePreferences::GetPrefsBoolValue(PreferenceKeys::StartOnLogin));
    EXPECT_TRUE(window->chkStartAtLogin()->Value());

    window->chkStartAtLogin()->click();
    EXPECT_FALSE(CorePreferences::GetPrefsBoolValue(PreferenceKeys::StartOnLogin));

    // Set only for the third click, when the box is off and both earlier switches have succeeded,
    // so the refusal must leave box and preference off.
    Login->SetRegisterOutcome({false, QStringLiteral("refused"), std::nullopt, std::nullopt});
    AnswerWith([](QWidget* message) { PressOk(message); });
    window->chkStartAtLogin()->click();
    EXPECT_EQ(mShown.size(), 1) << "one message";
    EXPECT_FALSE(window->chkStartAtLogin()->Value()) << "back to what the service holds";
    EXPECT_FALSE(CorePreferences::GetPrefsBoolValue(PreferenceKeys::StartOnLogin));
}

TEST_F(PreferencesWindowTest, ControlsFilledByTheWindowStoreNothing)
{
    CorePreferences::SetPrefsValue(PreferenceKeys::ShowRunningApps, false);
    PreferencesWindow* window = OpenPreferences();
    EXPECT_FALSE(window->chkShowRunningApps()->Value());
    EXPECT_FALSE(window->assigningValues);

    // A reload shows what another part of the program stored, writing nothing.
    CorePreferences::SetPrefsValue(PreferenceKeys::ShowRunningApps, true);
    // The whole stored domain is compared before and after the reload, so a write to any other key
    // would be noticed too.
    const auto before = mPrefs->Domain().Contents(Domain());
    window->ConfigureControls();
    EXPECT_TRUE(window->chkShowRunningApps()->Value());
    EXPECT_TRUE(mPrefs->Domain().Contents(Domain()) == before);

    // The flag is raised by hand to imitate a fill: the click changes the box but not the
    // preference, which leaves the two apart. That is why two more clicks are needed before false
    // is stored.
    window->assigningValues = true;
    window->chkShowWelcomeAtLaunch()->click();
    window->assigningValues = false;
    EXPECT_TRUE(CorePreferences::GetPrefsBoolValue(PreferenceKeys::ShowWelcomeAtLaunch)) << "ignored while filling";
    // The box now reads off: on, then off again.
    window->chkShowWelcomeAtLaunch()->click();
    EXPECT_TRUE(CorePreferences::GetPrefsBoolValue(PreferenceKeys::ShowWelcomeAtLaunch));
    window->chkShowWelcomeAtLaunch()->click();
    EXPECT_FALSE(CorePreferences::GetPrefsBoolValue(PreferenceKeys::ShowWelcomeAtLaunch));
}

TEST_F(PreferencesWindowTest, TheNotificationsPaneEnablesTheBackgroundBoxOnlyWithAnAlertOn)
{
    PreferencesWindow* window = OpenPreferences();
    window->ChangeTitle(kNotifications, false);
    EXPECT_FALSE(window->chkNotifyBackground()->isEnabled());
    window->chkNotifyHighMemory()->click();
    EXPECT_TRUE(CorePreferences::GetPrefsBoolValue(PreferenceKeys::ResourceNotificationsMemory));
    EXPECT_TRUE(window->chkNotifyBackground()->isEnabled());
    // Switching the only alert off again must disable the background box, so its state has to be
    // worked out on each change and not just when the window is filled.
    window->chkNotifyHighMemory()->click();
    EXPECT_FALSE(window->chkNotifyBackground()->isEnabled());
    EXPECT_EQ(window->ContentAreaHeight(), window->ContentHeightForPanel(kNotifications));
}

TEST_F(PreferencesWindowTest, ClosingStopsThePollAndNoLateCallTouchesTheWindow)
{
    PreferencesWindow* window = OpenPreferences();
    ASSERT_NE(window->LoginStatusTimer(), nullptr);
    EXPECT_EQ(window->LoginStatusTimer()->interval(), 2500);
    // The guarded pointer turns null when the window is deleted, so the test can ask about the
    // window after closing without touching freed memory.
    const QPointer<PreferencesWindow> guarded(window);
    window->close();
    EXPECT_FALSE(DeferredCalls::IsPending(
        guarded ? DeferredCalls::OwnKey(guarded, QStringLiteral("FinishInitialLayout")) : QString()));
    FlushDeletes();
    // Run after the deletion on purpose: a call still queued for the window would now meet a
    // destroyed object.
    RunPendingCalls();
    EXPECT_TRUE(guarded.isNull());
}

} // namespace
