/*
 * Checks ToolbarController, the facade that builds a window's toolbar from item descriptions,
 * together with its two back ends, Toolbar and EmbeddedToolbar. Descriptions go in through
 * CreateToolbar, and the facade keeps them in xItems while the toolbar makes its own native items
 * from them. Later changes are made through the facade by identifier, ignoring letter case, and
 * clicks come back through it as Action or MenuItemSelected. Most tests use a fixture with a main
 * window and a facade on it and call Build to put up a toolbar; the last ones drive
 * EmbeddedToolbar and the image choice directly.
 */
#include "controls/toolbar/Toolbar.h"
#include "controls/MenuPopup.h"
#include "controls/MenuPopupTesting.h"
#include "controls/toolbar/EmbeddedToolbar.h"
#include "controls/toolbar/ToolbarAppearance.h"
#include "controls/toolbar/ToolbarController.h"
#include "controls/toolbar/ToolbarItem.h"
#include "controls/toolbar/ToolbarItemSpec.h"
#include "foundation/DualPicture.h"
#include "foundation/NilObjectException.h"
#include "foundation/PictureDrawing.h"

#include "support/EventLoop.h"

#include <QApplication>
#include <QCoreApplication>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenu>
#include <QTest>
#include <QToolBar>
#include <QToolButton>

#include <gtest/gtest.h>

#include <memory>

namespace {

using Item = std::shared_ptr<ToolbarItemSpec>;

// A square of one colour, so that a test can tell which picture an item took from its width or
// from a single pixel.
QImage Filled(int side, Qt::GlobalColor colour)
{
    QImage image(side, side, QImage::Format_ARGB32);
    image.fill(colour);
    return image;
}

// The toolbars attached to the window now.
QList<QToolBar*> Bars(QMainWindow* window)
{
    QList<QToolBar*> bars;
    // A toolbar taken out of the window can still be its child, for instance while its deletion is
    // pending, so being found here is not enough. isHidden is asked and not isVisible, which would
    // be false for every toolbar until the window itself is shown.
    for (QToolBar* bar : window->findChildren<QToolBar*>()) {
        if (window->toolBarArea(bar) != Qt::NoToolBarArea && !bar->isHidden()) {
            bars << bar;
        }
    }
    return bars;
}

// Red is the normal picture and blue the double one. The tests make selected pairs green and
// yellow, so each of the four can be recognised.
std::shared_ptr<DualPicture> Pair(int side1x = 16, int side2x = 32)
{
    return std::make_shared<DualPicture>(Filled(side1x, Qt::red), Filled(side2x, Qt::blue));
}

// The identifier serves as caption too. The item has no selected icon, is enabled and is not
// pressed.
Item Button(const QString& identifier, qint64 style = ToolbarItemSpec::kPushButton,
            std::shared_ptr<DualPicture> icon = nullptr)
{
    return std::make_shared<ToolbarItemSpec>(identifier, identifier, QVariant(), icon, nullptr, style, true, false);
}

// Spaces and separators carry no identifier; the toolbar lists them under its standard ones.
Item Spacer(qint64 style)
{
    return std::make_shared<ToolbarItemSpec>(QString(), QString(), QVariant(), nullptr, nullptr, style, true, false);
}

// A facade that records the clicks its toolbar reports.
struct Pressed : ToolbarOwnerInterface {
    QStringList Names;
    void ButtonPressed(const QString& name) override { Names << name; }
    // Part of the interface, but choices from menus are of no interest to the clicks recorded
    // here.
    void MenuItemSelected(QAction*, QAction*) override {}
};

// Gives each test a new main window with a facade on it but no toolbar yet, so a test can also
// look at the state before Build.
class ToolbarTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        window = std::make_unique<QMainWindow>();
        facade = new ToolbarController(window.get());
    }
    // The chooser is set outside the fixture and would outlive the test. Those set here may refer
    // to local variables of the test, so it has to be removed at the end.
    void TearDown() override { MenuPopupTesting::SetChooser({}); }

    void Build(const ToolbarController::Items& items)
    {
        // The null first argument means that no laid-out toolbar is handed in, so the facade makes
        // the window's own, reached as WindowToolbar.
        facade->CreateToolbar(nullptr, QStringLiteral("Test.Toolbar"), false, false, 1, 1, true, items);
    }

    std::unique_ptr<QMainWindow> window;
    ToolbarController* facade = nullptr;
};

} // namespace

