/*
 * Opens a toolbar window again and again, gives it one View menu command per round, saves its
 * preferences and checks the stored toolbar mode, size and visibility. ToolbarWindow answers its
 * controller's request for details with the values read from the "WindowTools" record, and the
 * test writes to that same record, so state passes from one window to the next only through
 * preferences. Saving has to come after the command and before the next window opens. A last
 * window shows that the stored values reach a new toolbar, and that closing takes the toolbar
 * away.
 */
#include "support/MenuCommandNames.h"
#include "support/PreferenceFixtures.h"
#include "support/WindowFixture.h"

#include "controls/toolbar/Toolbar.h"
#include "controls/toolbar/ToolbarController.h"
#include "controls/toolbar/ToolbarItemSpec.h"
#include "windows/WindowGeometryStore.h"

#include <QMainWindow>
#include <QToolBar>

using TestSupport::RecordingWindow;

namespace {

// A window that builds its toolbar when the toolbar asks for it, as the
// Processes window does, and closes it with the window.
class ToolbarWindow : public RecordingWindow {
public:
    explicit ToolbarWindow(const QString& title)
        : RecordingWindow(title)
    {
        xToolbar = new ToolbarController(this);
        // Connected in the constructor because a request raised before this would go unanswered
        // and leave WindowToolbar null.
        QObject::connect(xToolbar, &ToolbarController::RequestToolbarDetails, [this] {
            // Read when the request arrives, not held from earlier, so each new window picks up
            // what the window before it saved.
            const WindowPrefs prefs = WindowGeometryStore::GetPrefsWindowValue(QStringLiteral("WindowTools"));
            xToolbar->CreateToolbar(nullptr, QStringLiteral("Vantrel.Tools"), false, false, prefs.ToolbarViewMode,
                                    prefs.ToolbarViewSize, prefs.ToolbarVisible,
                                    {std::make_shared<ToolbarItemSpec>(QStringLiteral("info"), QStringLiteral("Info"),
                                                                       QVariant(), nullptr, nullptr, 0, true, false)});
        });
    }
    ToolbarController* xToolbar;
};

class ToolbarViewMenuTest : public TestSupport::WindowFixture {
protected:
    void SetUp() override
    {
        WindowFixture::SetUp();
        // mPrefs is a member, so it is already constructed when SetUp runs and is in place before
        // the preferences are loaded.
        CorePreferences::Load();
    }
    TestSupport::SimPreferences mPrefs;
};

} // namespace

TEST_F(ToolbarViewMenuTest, ViewMenuCommandsSetTheModesThatTheWindowSavesAndRestores)
{
    struct Case {
        // The remaining fields are the whole toolbar state expected in the record after this
        // command, including the parts it leaves alone. ToolbarViewSmall appears twice because it
        // toggles: size 1 becomes 2, then 1 again, while mode 3 stays.
        MenuCommand Command;
        qint64 Mode;
        qint64 Size;
        bool Visible;
    };
    // Each command acts on the state the one before left.
    // clang-format off
    const QList<Case> cases{
        {MenuCommand::ToolbarViewIcons, 2, 1, true},
        {MenuCommand::ToolbarViewText, 3, 1, true},
        {MenuCommand::ToolbarViewSmall, 3, 2, true},
        {MenuCommand::ToolbarViewSmall, 3, 1, true},
        {MenuCommand::ToolbarViewIconsText, 1, 1, true},
        {MenuCommand::ViewHideShowToolbar, 1, 1, false},
    };
    // clang-format on
    for (const Case& c : cases) {
        auto* window = Open<ToolbarWindow>(QStringLiteral("Tools"));
        // Fatal, since the commands below need a toolbar to act on; it must exist by the time Open
        // returns.
        ASSERT_NE(window->xToolbar->WindowToolbar, nullptr);
        EXPECT_TRUE(window->HandleMenuCommand(c.Command));
        // Saved explicitly while the window is still open, so the check does not depend on what
        // closing stores.
        WindowGeometryStore::SetPrefsValue(window, QStringLiteral("WindowTools"), 0);
        const QVariantMap stored = CorePreferences::GetPrefsDictionaryValue(
                                       PreferenceKeys::WindowRecord(QStringLiteral("WindowTools")))
                                       .value_or(QVariantMap());
        EXPECT_EQ(stored.value(QStringLiteral("ToolbarViewMode")).toLongLong(), c.Mode) << c.Command;
        EXPECT_EQ(stored.value(QStringLiteral("ToolbarViewSize")).toLongLong(), c.Size) << c.Command;
        EXPECT_EQ(stored.value(QStringLiteral("ToolbarVisible")).toBool(), c.Visible) << c.Command;
        window->close();
        // Carries out any deletion that closing posted, so the old window does not linger into the
        // next round.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    // The next window builds its toolbar with the stored modes.
    auto* window = Open<ToolbarWindow>(QStringLiteral("Tools"));
    // Mode 1 and the hidden toolbar are what the last two rows of the table left in the record.
    EXPECT_EQ(window->xToolbar->ViewMode(), 1);
    EXPECT_FALSE(window->xToolbar->Visible());
    window->close();
    EXPECT_EQ(window->xToolbar->WindowToolbar, nullptr); // gone with the window
    // Passes if no toolbar is left as a direct child, or if one remains but is no longer docked.
    // The window is still used here, so deferred deletions must not be run before this check.
    EXPECT_TRUE(window->findChildren<QToolBar*>(Qt::FindDirectChildrenOnly).isEmpty()
                || window->toolBarArea(window->findChild<QToolBar*>()) == Qt::NoToolBarArea);
}
