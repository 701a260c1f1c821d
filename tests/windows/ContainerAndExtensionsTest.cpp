/*
 * Checks a pane that lives inside a window, and the small helpers that windows use for enabled
 * state, screen lookup, menu items and file icons. The pane tests host a TestPane in a
 * RecordingWindow and read its event list to see which hooks ran and in what order. The helper
 * tests work on plain Qt widgets without the window fixture. The icon test first swaps in a
 * simulated icon service through SimIcons, which has to outlive the lookups and puts the earlier
 * service back when the test ends.
 */
#include "support/WindowFixture.h"

#include "controls/ControlState.h"
#include "controls/text/ComboBoxUndo.h"
#include "controls/text/TextFieldUndo.h"
#include "core/DebugLog.h"
#include "foundation/DualPicture.h"
#include "platform/sim/SimFileIcons.h"
#include "windows/FileIconPictures.h"
#include "windows/PaneBase.h"
#include "windows/WindowHelpers.h"

#include <QGroupBox>
#include <QMenu>
#include <QPushButton>
#include <QScreen>
#include <QTemporaryFile>
#include <QTimer>

using TestSupport::RecordingWindow;
using TestSupport::WindowFixture;

namespace {

// Records its hooks by name, so a test can check both their count and their order. Its two text
// controls are children of the pane, which makes them part of the pane's control walk and not of
// the window's.
class TestPane : public PaneBase {
public:
    explicit TestPane(QWidget* parent)
        : PaneBase(parent)
    {
        field = new TextFieldUndo(this);
        combo = new ComboBoxUndo(this);
        new QTimer(this); // not a control: passed over
    }
    QStringList Events;
    TextFieldUndo* field;
    ComboBoxUndo* combo;

protected:
    void Opening() override { Events << QStringLiteral("Opening"); }
    void Resizing() override { Events << QStringLiteral("Resizing"); }
    void Resized() override { Events << QStringLiteral("Resized"); }
};

class ContainerTest : public WindowFixture {};

TEST_F(ContainerTest, OpensOnceAndPassesOnResizes)
{
    auto* window = new RecordingWindow(QStringLiteral("Pane host"));
    auto* pane = new TestPane(window);
    window->setCentralWidget(pane);
    window->Show(QString(), false);
    // A second Show of a window already on screen must not open the pane again, so the count below
    // stays at 1.
    window->Show(QString(), false);
    EXPECT_EQ(pane->Events.count(QStringLiteral("Opening")), 1);

    pane->Events.clear();
    // The list was cleared just before, so this one change of width must account for exactly one
    // Resizing followed by one Resized.
    window->resize(window->width() + 40, window->height());
    EXPECT_EQ(pane->Events, (QStringList{QStringLiteral("Resizing"), QStringLiteral("Resized")}));

    // The window's control walk stops at the pane, whose controls are its own.
    const QList<QWidget*> windowControls = WindowBase::ControlsOf(window);
    EXPECT_TRUE(windowControls.contains(pane));
    EXPECT_FALSE(windowControls.contains(pane->field));
    EXPECT_TRUE(WindowBase::ControlsOf(pane).contains(pane->field));
}

TEST_F(ContainerTest, ResetUndoRestartsTheTextControlsAndReportsAQuietChange)
{
    auto* window = new RecordingWindow();
    auto* pane = new TestPane(window);
    pane->field->insert(QStringLiteral("abc"));
    int changes = 0;
    QObject::connect(pane->combo, &ComboBoxUndo::TextChanged, [&] { ++changes; });
    {
        const QSignalBlocker quiet(pane->combo); // a change that announced nothing
        pane->combo->setEditText(QStringLiteral("typed"));
    }
    // The combo box still owes a report for the text set while its signals were blocked. The reset
    // delivers it, taking the count from 0 to 1; the second reset finds nothing new and the count
    // stays at 1.
    pane->ResetUndo();
    EXPECT_FALSE(pane->field->CanUndo());
    EXPECT_EQ(changes, 1);
    pane->ResetUndo();
    EXPECT_EQ(changes, 1);
}

TEST(WindowHelpers, ParentsEnabledLooksUpTheControlsOnly)
{
    QWidget window;
    auto* group = new QGroupBox(&window);
    auto* button = new QPushButton(group);
    auto* direct = new QPushButton(&window);
    EXPECT_TRUE(ControlState::ParentsEnabled(button));

    group->setEnabled(false);
    EXPECT_FALSE(ControlState::ParentsEnabled(button));
    // Enabled again before the window is disabled, so that the next result depends on the window's
    // state alone.
    group->setEnabled(true);

    window.setEnabled(false); // the window's own state is not looked at
    EXPECT_TRUE(ControlState::ParentsEnabled(button));
    EXPECT_TRUE(ControlState::ParentsEnabled(direct));
    window.setEnabled(true);
    direct->setEnabled(false);
    EXPECT_FALSE(ControlState::ParentsEnabled(direct));
}

TEST(WindowHelpers, ScreenIsFoundByTheTopLeftCorner)
{
    QScreen* primary = QGuiApplication::primaryScreen();
    ASSERT_NE(primary, nullptr);
    const QRect bounds = primary->geometry();
    QWidget window;
    window.setGeometry(bounds.x() + 10, bounds.y() + 10, 200, 100);
    EXPECT_EQ(WindowHelpers::Screen(&window), primary);

    // The right edge belongs to whatever lies to the right: here, nothing.
    window.setGeometry(bounds.x() + bounds.width(), bounds.y() + 10, 200, 100);
    EXPECT_EQ(WindowHelpers::Screen(&window), nullptr);
    window.setGeometry(bounds.x() - 100, bounds.y() + 10, 200, 100); // mostly on screen, corner off
    EXPECT_EQ(WindowHelpers::Screen(&window), nullptr);
}

TEST(WindowHelpers, RemoveMenuItemRemovesThatObjectOnly)
{
    QMenu menu;
    QAction* keep = menu.addAction(QStringLiteral("Same caption"));
    // Both items share a caption, so a removal that went by text could take the wrong one.
    QAction* drop = menu.addAction(QStringLiteral("Same caption"));
    QAction stranger(QStringLiteral("Elsewhere"));
    WindowHelpers::RemoveMenuItem(&menu, drop);
    // An action that is not in the menu must leave the menu as it is.
    WindowHelpers::RemoveMenuItem(&menu, &stranger);
    EXPECT_EQ(menu.actions(), QList<QAction*>{keep});
}

// A fresh simulated icon service for one test.
class SimIcons {
public:
    SimIcons()
    {
        auto sim = std::make_unique<Platform::Sim::SimFileIcons>();
        Sim = sim.get();
        // The slot takes ownership of the simulated service and hands back the one it held. The
        // raw pointer in Sim stays usable for as long as the slot keeps that service.
        mPrevious = Platform::ServiceSlot<Platform::FileIcons>::Install(std::move(sim));
    }
    ~SimIcons() { Platform::ServiceSlot<Platform::FileIcons>::Install(std::move(mPrevious)); }
    Platform::Sim::SimFileIcons* Sim;

private:
    std::unique_ptr<Platform::FileIcons> mPrevious;
};

TEST(WindowHelpers, IconRetinaGivesBothSizesOrFallsBack)
{
    SimIcons icons;
    QTemporaryFile file;
    ASSERT_TRUE(file.open());
    QImage small(8, 8, QImage::Format_ARGB32_Premultiplied);
    small.fill(Qt::red);
    // The fallback is 8 by 8 and red, so it cannot be mistaken for a 16-pixel icon from the
    // service.
    auto fallback = std::make_shared<DualPicture>(small, QImage());

    const QFileInfo missing(file.fileName() + QStringLiteral(".gone"));
    EXPECT_EQ(FileIconPictures::IconRetina(missing, 16), nullptr);
    EXPECT_EQ(FileIconPictures::IconRetina(missing, 16, fallback), fallback); // the same object

    const std::shared_ptr<DualPicture> icon = FileIconPictures::IconRetina(QFileInfo(file.fileName()), 16);
    ASSERT_NE(icon, nullptr);
    EXPECT_EQ(icon->Pic.size(), QSize(16, 16));
    EXPECT_EQ(icon->Pic2x.size(), QSize(32, 32));

    // The file exists but has no icon. Here the fallback comes back as a new object with the same
    // pixels, while for the missing file above it was returned as it is.
    icons.Sim->SetHasIcons(false);
    EXPECT_EQ(FileIconPictures::IconRetina(QFileInfo(file.fileName()), 16), nullptr);
    const std::shared_ptr<DualPicture> copied = FileIconPictures::IconRetina(QFileInfo(file.fileName()), 16, fallback);
    ASSERT_NE(copied, nullptr);
    EXPECT_NE(copied, fallback);
    EXPECT_EQ(copied->Pic.size(), QSize(8, 8));
    EXPECT_EQ(copied->Pic.pixelColor(0, 0), QColor(Qt::red));
}

} // namespace