TEST(ToolbarItemTest, LargeDoublePicturesMeasureThirtyTwoPointsOnlyWithTheEightArgumentForm)
{
    struct Case {
        int Height2x;
        int Resolution;
    };
    // The resolution is set so that the double picture measures 32 points in height: height times
    // 72 divided by 32. A height of 64 gives 144, 100 gives 225, and 32 stays at 72.
    for (const Case c : {Case{64, 144}, Case{100, 225}, Case{128, 288}, Case{32, 72}}) {
        auto icon = Pair(16, c.Height2x);
        const ToolbarItemSpec item(QStringLiteral("a"), QStringLiteral("A"), QVariant(), icon, nullptr, 0, true, false);
        EXPECT_EQ(PictureDrawing::Resolution(icon->Pic2x), c.Resolution) << c.Height2x;
        // The normal picture keeps its 72 whatever the size of the double one.
        EXPECT_EQ(PictureDrawing::Resolution(icon->Pic), 72);
        EXPECT_TRUE(item.IconIsTemplate);
        EXPECT_FALSE(item.Highlighted);
    }
    // The form with seven arguments takes no selected icon and leaves the picture alone: a height
    // of 128 would have become 288 above but stays at 72 here.
    auto untouched = Pair(16, 128);
    const ToolbarItemSpec seven(QStringLiteral("a"), QStringLiteral("A"), QVariant(), untouched, 0, true, false);
    EXPECT_EQ(PictureDrawing::Resolution(untouched->Pic2x), 72);
    EXPECT_TRUE(seven.IconIsTemplate);
    EXPECT_EQ(seven.SelectedIcon, nullptr);
    // No icon, an unknown style: made without complaint.
    const ToolbarItemSpec odd(QString(), QString(), QVariant(), nullptr, nullptr, 42, true, false);
    EXPECT_EQ(odd.Style, 42);
}

TEST_F(ToolbarTest, NativeToolbarListsItsItemsAndOnlyTogglesAreSelectable)
{
    // Nothing but the six toggles may turn up as selectable, so every other kind of item in the
    // list is there to be left out.
    ToolbarController::Items items{Spacer(ToolbarItemSpec::kFlexibleSpace)};
    QStringList toggles;
    for (int i = 0; i < 6; ++i) {
        toggles << QStringLiteral("pane%1").arg(i);
        items << Button(toggles.last(), ToolbarItemSpec::kToggleButton);
    }
    items << Spacer(ToolbarItemSpec::kFlexibleSpace) << Spacer(ToolbarItemSpec::kSeparator)
          << Spacer(ToolbarItemSpec::kSpace) << Button(QStringLiteral("menu"), ToolbarItemSpec::kDropDownMenu);
    Build(items);

    const QString flex = ToolbarItem::kFlexibleSpaceIdentifier;
    const QString space = ToolbarItem::kSpaceIdentifier;
    // A separator is listed as a plain space, which is why two spaces follow the second flexible
    // one.
    const QStringList expected = QStringList{flex} + toggles + QStringList{flex, space, space, QStringLiteral("menu")};
    EXPECT_EQ(facade->WindowToolbar->AllowedItemIdentifiers(), expected);
    EXPECT_EQ(facade->WindowToolbar->DefaultItemIdentifiers(), expected);
    EXPECT_EQ(facade->WindowToolbar->SelectableItemIdentifiers(), toggles);
    EXPECT_EQ(facade->xItems.size(), items.size());
    // The lookup ignores case, but the item found keeps the spelling it was built with.
    EXPECT_EQ(facade->WindowToolbar->ItemForItemIdentifier(QStringLiteral("PANE2"), true)->Identifier(),
              QStringLiteral("pane2"));
    // An identifier that names no item gives null, not a newly made item.
    EXPECT_EQ(facade->WindowToolbar->ItemForItemIdentifier(QStringLiteral("nothing"), true), nullptr);
    EXPECT_EQ(Bars(window.get()).size(), 1);
}

