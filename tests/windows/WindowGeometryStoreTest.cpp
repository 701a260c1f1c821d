/*
 * Checks that a window's frame, last panel and toolbar state survive a round trip through the
 * preferences. SetPrefsValue writes them as one record under a key, and GetPrefsWindowValue reads
 * the record back, filling in defaults for what is absent. NotesWindow ties both to a window: it
 * saves in its Closing hook, and Restore hands the stored text to PositionWindowStr, which
 * finishes later, so the tests wait for Positioned. The preferences are simulated and must be
 * loaded before records can be read.
 */
#include "support/PreferenceFixtures.h"
#include "support/WindowFixture.h"

#include "controls/toolbar/ToolbarController.h"
#include "core/CorePreferencesTesting.h"
#include "windows/WindowGeometryStore.h"

using TestSupport::RecordingWindow;
using TestSupport::WaitUntil;
using TestSupport::WindowFixture;

namespace {

// A window that keeps its frame in the preferences: saved as it closes,
// restored as it opens.
class NotesWindow : public RecordingWindow {
public:
    static inline const QString kKey = QStringLiteral("WindowNotes");

    explicit NotesWindow(const QString& title = QString())
        : RecordingWindow(title)
    {
        setMinimumSize(120, 90);
    }

    void Restore()
    {
        // A value absent from the record comes back as empty text, which PositionWindowStr takes
        // as nothing asked for that side.
        const WindowPrefs prefs = WindowGeometryStore::GetPrefsWindowValue(kKey);
        PositionWindowStr(prefs.Top, prefs.Left, prefs.Width, prefs.Height);
    }

protected:
    void Closing() override
    {
        // The base hook runs first so that the event is still recorded. The frame is saved here
        // because the window still exists while it is closing.
        RecordingWindow::Closing();
        WindowGeometryStore::SetPrefsValue(this, kKey, 2);
    }
};

class WindowGeometryStoreTest : public WindowFixture {
protected:
    void SetUp() override
    {
        WindowFixture::SetUp();
        // The simulated store is a member and so is built before SetUp runs, which means this load
        // already reads from it.
        CorePreferences::Load();
    }

