// The Welcome window offscreen: its controls, the show-at-launch checkbox,
// the menu artwork with its fallback and size cap, and the two buttons.
#include "support/PreferenceFixtures.h"
#include "support/ProjectResourcesFixture.h"
#include "support/WindowFixture.h"

#include "app/App.h"
#include "app/WelcomeWindow.h"
#include "controls/Canvas.h"
#include "controls/PagePanel.h"
#include "controls/PlainTextLabel.h"
#include "controls/PushButton.h"
#include "controls/ValueCheckbox.h"
#include "core/DebugLog.h"
#include "core/DebugLogTesting.h"
#include "core/Startup.h"
#include "core/StartupTesting.h"
#include "foundation/DualPicture.h"
#include "foundation/ProjectPicturesTesting.h"
#include "platform/ProductIdentity.h"
#include "platform/linux/DesktopEntryBundleInspector.h"
#include "programwindows/preferences/PreferencesWindow.h"
#include "statusmenu/StatusMenuItem.h"
#include "statusmenu/StatusMenuItemTesting.h"
#include "statusmenu/TrayStatusItem.h"

#include <QBuffer>
#include <QDir>
#include <QKeyEvent>
#include <QPointer>
#include <QProcess>

namespace {

using TestSupport::WaitUntil;

const QString kArtwork = QStringLiteral("WelcomeMenu.png");
const QString kShowAtLaunch = QStringLiteral("ShowWelcomeAtLaunch");

// Encodes a picture of one colour in memory, so that a test can choose its exact size and later
// recognise its pixels.
QByteArray PngOfSize(const QSize& size, const QColor& color)
{
    QImage image(size, QImage::Format_ARGB32);
    image.fill(color);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

class WelcomeWindowTest : public TestSupport::WindowFixture {
protected:
    void SetUp() override
    {
        WindowFixture::SetUp();
        CorePreferences::Load();
        StartupTesting::Reset();
        DebugLogTesting::Reset();
    }

    void TearDown() override
    {
        // The status item is cleared as well as the windows, because a test registers an item that
        // lives on its own stack and the pointer must not outlast it.
        WindowFixture::TearDown();
        StatusMenuItemTesting::SetStatusItem(nullptr);
        StartupTesting::Reset();
        DebugLogTesting::Reset();
    }

    // Each call makes a new window without a parent. A test may delete it, or close it, after
    // which it is deleted once the deferred deletes run.
    WelcomeWindow* OpenWelcome()
    {
        auto* window = new WelcomeWindow;
        window->Show(QString(), false);
        return window;
    }

    // Reads the preferences store directly, not through the window, so a nil value means that
    // nothing was written, even where the checkbox shows its default.
    Platform::PlistValue Stored(const QString& key)
    {
        return mPrefs.Domain().CopyValue(key, ProductIdentity::BundleIdentifier());
    }

    // Members are built before SetUp runs, so the simulated store is in place when
    // CorePreferences::Load is called, and it is still there during TearDown.
    TestSupport::SimPreferences mPrefs;
    TestSupport::ProjectResources mResources;
};

TEST_F(WelcomeWindowTest, OpensWithItsControlsInPlace)
{
    // The resources must be in place before the window opens, since a window keeps the artwork
    // result it got on opening.
    mResources.Copy();
    WelcomeWindow* window = OpenWelcome();

    EXPECT_EQ(window->windowTitle(), QStringLiteral("Welcome to Vantrel"));
    EXPECT_EQ(window->centralWidget()->size(), QSize(640, 426));
    EXPECT_EQ(window->minimumSize(), window->maximumSize()); // not resizable
    EXPECT_FALSE(window->IncludeInWindowMenu);
    EXPECT_FALSE(window->HasMinimizeButton());
    EXPECT_FALSE(window->HasMaximizeButton());

    EXPECT_EQ(window->lblWelcomeTitle()->text(), QStringLiteral("Your desktop. One menu."));
    EXPECT_EQ(window->lblWelcomeSwitch()->text(),
              QStringLiteral("Click Vantrel in the system tray to switch apps or open pinned items."));
    EXPECT_EQ(window->lblWelcomeInstructions()->text(),
              QStringLiteral(
                  "Choose Organize Menu\u2026 to add apps and folders. Open Settings\u2026 to set a keyboard "
                  "shortcut and choose your tray icon."));
    EXPECT_EQ(window->lblPreviewCaption()->text(), QStringLiteral("Vantrel lives in your system tray."));
    EXPECT_EQ(window->lblWelcomeCustomize()->text(), QStringLiteral("Make it yours"));
    EXPECT_EQ(window->lblWelcomeTitle()->textFormat(), Qt::PlainText);
    EXPECT_EQ(window->btnSettings()->text(), QStringLiteral("Settings\u2026"));
    // The button opens the settings; the shortcut is one thing of many there.
    EXPECT_EQ(window->btnSettings()->toolTip(), QStringLiteral("Open Vantrel's settings"));
    EXPECT_TRUE(window->btnGetStarted()->isDefault());

    EXPECT_EQ(window->panMenuPreview()->geometry(), QRect(24, 24, 260, 314));
    // The icon's own position is relative to its parent, so it is mapped to the central widget.
    // The preview spans 24 to 284 with its middle at 154, and a 128-wide icon at 90 has its middle
    // at 90 + 64 = 154 too.
    EXPECT_EQ(window->cvsWelcomeIcon()->mapTo(window->centralWidget(), QPoint()), QPoint(90, 76));
    // The right edge is at 516 + 100 = 616, which leaves 24 of the 640 wide content, the same
    // margin as on the preview's left.
    EXPECT_EQ(window->btnGetStarted()->geometry(), QRect(516, 376, 100, 24));
    EXPECT_EQ(window->panMenuPreview()->focusPolicy(), Qt::NoFocus);
    // The Tab order runs from the checkbox to Settings to Get Started, and the preview takes no
    // focus.
    EXPECT_EQ(window->chkShowAtLaunch()->nextInFocusChain(), window->btnSettings());
    EXPECT_EQ(window->btnSettings()->nextInFocusChain(), window->btnGetStarted());

    // The icon of the fallback page is the program's 128-point icon pair.
    const std::shared_ptr<DualPicture> icon = window->cvsWelcomeIcon()->Backdrop();
    ASSERT_NE(icon, nullptr);
    EXPECT_EQ(icon->Pic.size(), QSize(128, 128));
    EXPECT_EQ(icon->Pic2x.size(), QSize(256, 256));
}

// The texts sit in rows of the design's heights, each as high as its words:
// the opening's height check finds nothing to log.
TEST_F(WelcomeWindowTest, OpeningLogsNoControlWhoseContentNeedsAnotherHeight)
{
    // Cleared first, so that only lines logged by this opening are counted.
    DebugLogging::ClearDebugLog();
    OpenWelcome();
    QStringList heights;
    for (const QString& line : DebugLogging::LogLines()) {
        // This matches on the wording of the log line, so the two must change together.
        if (line.contains(QLatin1String("pixels high where its content needs"))) {
            heights << line;
        }
    }
    EXPECT_TRUE(heights.isEmpty()) << heights.join(QLatin1Char('\n')).toStdString();
}

TEST_F(WelcomeWindowTest, TheCheckboxMirrorsAndWritesShowWelcomeAtLaunch)
{
    WelcomeWindow* window = OpenWelcome();
    EXPECT_TRUE(window->chkShowAtLaunch()->Value()); // the default
    EXPECT_TRUE(Stored(kShowAtLaunch).IsNil());      // filling the box wrote nothing

    // The box starts on by default, so one click must store an explicit false, not just leave the
    // key out.
    window->chkShowAtLaunch()->click();
    ASSERT_FALSE(Stored(kShowAtLaunch).IsNil());
    EXPECT_FALSE(Stored(kShowAtLaunch).BoolValue());

    // Changed elsewhere meanwhile: the next refresh shows it, writing nothing.
    mPrefs.Domain().RemoveValue(kShowAtLaunch, ProductIdentity::BundleIdentifier());
    // The box still shows off from the click. With the key gone the default applies again, so only
    // a real refresh turns it on.
    window->ConfigureControls();
    EXPECT_TRUE(window->chkShowAtLaunch()->Value());
    EXPECT_TRUE(Stored(kShowAtLaunch).IsNil());
}

TEST_F(WelcomeWindowTest, TheArtworkIsShownWhenItCanBeHadAndTheIconOtherwise)
{
    const QByteArray png = PngOfSize(QSize(52, 63), Qt::red);
    // A PNG ends with its own end chunk, so zero bytes after it leave the picture readable. A file
    // of 200 bytes would get kMaxArtworkBytes - 200 zeros and land exactly on the cap; the case
    // with one more byte then differs in size alone.
    const QByteArray atCap = png + QByteArray(WelcomeWindow::kMaxArtworkBytes - png.size(), '\0');
    const struct {
        const char* name;
        std::function<void(TestSupport::ProjectResources&)> prepare;
        bool shown;
    } cases[] = {
        {"missing", [](TestSupport::ProjectResources&) {}, false},
        {"a folder", [](TestSupport::ProjectResources& r) { QDir().mkpath(r.PathOf(kArtwork)); }, false},
        {"no picture", [](TestSupport::ProjectResources& r) { r.Write(kArtwork, "not a picture"); }, false},
        {"exactly at the cap", [&](TestSupport::ProjectResources& r) { r.Write(kArtwork, atCap); }, true},
        {"one byte over the cap", [&](TestSupport::ProjectResources& r) { r.Write(kArtwork, atCap + '\0'); }, false},
        {"a pipe",
         [](TestSupport::ProjectResources& r) { QProcess::execute(QStringLiteral("mkfifo"), {r.PathOf(kArtwork)}); },
         false},
        {"the program's own", [](TestSupport::ProjectResources& r) { r.Copy(kArtwork); }, true},
    };
    for (const auto& c : cases) {
        // Fresh resources for each case, so that a folder or pipe made under the artwork's name is
        // not carried into the next one.
        TestSupport::ProjectResources resources;
        c.prepare(resources);
        DebugLogTesting::Reset();
        // Opening a pipe for reading in the usual blocking way waits for a writer, and there is
        // none here. In that case this line returns only if the window avoids such an open.
        WelcomeWindow* window = OpenWelcome();
        // Page 1 holds the artwork and page 0 the fallback with the icon.
        EXPECT_EQ(window->panMenuPreview()->currentIndex(), c.shown ? 1 : 0) << c.name;
        EXPECT_EQ(window->MenuScreenshot().isNull(), !c.shown) << c.name;
        // Falling back is silent: even a folder, a pipe or a file over the cap leaves no line
        // about the artwork in the log.
        EXPECT_TRUE(DebugLogging::LogLines().filter(QStringLiteral("welcome artwork")).isEmpty()) << c.name;
        delete window;
    }
}

TEST_F(WelcomeWindowTest, TheProgramFindsItsOwnArtworkAndIcon)
{
    // Install hands back the service it replaces, and this test owns it until it is put back at
    // the end. The checks in between are EXPECTs, which don't leave the function; a failing ASSERT
    // would return before the restore.
    auto previous = Platform::ServiceSlot<Platform::BundleInspector>::Install(
        std::make_unique<Platform::Linux::DesktopEntryBundleInspector>());
    ProjectPicturesTesting::Reset();

    WelcomeWindow* window = OpenWelcome();
    EXPECT_EQ(window->panMenuPreview()->currentIndex(), 1);
    // Twice the preview's 260 by 314, so the picture fills it without margins.
    EXPECT_EQ(window->MenuScreenshot().size(), QSize(520, 628));
    EXPECT_EQ(window->cvsWelcomeIcon()->Backdrop()->Pic.size(), QSize(128, 128));

    Platform::ServiceSlot<Platform::BundleInspector>::Install(std::move(previous));
    ProjectPicturesTesting::Reset();
}

TEST_F(WelcomeWindowTest, TheArtworkIsReadOncePerWindow)
{
    mResources.Write(kArtwork, PngOfSize(QSize(520, 628), Qt::blue));
    WelcomeWindow* window = OpenWelcome();
    // The cache key identifies the picture's data, so an equal key after the refresh means the
    // same picture was kept, not an equal one loaded again. The file is removed in between, so a
    // second read would find nothing.
    const qint64 loaded = window->MenuScreenshot().cacheKey();

    mResources.Remove(kArtwork);
    window->ConfigureControls();
    EXPECT_EQ(window->MenuScreenshot().cacheKey(), loaded);
    EXPECT_EQ(window->panMenuPreview()->currentIndex(), 1);

    // A new window tries again.
    delete window;
    // The file is still gone, so the new window shows the fallback: the loaded picture belongs to
    // its window and is not shared.
    window = OpenWelcome();
    EXPECT_EQ(window->panMenuPreview()->currentIndex(), 0);
}

TEST_F(WelcomeWindowTest, TheArtworkIsFittedAndCentred)
{
    const QSizeF canvas(260, 314);
    EXPECT_EQ(WelcomeWindow::MenuScreenshotRect(canvas, QSize(520, 628)), QRectF(0, 0, 260, 314));
    // The smaller of 260 / 1000 and 314 / 500 is 0.26, which gives 260 by 130. The 314 - 130 = 184
    // left over is split into 92 above and 92 below.
    EXPECT_EQ(WelcomeWindow::MenuScreenshotRect(canvas, QSize(1000, 500)), QRectF(0, 92, 260, 130));
    // Small pictures are enlarged too: a single pixel grows to 260 by 260, with (314 - 260) / 2 =
    // 27 above it.
    EXPECT_EQ(WelcomeWindow::MenuScreenshotRect(canvas, QSize(1, 1)), QRectF(0, 27, 260, 260));

    mResources.Write(kArtwork, PngOfSize(QSize(1000, 500), Qt::red));
    WelcomeWindow* window = OpenWelcome();
    QImage surface(260, 314, QImage::Format_ARGB32_Premultiplied);
    // Starting fully transparent lets the alpha value tell margin from picture.
    surface.fill(Qt::transparent);
    {
        // The inner scope ends the painter before the pixels are read.
        QPainter g(&surface);
        window->PaintMenuScreenshot(g);
    }
    // The picture covers rows 92 to 221. Rows 90 and 224 lie just outside it, 93 and 220 just
    // inside.
    EXPECT_EQ(qAlpha(surface.pixel(130, 90)), 0); // nothing drawn in the margins
    EXPECT_EQ(surface.pixel(130, 93), QColor(Qt::red).rgba());
    EXPECT_EQ(surface.pixel(1, 220), QColor(Qt::red).rgba());
    EXPECT_EQ(qAlpha(surface.pixel(130, 224)), 0);
}

TEST_F(WelcomeWindowTest, GetStartedClosesAndOpensTheMenuOnceStartUpHasCompleted)
{
    // The menu is requested only when start-up has completed and there is a status item. In the
    // middle case the item is never registered, so the click has to cope with a null one.
    const struct {
        bool started;
        bool hasItem;
        bool requested;
    } cases[] = {{false, true, false}, {true, false, false}, {true, true, true}};
    for (const auto& c : cases) {
        TrayStatusItem item;
        StatusMenuItemTesting::SetStatusItem(c.hasItem ? &item : nullptr);
        Startup::SetApplicationStartupHandled(c.started);
        // A guarded pointer, because closing deletes the window and the test checks that it is
        // gone.
        QPointer<WelcomeWindow> window = OpenWelcome();

        window->btnGetStarted()->click();

        EXPECT_TRUE(window->ClosedForSure());
        EXPECT_EQ(item.IsMenuRequested(), c.requested) << c.started << c.hasItem;
        // The window is still there for the checks above; its deferred delete is carried out only
        // here.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_TRUE(window.isNull());
        // The item is about to go out of scope, so it must be unregistered first.
        StatusMenuItemTesting::SetStatusItem(nullptr);
    }
}

TEST_F(WelcomeWindowTest, ReturnPressesGetStarted)
{
    WelcomeWindow* window = OpenWelcome();
    window->btnSettings()->setFocus();
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    // sendEvent delivers the key before it returns, so the window's state can be checked right
    // after it.
    QCoreApplication::sendEvent(window->btnSettings(), &press);

    EXPECT_TRUE(window->ClosedForSure());
}

// Settings closes the Welcome window, then opens the Preferences window.
TEST_F(WelcomeWindowTest, SettingsClosesTheWindowAndOpensThePreferences)
{
    WelcomeWindow* window = OpenWelcome();
    ASSERT_TRUE(window->btnSettings()->isEnabled());
    window->btnSettings()->click();
    // The closed window is deleted later, not during the click, so the pointer can still be read.
    EXPECT_TRUE(window->ClosedForSure());
    int preferences = 0;
    // Counts the open windows of that class, so a second Preferences window would fail the test as
    // well as a missing one.
    for (WindowBase* open : WindowBase::WindowsFrontToBack()) {
        preferences += qobject_cast<PreferencesWindow*>(open) != nullptr ? 1 : 0;
    }
    EXPECT_EQ(preferences, 1);
}

// Saves pictures of the window for a person to look at.
TEST_F(WelcomeWindowTest, Screenshots)
{
    const QString folder = QStringLiteral(VANTREL_BUILD_DIR "/screenshots");
    // Saving a picture does not create missing folders, so the folder is made first.
    QDir().mkpath(folder);

    mResources.Copy();
    WelcomeWindow* window = OpenWelcome();
    // Makes sure that the saved picture shows the artwork and not the fallback page.
    ASSERT_EQ(window->panMenuPreview()->currentIndex(), 1);
    EXPECT_TRUE(window->grab().save(folder + QStringLiteral("/welcome.png")));
    delete window;

    mResources.Remove(kArtwork);
    window = OpenWelcome();
    ASSERT_EQ(window->panMenuPreview()->currentIndex(), 0);
    EXPECT_TRUE(window->grab().save(folder + QStringLiteral("/welcome-fallback.png")));
    delete window;

    // In a dark appearance the window takes its colours from the palette.
    mResources.Copy(kArtwork);
    // The palette belongs to the whole application, so the light one is kept and put back at the
    // end for the tests that follow.
    const QPalette light = QApplication::palette();
    QPalette dark = light;
    dark.setColor(QPalette::Window, QColor(0x2b, 0x2b, 0x2b));
    dark.setColor(QPalette::WindowText, QColor(0xee, 0xee, 0xee));
    dark.setColor(QPalette::Button, QColor(0x3a, 0x3a, 0x3a));
    dark.setColor(QPalette::ButtonText, QColor(0xee, 0xee, 0xee));
    dark.setColor(QPalette::Base, QColor(0x1e, 0x1e, 0x1e));
    dark.setColor(QPalette::Text, QColor(0xee, 0xee, 0xee));
    dark.setColor(QPalette::Mid, QColor(0x55, 0x55, 0x55));
    // Set before the window is made, so that it opens with the dark colours.
    QApplication::setPalette(dark);
    window = OpenWelcome();
    EXPECT_TRUE(window->grab().save(folder + QStringLiteral("/welcome-dark.png")));
    delete window;
    QApplication::setPalette(light);
}

} // namespace