TEST_F(ToolbarTest, ItemsTakeThePictureOfTheFacadesScaleAndHighlightedPairsTheirSelectedIcon)
{
    auto icon = Pair();
    auto selected = std::make_shared<DualPicture>(Filled(16, Qt::green), Filled(32, Qt::yellow));
    Item item = Button(QStringLiteral("a"), 0, icon);
    Toolbar toolbar(QStringLiteral("t"));
    // The scale is read when an item is added. One description therefore gives a 16 wide picture
    // at scale 1 and a 32 wide one at scale 2, side by side in the same toolbar.
    facade->Scaling = 1;
    toolbar.AddItem(facade, item);
    facade->Scaling = 2;
    toolbar.AddItem(facade, item);
    EXPECT_EQ(toolbar.xItems.at(0)->Image().width(), 16);
    EXPECT_EQ(toolbar.xItems.at(1)->Image().width(), 32);
    EXPECT_TRUE(toolbar.xItems.at(1)->IconIsTemplate);

    // CreateImage: 1.5 counts as above 1; a missing selected icon falls back.
    item->Highlighted = true;
    // The description is highlighted but has no selected icon yet, so the double picture of its
    // normal icon is used.
    EXPECT_EQ(Toolbar::CreateImage(1.5, *item).width(), 32);
    item->SelectedIcon = selected;
    // At exactly 1.0 the normal picture is taken, now from the selected pair, hence green.
    EXPECT_EQ(Toolbar::CreateImage(1.0, *item).pixelColor(0, 0), QColor(Qt::green));
    // A selected icon without an icon: no image when built, the selected one later.
    Item bare = std::make_shared<ToolbarItemSpec>(QStringLiteral("b"), QString(), QVariant(), nullptr, selected, 0,
                                                  true, false);
    bare->Highlighted = true;
    toolbar.AddItem(facade, bare);
    EXPECT_TRUE(toolbar.xItems.at(2)->Image().isNull());
    EXPECT_FALSE(Toolbar::CreateImage(2.0, *bare).isNull());
}

TEST_F(ToolbarTest, TabReachesEveryButtonAndPassesTheSpaces)
{
    // Gives the Tab chain a member outside the toolbar, where the focus starts and where it should
    // come back to.
    auto* field = new QLineEdit;
    window->setCentralWidget(field);
    Build({Button(QStringLiteral("one")), Spacer(ToolbarItemSpec::kFlexibleSpace), Button(QStringLiteral("two"))});
    window->show();
    window->activateWindow();
    // QApplication::focusWidget gives nothing useful until the window is active, and activation
    // comes some time after the request.
    ASSERT_TRUE(TestSupport::WaitUntil([this] { return window->isActiveWindow(); }));
    field->setFocus();
    QStringList reached;
    // Three steps go once round the chain: both buttons in order, nothing for the flexible space
    // between them, then the field again.
    for (int step = 0; step < 3; ++step) {
        QTest::keyClick(window->windowHandle(), Qt::Key_Tab);
        const QWidget* focus = QApplication::focusWidget();
        reached << (focus == field ? QStringLiteral("field") : qobject_cast<const QToolButton*>(focus)->text());
    }
    EXPECT_EQ(reached, (QStringList{"one", "two", "field"}));
}

