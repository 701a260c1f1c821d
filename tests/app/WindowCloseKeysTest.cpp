// The close keys and the menu bar of the program's own windows, with the
// program's main menu bar in place and keys sent the way the desktop sends
// them (shortcuts first, then the focused control and its parents).
#include "support/AppFixture.h"

#include "app/wndWelcome.h"
#include "bugreporter/wndBugReporter.h"
#include "bugreporter/wndBugReporterInteractive.h"
#include "configimport/wndImportConfiguration.h"
#include "core/CorePreferences.h"
#include "core/MakerWebSite.h"
#include "diagnostics/wndCrashPrompt.h"
#include "programwindows/info/wndApplicationInfo.h"
#include "programwindows/preferences/wndPreferences.h"
#include "sampling/wndSampleActivity.h"
#include "update/wndAbout.h"
#include "update/wndRate.h"
#include "update/wndUpdateAvailable.h"
#include "update/wndVersionHistory.h"
#include "update/wndWebNotice.h"

#include <QMenuBar>
#include <QPointer>
#include <QTest>

#include <functional>

namespace {

using TestSupport::WaitUntil;

struct ProgramWindow {
    const char* Name;
    std::function<WindowBVK*()> Make;
    bool MenuBar;      // shows the program's menu bar
    bool EscapeCloses; // no default button takes the key first
};

const ProgramWindow kWindows[] = {
    {"About", [] { return new wndAbout(); }, false, true},
    {"Version History", [] { return new wndVersionHistory(); }, false, true},
    {"web notice", [] { return new wndWebNotice(); }, false, true},
    {"rating prompt", [] { return new wndRate(); }, false, true},
    {"crash prompt", [] { return new wndCrashPrompt(); }, false, true},
    {"report form", [] { return new wndBugReporter(); }, false, true},
    {"report window", [] { return new wndBugReporterInteractive(); }, true, true},
    {"Preferences", [] { return new wndPreferences(); }, true, true},
    {"Info", [] { return new wndApplicationInfo(); }, true, true},
    {"Sample Activity", [] { return new wndSampleActivity(); }, true, true},
    {"Import Menu", [] { return new wndImportConfiguration(); }, true, true},
    {"Update Available", [] { return new wndUpdateAvailable(); }, true, false},
    {"Welcome", [] { return new wndWelcome(); }, true, false},
};

class WindowCloseKeysTest : public TestSupport::AppFixture {
protected:
    void SetUp() override
    {
        AppFixture::SetUp();
        CorePreferences::Load();
        AnswerWith([](QWidget* window) { PressOk(window); });
    }

    static WindowBVK* ShowActive(const ProgramWindow& kind)
    {
        WindowBVK* window = kind.Make();
        window->Show(QString(), false);
        EXPECT_TRUE(WaitUntil([&] { return window->IsActive; }));
        TestSupport::RunPendingCalls();
        return window;
    }

    // Sends the key to the window's focused control; true once the window
    // has closed.
    static bool ClosedBy(WindowBVK* window, Qt::Key key, Qt::KeyboardModifiers modifiers)
    {
        const QPointer<WindowBVK> watched(window);
        QTest::keyClick(window->windowHandle(), key, modifiers);
        FlushDeletes();
        return watched.isNull() || watched->ClosedForSureBVK();
    }
};

TEST_F(WindowCloseKeysTest, EveryWindowClosesWithControlWAndWithoutADefaultButtonWithEscape)
{
    for (const ProgramWindow& kind : kWindows) {
        SCOPED_TRACE(kind.Name);
        WindowBVK* window = ShowActive(kind);
        EXPECT_EQ(qobject_cast<QMenuBar*>(window->menuWidget()) != nullptr, kind.MenuBar);
        EXPECT_TRUE(ClosedBy(window, Qt::Key_W, Qt::ControlModifier));

        window = ShowActive(kind);
        EXPECT_EQ(ClosedBy(window, Qt::Key_Escape, Qt::NoModifier), kind.EscapeCloses);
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
        WindowBVK* window = ShowActive(kind);
        const qsizetype before = mDesktop->OpenedPages().size();
        QTest::keyClick(window->windowHandle(), Qt::Key_F1);
        const QUrl manual(MakerWebSite::Address(QStringLiteral("/products/vantrel/manual.php")));
        // Modal forms answer only their own buttons and the close keys.
        const QList<QUrl> expected = kind.Name == QLatin1String("report form") ? QList<QUrl>() : QList<QUrl>{manual};
        EXPECT_EQ(mDesktop->OpenedPages().mid(before), expected);
        CloseWindows();
    }
}

} // namespace
