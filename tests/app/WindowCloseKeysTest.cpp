// The close keys and the menu bar of the program's own windows, with the
// program's main menu bar in place and keys sent the way the desktop sends
// them (shortcuts first, then the focused control and its parents).
#include "support/AppFixture.h"

#include "app/WelcomeWindow.h"
#include "bugreporter/BugReporterWindow.h"
#include "bugreporter/CrashPromptWindow.h"
#include "bugreporter/InteractiveBugReporterWindow.h"
#include "core/CorePreferences.h"
#include "core/MakerWebSite.h"
#include "programwindows/configimport/ImportConfigurationWindow.h"
#include "programwindows/info/ApplicationInfoWindow.h"
#include "programwindows/preferences/PreferencesWindow.h"
#include "programwindows/sampling/SampleActivityWindow.h"
#include "update/AboutWindow.h"
#include "update/RatingWindow.h"
#include "update/UpdateAvailableWindow.h"
#include "update/VersionHistoryWindow.h"
#include "update/WebNoticeWindow.h"
#include "windows/messages/MessagePane.h"
#include "windows/messages/MessageWindowBase.h"

#include <QMenuBar>
#include <QPointer>
#include <QTest>

#include <functional>

namespace {

using TestSupport::WaitUntil;

// One row of the table below. Make is a factory rather than a window because the first test needs
// two fresh windows of a kind: the one that Control+W closed cannot be asked about Escape. The two
// flags are expected results that the tests compare against; they set nothing on the window.
struct ProgramWindow {
    const char* Name;
    std::function<WindowBase*()> Make;
    bool MenuBar;      // shows the program's menu bar
    bool EscapeCloses; // no default button takes the key first
};

const ProgramWindow kWindows[] = {
    {"About", [] { return new AboutWindow(); }, false, true},
    {"Version History", [] { return new VersionHistoryWindow(); }, false, true},
    {"web notice", [] { return new WebNoticeWindow(); }, false, true},
    {"rating prompt", [] { return new RatingWindow(); }, false, true},
    {"crash prompt", [] { return new CrashPromptWindow(); }, false, true},
    {"report form", [] { return new BugReporterWindow(); }, false, true},
    {"report window", [] { return new InteractiveBugReporterWindow(); }, true, true},
    {"Preferences", [] { return new PreferencesWindow(); }, true, true},
    {"Info", [] { return new ApplicationInfoWindow(); }, true, true},
    {"Sample Activity", [] { return new SampleActivityWindow(); }, true, true},
    {"Import Menu", [] { return new ImportConfigurationWindow(); }, true, true},
    {"Update Available", [] { return new UpdateAvailableWindow(); }, true, false},
    {"Welcome", [] { return new WelcomeWindow(); }, true, false},
};

class WindowCloseKeysTest : public TestSupport::AppFixture {
protected:
    void SetUp() override
    {
        AppFixture::SetUp();
        CorePreferences::Load();
        AnswerWith([](QWidget* window) { PressOk(window); });
    }

    // Makes a window and waits until it is the active one before any key is sent. The wait is
    // checked with EXPECT, so a window that does not become active is reported and still returned.
    // The pointer is a plain one: it must not be used after a key or CloseWindows() may have
    // closed the window.
    static WindowBase* ShowActive(const ProgramWindow& kind)
    {
        WindowBase* window = kind.Make();
        window->Show(QString(), false);
        EXPECT_TRUE(WaitUntil([&] { return window->IsActive; }));
        TestSupport::RunPendingCalls();
        return window;
    }

    // Sends the key to the window's focused control; true once the window
    // has closed.
    static bool ClosedBy(WindowBase* window, Qt::Key key, Qt::KeyboardModifiers modifiers)
    {
        // A closed window may be deleted by FlushDeletes(), so it is watched through a QPointer,
        // which turns null at that moment. The null test below has to stay in front of
        // ClosedForSure(), which covers a window that has closed but still exists.
        const QPointer<WindowBase> watched(window);
        QTest::keyClick(window->windowHandle(), key, modifiers);
        FlushDeletes();
        return watched.isNull() || watched->ClosedForSure();
    }
};

TEST_F(WindowCloseKeysTest, EveryWindowClosesWithControlWAndWithoutADefaultButtonWithEscape)
{
    for (const ProgramWindow& kind : kWindows) {
        SCOPED_TRACE(kind.Name);
        WindowBase* window = ShowActive(kind);
        // Checks both directions: a bar that is missing where the table says true fails, and so
        // does one that appears where it says false. About, for example, must give null here.
        EXPECT_EQ(qobject_cast<QMenuBar*>(window->menuWidget()) != nullptr, kind.MenuBar);
        EXPECT_TRUE(ClosedBy(window, Qt::Key_W, Qt::ControlModifier));

        // A second window of the same kind, since the first one is gone if Control+W worked.
        window = ShowActive(kind);
        EXPECT_EQ(ClosedBy(window, Qt::Key_Escape, Qt::NoModifier), kind.EscapeCloses);
        // Clears what Escape left open. Welcome and Update Available are expected to survive the
        // key and would otherwise stay up during the next row.
        CloseWindows();
    }
}

TEST_F(WindowCloseKeysTest, AWindowWithoutTheMenuBarKeepsTheBarsKeys)
{
    Startup::SetApplicationStartupHandled(true);
    for (const ProgramWindow& kind : kWindows) {
        if (kind.MenuBar) {
            continue;
        }
        SCOPED_TRACE(kind.Name);
        WindowBase* window = ShowActive(kind);
        // The desktop's list of pages runs through the whole loop, so only what this window adds
        // is compared. If About opened one page, Version History starts with before at 1 and
        // mid(1) holds its own page alone.
        const qsizetype before = mDesktop->OpenedPages().size();
        QTest::keyClick(window->windowHandle(), Qt::Key_F1);
        const QUrl manual(MakerWebSite::Address(QStringLiteral("/products/vantrel/manual.php")));
        // Modal forms answer only their own buttons and the close keys.
        const QList<QUrl> expected = kind.Name == QLatin1String("report form") ? QList<QUrl>() : QList<QUrl>{manual};
        EXPECT_EQ(mDesktop->OpenedPages().mid(before), expected);
        CloseWindows();
    }
}

// F1 with no web browser to take the manual says so.
TEST_F(WindowCloseKeysTest, HelpWithoutAWebBrowserSaysSo)
{
    QStringList said;
    AnswerWith([&said](QWidget* window) {
        // Another kind of window is still dismissed with OK, but it has no message text to record.
        if (auto* box = qobject_cast<MessageWindowBase*>(window)) {
            said << box->ctnMsgBox()->lblHeader()->text();
        }
        PressOk(window);
    });
    mDesktop->SetOpenSucceeds(false);
    App::Instance()->HelpHelp_Action();
    // Runs the waiting calls while opening still fails; only then is the desktop set back to
    // succeed.
    TestSupport::RunPendingCalls();
    mDesktop->SetOpenSucceeds(true);
    EXPECT_EQ(said, QStringList{QStringLiteral("The help could not be opened: no web browser is set up.")});
}

} // namespace