TEST_F(ToolbarTest, ClicksReachTheFacadeAsActionsByIdentifierWhateverTheCase)
{
    // These two differ only in letter case, so one name matches both, and the checks can tell
    // which of them is chosen.
    Item first = Button(QStringLiteral("info"));
    Item second = Button(QStringLiteral("INFO"));
    Build({first, second, Button(QStringLiteral("quit"))});
    QList<Item> actions;
    QObject::connect(facade, &ToolbarController::Action, [&](const Item& item) { actions << item; });

    // A click on the native item and a direct call of ButtonPressed have to end in the same
    // signal.
    facade->WindowToolbar->xItems.at(2)->trigger();
    facade->ButtonPressed(QStringLiteral("Info"));
    // An unknown identifier still raises Action, with a null item, so whoever listens has to be
    // ready for one.
    facade->ButtonPressed(QStringLiteral("unknown"));
    ASSERT_EQ(actions.size(), 3);
    EXPECT_EQ(actions.at(0)->Identifier, QStringLiteral("quit"));
    EXPECT_EQ(actions.at(1), second); // the later of two
    EXPECT_EQ(actions.at(2), nullptr);
    EXPECT_EQ(facade->GetToolbarItemCross(QStringLiteral("info")), first); // lookups take the first
}

TEST_F(ToolbarTest, DropDownItemsAskForAMenuAndReportOnlyAChoice)
{
    Item menuItem = Button(QStringLiteral("more"), ToolbarItemSpec::kDropDownMenu);
    Build({menuItem});
    int actions = 0;
    QList<QAction*> chosen;
    QObject::connect(facade, &ToolbarController::Action, [&] { ++actions; });
    // The listener is handed the address of a menu pointer that already points to a menu, and adds
    // its entries there.
    QObject::connect(facade, &ToolbarController::CreateMenuForItem, [&](const Item& item, QMenu** menu) {
        EXPECT_EQ(item, menuItem);
        (*menu)->addAction(QStringLiteral("One"));
    });
    // MenuItemSelected is both this signal and a method taking two actions, so the overload has to
    // be named.
    QObject::connect(facade, qOverload<const Item&, QAction*>(&ToolbarController::MenuItemSelected),
                     [&](const Item&, QAction* entry) { chosen << entry; });

    // The chooser plays the user in front of the menu. Null stands for closing it without a
    // choice, which must report nothing.
    MenuPopupTesting::SetChooser([](QMenu*) { return nullptr; });
    facade->ButtonPressed(QStringLiteral("more"));
    EXPECT_TRUE(chosen.isEmpty());
    QString offered;
    MenuPopupTesting::SetChooser([&](QMenu* menu) {
        offered = menu->actions().value(0)->text();
        return menu->actions().value(0);
    });
    facade->ButtonPressed(QStringLiteral("more"));
    EXPECT_EQ(offered, QStringLiteral("One"));
    EXPECT_EQ(chosen.size(), 1);
    // Pressing a drop-down item never raised the plain Action, neither with a choice nor without
    // one.
    EXPECT_EQ(actions, 0);

    // The other route needs an attached laid-out toolbar.
    QAction toolbarItem;
    // On this route the item is found by the action's object name, again ignoring case: "MORE" is
    // the item "more".
    toolbarItem.setObjectName(QStringLiteral("MORE"));
    // No laid-out toolbar is attached yet, so the call is ignored and the count stays at 1; the
    // same call after AttachToolbar brings it to 2.
    facade->MenuItemSelected(&toolbarItem, &toolbarItem);
    EXPECT_EQ(chosen.size(), 1);
    EmbeddedToolbar laidOut(window.get());
    facade->AttachToolbar(&laidOut);
    facade->MenuItemSelected(&toolbarItem, &toolbarItem);
    EXPECT_EQ(chosen.size(), 2);
}