    TestSupport::SimPreferences mPrefs;
};

TEST_F(WindowGeometryStoreTest, AWindowRestoresTheFrameItSavedAsItClosed)
{
    auto* first = Open<NotesWindow>(QStringLiteral("Notes"));
    first->setGeometry(160, 140, 360, 260);
    first->close();

    const QVariantMap stored = CorePreferences::GetPrefsDictionaryValue(PreferenceKeys::WindowRecord(NotesWindow::kKey))
                                   .value_or(QVariantMap());
    EXPECT_EQ(stored.value(QStringLiteral("Left")), QVariant(QStringLiteral("160"))); // decimal text
    EXPECT_EQ(stored.value(QStringLiteral("LastPanel")).toLongLong(), 2);
    // A window without a toolbar stores no toolbar entries; the values 1, 1 and true read further
    // down are the defaults.
    EXPECT_FALSE(stored.contains(QStringLiteral("ToolbarViewMode")));

    auto* second = Open<NotesWindow>(QStringLiteral("Notes again"));
    second->Restore();
    ASSERT_TRUE(WaitUntil([&] { return second->Positioned == 1; }));
    EXPECT_EQ(second->geometry(), QRect(160, 140, 360, 260));

    const WindowPrefs prefs = WindowGeometryStore::GetPrefsWindowValue(NotesWindow::kKey);
    EXPECT_EQ(prefs.LastPanel, 2);
    EXPECT_EQ(prefs.ToolbarViewMode, 1);
    EXPECT_EQ(prefs.ToolbarViewSize, 1);
    EXPECT_TRUE(prefs.ToolbarVisible);
}

TEST_F(WindowGeometryStoreTest, AFrameOffTheScreensIsNotRestoredButItsSizeIs)
{
    auto* first = Open<NotesWindow>();
    // Far beyond any likely screen, so this position is saved but must not be used again.
    first->setGeometry(50000, 40000, 300, 220);
    first->close();

    auto* second = Open<NotesWindow>();
    second->setGeometry(100, 120, 200, 150);
    second->Restore();
    ASSERT_TRUE(WaitUntil([&] { return second->Positioned == 1; }));
    // The position 100, 120 is the second window's own, while 300 by 220 comes from the record.
    EXPECT_EQ(second->geometry(), QRect(100, 120, 300, 220));
}

TEST_F(WindowGeometryStoreTest, AMinimisedWindowKeepsTheFrameStoredBefore)
{
    auto* window = Open<RecordingWindow>(QStringLiteral("Minimised"));
    window->showMinimized();
    ASSERT_TRUE(WaitUntil([&] { return window->IsMinimized(); }));

    // With no earlier record there is no usable frame to keep, so the frame stays empty and just
    // the panel is stored.
    WindowGeometryStore::SetPrefsValue(window, QStringLiteral("WindowFresh"), 0);
    WindowPrefs fresh = WindowGeometryStore::GetPrefsWindowValue(QStringLiteral("WindowFresh"));
    EXPECT_TRUE(fresh.Top.isEmpty());
    EXPECT_TRUE(fresh.Width.isEmpty());
    EXPECT_EQ(fresh.LastPanel, 0);

    CorePreferences::SetPrefsDictionaryValue(PreferenceKeys::WindowRecord(QStringLiteral("WindowKept")),
                                             QVariantMap{{QStringLiteral("Top"), QStringLiteral("70")},
                                                         {QStringLiteral("Left"), QStringLiteral("80")},
                                                         {QStringLiteral("Width"), QStringLiteral("500")},
                                                         {QStringLiteral("Height"), 400},
                                                         {QStringLiteral("LastPanel"), 3}});
    // The minimised window has no frame worth saving, so the old top and height are carried over,
    // while the panel changes from 3 to the 0 passed here.
    WindowGeometryStore::SetPrefsValue(window, QStringLiteral("WindowKept"), 0);
    const WindowPrefs kept = WindowGeometryStore::GetPrefsWindowValue(QStringLiteral("WindowKept"));
    EXPECT_EQ(kept.Top, QStringLiteral("70"));
    EXPECT_EQ(kept.Height, QStringLiteral("400"));
    EXPECT_EQ(kept.LastPanel, 0); // the record is replaced whole
}

TEST_F(WindowGeometryStoreTest, ToolbarStateIsStoredWithTheFrame)
{
    auto* window = new RecordingWindow(QStringLiteral("Tools"));
    auto* toolbar = new ToolbarController(window);
    toolbar->CreateToolbar(nullptr, QStringLiteral("Test.Tools"), false, false, 1, 1, true, {});
    // Mode 3, size 2 and hidden all differ from the defaults 1, 1 and visible, so a value that was
    // not stored would be noticed.
    toolbar->SetViewMode(3);
    toolbar->SetViewSize(2);
    toolbar->SetVisible(false);
    WindowGeometryStore::SetPrefsValue(window, QStringLiteral("WindowTools"), -1);

    const WindowPrefs prefs = WindowGeometryStore::GetPrefsWindowValue(QStringLiteral("WindowTools"));
    EXPECT_EQ(prefs.ToolbarViewMode, 3);
    EXPECT_EQ(prefs.ToolbarViewSize, 2);
    EXPECT_FALSE(prefs.ToolbarVisible);
    EXPECT_EQ(prefs.LastPanel, -1);
}

TEST_F(WindowGeometryStoreTest, RecordsThatAreNotDictionariesOrNotYetLoadedReadAsDefaults)
{
    // Puts plain text where a record is expected; the reader must fall back to defaults and not
    // fail.
    CorePreferences::SetPrefsValue(PreferenceKeys::TextKey(QStringLiteral("WindowText")),
                                   QStringLiteral("not a record"));
    const WindowPrefs text = WindowGeometryStore::GetPrefsWindowValue(QStringLiteral("WindowText"));
    EXPECT_TRUE(text.Top.isEmpty());
    EXPECT_EQ(text.ToolbarViewMode, 1);
    EXPECT_TRUE(text.ToolbarVisible);

    CorePreferences::SetPrefsDictionaryValue(PreferenceKeys::WindowRecord(QStringLiteral("WindowEarly")),
                                             QVariantMap{{QStringLiteral("Top"), QStringLiteral("70")}});
    // Returns the preferences to their unloaded state, so the top of 70 written just before must
    // not be seen.
    CorePreferencesTesting::Reset();
    const WindowPrefs early = WindowGeometryStore::GetPrefsWindowValue(QStringLiteral("WindowEarly"));
    EXPECT_TRUE(early.Top.isEmpty());
    EXPECT_EQ(early.ToolbarViewSize, 1);
    EXPECT_EQ(early.LastPanel, 0);
}

TEST_F(WindowGeometryStoreTest, NoWindowWritesNothing)
{
    // Without a window there is no frame to describe, so not even the panel number 4 may create a
    // record.
    WindowGeometryStore::SetPrefsValue(nullptr, QStringLiteral("WindowNone"), 4);
    EXPECT_FALSE(CorePreferences::GetPrefsDictionaryValue(PreferenceKeys::WindowRecord(QStringLiteral("WindowNone")))
                     .has_value());
}

} // namespace
