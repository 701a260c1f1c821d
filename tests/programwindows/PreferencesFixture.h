#pragma once

// The Preferences window against simulated services: the login item, the
// shortcut and icon controllers, the tray and the preferences of the
// shortcut fixture. Windows are opened through the real opener and closed at
// the end of each test; Alt reads as released unless a test holds it.
#include "app/PreferencesOpener.h"
#include "controls/Canvas.h"
#include "controls/PagePanel.h"
#include "controls/PlainTextLabel.h"
#include "controls/PushButton.h"
#include "controls/ValueCheckbox.h"
#include "controls/toolbar/ToolbarController.h"
#include "foundation/DeferredCalls.h"
#include "foundation/DeferredCallsTesting.h"
#include "platform/sim/SimCharacterPalette.h"
#include "platform/sim/SimLoginItem.h"
#include "programwindows/preferences/PreferencesPanes.h"
#include "programwindows/preferences/PreferencesWindow.h"
#include "shortcut/ShortcutFixture.h"

namespace TestSupport {

class PreferencesFixture : public ShortcutFixture {
protected:
    void SetUp() override
    {
        ShortcutFixture::SetUp();
        Login = &FreshSim<Platform::LoginItem, Platform::Sim::SimLoginItem>();
        CorePreferences::Load();
        mAlt = false;
        PreferencesWindow::AltKeyHeld() = [this] { return mAlt; };
    }

    void TearDown() override
    {
        CloseWindows();
        PreferencesWindow::AltKeyHeld() = [] { return false; };
        ShortcutFixture::TearDown();
    }

    // The window the opener shows; the same one while it is open.
    PreferencesWindow* OpenPreferences()
    {
        PreferencesOpener::ShowPreferencesWindow();
        const QList<PreferencesWindow*> open = Open<PreferencesWindow>();
        return open.isEmpty() ? nullptr : open.first();
    }

    void SeedLastPanel(qint64 pane)
    {
        Seed(QStringLiteral("WindowPreferences"),
             PlistValue::FromDictionary({{QStringLiteral("LastPanel"), PlistValue::FromInteger(pane)}}));
    }

    // Runs a pending deferred call of the window; false when none is pending.
    static bool Fire(PreferencesWindow* window, const char* method)
    {
        if (!DeferredCalls::IsPending(DeferredCalls::OwnKey(window, QLatin1String(method)))) {
            return false;
        }
        DeferredCallsTesting::RunPending();
        return true;
    }

    static bool Marked(PreferencesWindow* window, const char* identifier)
    {
        return window->xToolbar()->GetButtonPushed(QLatin1String(identifier));
    }

    Platform::Sim::SimLoginItem* Login = nullptr;
    bool mAlt = false;
};

} // namespace TestSupport