TEST_F(ToolbarTest, WithoutAToolbarEverythingIsNeutralAndLeavesNothingBehind)
{
    // The setters are ignored while there is no toolbar, and their values are not kept for later:
    // the mode 3 given here appears neither in the getter nor in the toolbar built below.
    facade->SetViewMode(3);
    facade->SetViewSize(2);
    facade->SetVisible(false);
    facade->SetButtonEnabled(QStringLiteral("a"), false);
    facade->SetButtonPushed(QStringLiteral("a"), true);
    EXPECT_EQ(facade->ViewMode(), 0);
    EXPECT_EQ(facade->ViewSize(), 0);
    EXPECT_FALSE(facade->Visible());
    EXPECT_FALSE(facade->IsCustomizable());
    EXPECT_FALSE(facade->GetButtonPushed(QStringLiteral("a")));
    EXPECT_TRUE(facade->GetButtonCaption(QStringLiteral("a")).isEmpty());
    EXPECT_EQ(facade->GetToolbarItem(QStringLiteral("a")), nullptr);

    // An empty list of items is enough for a toolbar, and from here on the getters answer from it.
    facade->CreateToolbar(nullptr, QStringLiteral("t"), true, false, 2, 2, true, {});
    EXPECT_EQ(facade->ViewMode(), 2);
    EXPECT_EQ(facade->ViewSize(), 2);
    EXPECT_TRUE(facade->Visible());
    EXPECT_TRUE(facade->IsCustomizable());
    EXPECT_EQ(facade->WindowToolbarStyle(), 2);

    facade->TearDownToolbar();
    // The second call finds nothing to take down and must do no harm.
    facade->TearDownToolbar();
    EXPECT_EQ(facade->WindowToolbar, nullptr);
    EXPECT_TRUE(facade->xItems.isEmpty());
    EXPECT_EQ(facade->ViewMode(), 0);
}

TEST_F(ToolbarTest, BuildingTwiceAppendsTheItemsAndShowsOnlyTheSecondToolbar)
{
    Build({Button(QStringLiteral("a"))});
    // Built while the first toolbar is still up. The facade's xItems goes on growing to three
    // descriptions, but the new toolbar lists only its own two.
    Build({Button(QStringLiteral("b")), Button(QStringLiteral("c"))});
    EXPECT_EQ(facade->xItems.size(), 3);
    // No event loop runs here, so deletions put off until later are carried out by hand before the
    // toolbars are counted.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_EQ(Bars(window.get()).size(), 1);
    EXPECT_EQ(Bars(window.get()).first(), facade->WindowToolbar.data());
    EXPECT_EQ(facade->WindowToolbar->AllowedItemIdentifiers(), (QStringList{"b", "c"}));
}

TEST_F(ToolbarTest, AControlOnNoMainWindowBuildsButCannotAttach)
{
    QWidget plain;
    auto* lone = new ToolbarController(&plain);
    // Declared after plain and so destroyed before it. The other way round, plain would delete its
    // child, an object that lives on the stack.
    EmbeddedToolbar laidOut(&plain);
    laidOut.show();
    // A plain widget has no place for a toolbar, so the call fails at attaching, with part of its
    // work already done.
    EXPECT_THROW(lone->CreateToolbar(&laidOut, QStringLiteral("t"), false, false, 1, 1, true,
                                     {Button(QStringLiteral("a"))}),
                 NilObjectException);
    EXPECT_FALSE(laidOut.isVisible()); // closed first
    // The description was taken in before the exception and stays. TearDownToolbar is still needed
    // after the failure and empties the list.
    EXPECT_EQ(lone->xItems.size(), 1);
    lone->TearDownToolbar();
    EXPECT_TRUE(lone->xItems.isEmpty());
}

TEST_F(ToolbarTest, ButtonsChangeByNameOnEveryMatchingItem)
{
    auto icon = Pair();
    // Two items whose identifiers differ only in case: a change by name has to reach both,
    // whichever spelling is used.
    Build({Button(QStringLiteral("dup"), 0, icon), Button(QStringLiteral("DUP"), 0, icon),
           Button(QStringLiteral("pane"), ToolbarItemSpec::kToggleButton)});
    // A reference to the toolbar's live list. The items are held by QPointer, which turns null if
    // one is deleted.
    const QList<QPointer<ToolbarItem>>& natives = facade->WindowToolbar->xItems;

    facade->SetButtonEnabled(QStringLiteral("Dup"), false);
    EXPECT_FALSE(natives.at(0)->isEnabled());
    EXPECT_FALSE(natives.at(1)->isEnabled());
    EXPECT_TRUE(facade->xItems.at(0)->Enabled); // descriptions stay as built

    facade->SetButtonCaption(QStringLiteral("dup"), QStringLiteral("Sample & Stop"));
    EXPECT_EQ(natives.at(1)->text(), QStringLiteral("Sample & Stop"));
    EXPECT_EQ(natives.at(1)->PaletteLabel, QStringLiteral("Sample & Stop"));
    // A caption that differs from the present one in letter case alone counts as no change, so the
    // earlier spelling stays.
    facade->SetButtonCaption(QStringLiteral("dup"), QStringLiteral("SAMPLE & STOP"));
    EXPECT_EQ(facade->GetButtonCaption(QStringLiteral("dup")), QStringLiteral("Sample & Stop"));

    // A null icon removes the picture from each matching item.
    facade->SetButtonIcon(QStringLiteral("dup"), nullptr);
    EXPECT_TRUE(natives.at(1)->Image().isNull());
    facade->Scaling = 3; // anything but 2 takes the normal picture
    // This differs from CreateImage, where any scale above 1 chooses the double picture: at 3 that
    // would give 32, here it gives 16.
    facade->SetButtonIcon(QStringLiteral("dup"), icon);
    EXPECT_EQ(natives.at(0)->Image().width(), 16);
    EXPECT_TRUE(natives.at(0)->ImageIsTemplate());

    facade->SetButtonBordred(QStringLiteral("dup"), true);
    EXPECT_TRUE(natives.at(1)->Bordered());

    // The pressed state is the toolbar's selection, which may name no item.
    facade->SetButtonPushed(QStringLiteral("pane"), true);
    EXPECT_TRUE(natives.at(2)->isChecked());
    // Releasing a name that is not the selected one leaves the selection alone, so "pane" remains
    // pushed.
    facade->SetButtonPushed(QStringLiteral("other"), false);
    EXPECT_TRUE(facade->GetButtonPushed(QStringLiteral("PANE")));
    // There is one selection for the whole toolbar, so naming "ghost" releases "pane" although no
    // item is called that.
    facade->SetButtonPushed(QStringLiteral("ghost"), true);
    EXPECT_TRUE(facade->GetButtonPushed(QStringLiteral("ghost")));
    EXPECT_FALSE(natives.at(2)->isChecked());
    // Releasing the selected name clears the selection and does not go back to "pane".
    facade->SetButtonPushed(QStringLiteral("ghost"), false);
    EXPECT_TRUE(facade->WindowToolbar->SelectedItemIdentifier().isEmpty());

    // A click on a toggle selects it before the action is reported.
    bool pushedAtAction = false;
    // The state is read inside the listener, because a check after trigger() could not tell
    // whether the selection came before or after the signal.
    QObject::connect(facade, &ToolbarController::Action,
                     [&] { pushedAtAction = facade->GetButtonPushed(QStringLiteral("pane")); });
    natives.at(2)->trigger();
    EXPECT_TRUE(pushedAtAction);
}

TEST_F(ToolbarTest, TheWindowsLookTakesTheBorderOffEveryItemOfABuiltToolbarOnly)
{
    // No toolbar control, and a control whose toolbar is not built yet.
    ToolbarAppearance::Configure(nullptr);
    // Nothing has been built, and the call must not build a toolbar or add descriptions to make up
    // for it.
    ToolbarAppearance::Configure(facade);
    EXPECT_EQ(facade->WindowToolbar, nullptr);
    EXPECT_TRUE(facade->xItems.isEmpty());

    Build({Button(QStringLiteral("a")), Spacer(ToolbarItemSpec::kFlexibleSpace),
           Button(QStringLiteral("b"), ToolbarItemSpec::kToggleButton), Button(QStringLiteral("c"))});
    window->show();
    const QList<QPointer<ToolbarItem>>& natives = facade->WindowToolbar->xItems;
    ASSERT_EQ(natives.size(), 4);
    // Borders are switched on first, so that the later checks can pass only if Configure took them
    // off.
    for (const QPointer<ToolbarItem>& item : natives) {
        item->SetBordered(true);
    }
    ToolbarAppearance::Configure(facade);
    int buttons = 0;
    for (const QPointer<ToolbarItem>& item : natives) {
        EXPECT_FALSE(item->Bordered()) << item->Identifier().toStdString();
        // An action knows the widgets that show it. Those that are tool buttons must have followed
        // the item, and auto-raise is how a QToolButton goes without its frame.
        for (QObject* widget : item->associatedObjects()) {
            if (auto* button = qobject_cast<QToolButton*>(widget)) {
                EXPECT_TRUE(button->autoRaise()) << item->Identifier().toStdString();
                ++buttons;
            }
        }
    }
    // There is one button each for "a", "b" and "c". The count keeps the inner check from passing
    // simply because no button was found.
    EXPECT_GE(buttons, 3);
}

TEST_F(ToolbarTest, HighlightingMarksOneDescriptionAndReimagesEveryItem)
{
    auto icon = Pair();
    auto selected = std::make_shared<DualPicture>(Filled(16, Qt::green), Filled(32, Qt::yellow));
    Item general = std::make_shared<ToolbarItemSpec>(QStringLiteral("general"), QString(), QVariant(), icon, selected,
                                                     2, true, false);
    Item debug = std::make_shared<ToolbarItemSpec>(QStringLiteral("debug"), QString(), QVariant(), icon, selected, 2,
                                                   true, false);
    // The flexible space has no pictures, so the new images have to be made past an item without
    // any.
    Build({general, debug, Spacer(ToolbarItemSpec::kFlexibleSpace)});
    // Set after the build, so it takes effect when the highlight makes the images anew. At scale 1
    // green means the selected pair and red the normal icon.
    facade->Scaling = 1;

    facade->SetButtonHighlighted(QStringLiteral("GENERAL"), true);
    EXPECT_TRUE(general->Highlighted);
    EXPECT_FALSE(debug->Highlighted);
    EXPECT_EQ(facade->GetToolbarItem(QStringLiteral("general"))->Image().pixelColor(0, 0), QColor(Qt::green));
    // "debug" was not named, so it keeps its normal icon even though its image was made again.
    EXPECT_EQ(facade->GetToolbarItem(QStringLiteral("debug"))->Image().pixelColor(0, 0), QColor(Qt::red));
    EXPECT_FALSE(facade->GetToolbarItem(QStringLiteral("debug"))->ImageIsTemplate());
    facade->SetButtonHighlighted(QStringLiteral("general"), false);
    EXPECT_FALSE(general->Highlighted);
}

TEST_F(ToolbarTest, ClosingTheWindowRaisesClosingAndTakesTheToolbarDown)
{
    Build({Button(QStringLiteral("a"))});
    QStringList events;
    // The check sits in the listener to show the order: the signal comes first and the toolbar is
    // taken down after it.
    QObject::connect(facade, &ToolbarController::Closing, [&] {
        events << QStringLiteral("Closing");
        EXPECT_NE(facade->WindowToolbar, nullptr); // still there for the owner
    });
    facade->Event_Closing();
    EXPECT_EQ(events, QStringList{QStringLiteral("Closing")});
    EXPECT_EQ(facade->WindowToolbar, nullptr);
    EXPECT_TRUE(Bars(window.get()).isEmpty());
}

TEST_F(ToolbarTest, OpeningAsksForTheToolbarOnce)
{
    QStringList events;
    QObject::connect(facade, &ToolbarController::Opening, [&] { events << QStringLiteral("Opening"); });
    // The owner builds its toolbar in answer to this signal, which follows Opening during the
    // first show.
    QObject::connect(facade, &ToolbarController::RequestToolbarDetails, [&] {
        events << QStringLiteral("RequestToolbarDetails");
        Build({Button(QStringLiteral("a"))});
    });
    window->show();
    window->hide();
    // The second show must add no event; another request would run Build again and append the item
    // once more.
    window->show();
    EXPECT_EQ(events, (QStringList{"Opening", "RequestToolbarDetails"}));
    EXPECT_TRUE(facade->Visible());
}

TEST(FwToolbarTest, ButtonsFollowTheirDescriptions)
{
    EmbeddedToolbar toolbar;
    Pressed owner;
    // Without a facade, clicks are reported straight to this interface, by the item's identifier.
    toolbar.ButtonInterface = &owner;
    struct Case {
        qint64 Style;
        qint64 Made;
    };
    // Each pair is the style asked for and the style the button gets. Style 1 becomes 5; the
    // others stay as they are.
    for (const Case c : {Case{0, 0}, Case{1, 5}, Case{2, 2}, Case{3, 3}, Case{4, 4}, Case{5, 5}, Case{6, 6}}) {
        toolbar.AddItem(nullptr,
                        std::make_shared<ToolbarItemSpec>(QStringLiteral("s%1").arg(c.Style), QStringLiteral("A & B"),
                                                          QVariant(7), nullptr, nullptr, c.Style, true, true));
        EXPECT_EQ(EmbeddedToolbar::ButtonStyleOf(toolbar.actions().last()), c.Made) << c.Style;
    }
    const QList<QAction*> buttons = toolbar.actions();
    // A single "&" in an action's text marks a shortcut letter and would not be seen, so it is
    // doubled.
    EXPECT_EQ(buttons.at(0)->text(), QStringLiteral("A && B"));
    EXPECT_EQ(buttons.at(0)->data(), QVariant(7));
    // Every description in the loop says pressed, but a push button does not hold that state; the
    // toggle at index 2 does.
    EXPECT_FALSE(buttons.at(0)->isChecked());
    EXPECT_TRUE(buttons.at(2)->isChecked()); // a pressed toggle

    toolbar.AddItem(nullptr, Button(QStringLiteral("btnExport")));
    toolbar.actions().last()->trigger();
    EXPECT_EQ(owner.Names, QStringList{QStringLiteral("btnExport")});
}

// Both back ends take the picture the description calls for now: the
// selected pair while highlighted, else the icon pair; the double one above
// scale 1. The pair's own pictures come back, not copies.
TEST(FwToolbarTest, ImagesFollowTheScaleAndTheHighlight)
{
    auto icon = Pair();
    auto selected = std::make_shared<DualPicture>(Filled(16, Qt::green), Filled(32, Qt::yellow));
    // Icon and Selected say which pairs the description gets. Expected is the very picture that
    // should come back, or a null image where there is none to show.
    struct Case {
        const char* What;
        bool Icon, Selected, Highlighted;
        double Scale;
        QImage Expected;
    };
    // clang-format off
    const Case cases[] = {
        {"icon at 1", true, false, false, 1.0, icon->Pic},
        {"icon at 1.5", true, false, false, 1.5, icon->Pic2x},
        {"icon at 2", true, false, false, 2.0, icon->Pic2x},
        {"icon at 3", true, false, false, 3.0, icon->Pic2x},
        {"selected pair not highlighted", true, true, false, 2.0, icon->Pic2x},
        {"highlighted at 1", true, true, true, 1.0, selected->Pic},
        {"highlighted at 2", true, true, true, 2.0, selected->Pic2x},
        {"highlighted without a selected pair", true, false, true, 2.0, icon->Pic2x},
        {"highlighted, selected pair only", false, true, true, 1.0, selected->Pic},
        {"no pictures", false, false, true, 2.0, QImage()},
        {"selected pair only, not highlighted", false, true, false, 1.0, QImage()},
    };
    // clang-format on
    for (const Case& c : cases) {
        ToolbarItemSpec item(QStringLiteral("a"), QStringLiteral("A"), QVariant(), c.Icon ? icon : nullptr,
                             c.Selected ? selected : nullptr, ToolbarItemSpec::kPushButton, true, false);
        // Highlighted is no constructor argument and starts as false, so it is set afterwards.
        item.Highlighted = c.Highlighted;
        // The same description goes through both back ends, so their choices cannot drift apart
        // unnoticed.
        for (const QImage& made : {EmbeddedToolbar::CreateImage(c.Scale, item), Toolbar::CreateImage(c.Scale, item)}) {
            EXPECT_EQ(made.isNull(), c.Expected.isNull()) << c.What;
            // Copies of a QImage that share their pixels have the same cache key, while an image
            // redrawn or converted gets a new one. Equal colours or sizes would not show that the
            // pair's own picture came back.
            EXPECT_EQ(made.cacheKey(), c.Expected.cacheKey()) << c.What;
        }
    }
}
