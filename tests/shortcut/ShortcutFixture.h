#pragma once

// The shortcut module with simulated hot keys, key presses,
// session notices, panels, tray and preferences, and a clock of their own.
#include "core/CorePreferencesDomain.h"
#include "core/Startup.h"
#include "platform/sim/SimFileDialogs.h"
#include "platform/sim/SimGlobalHotKeys.h"
#include "platform/sim/SimKeyRecorder.h"
#include "platform/sim/SimSessionNotices.h"
#include "shortcut/MenuShortcutController.h"
#include "shortcut/MenuShortcutControllerTesting.h"
#include "statusmenu/StatusMenuItem.h"
#include "statusmenu/TrayStatusItem.h"
#include "support/AppFixture.h"

namespace TestSupport {

using Platform::PlistValue;

// A "MenuShortcut" record as another program could have stored it.
inline PlistValue ShortcutRecord(const PlistValue& version, const PlistValue& keyCode, const PlistValue& modifiers,
                                 const PlistValue& display)
{
    return PlistValue::FromDictionary({{QStringLiteral("version"), version},
                                       {QStringLiteral("keyCode"), keyCode},
                                       {QStringLiteral("modifiers"), modifiers},
                                       {QStringLiteral("display"), display}});
}

inline PlistValue ShortcutRecord(qint64 keyCode, qint64 modifiers, const QString& display)
{
    return ShortcutRecord(PlistValue::FromInteger(2), PlistValue::FromInteger(keyCode),
                          PlistValue::FromInteger(modifiers), PlistValue::FromString(display));
}

class ShortcutFixture : public AppFixture {
protected:
    static constexpr qint64 kK = 40;
    static constexpr qint64 kJ = 38;
    static constexpr qint64 kControlOption = 6144;

    void SetUp() override
    {
        AppFixture::SetUp();
        mHotKeys = &FreshSim<Platform::GlobalHotKeys, Platform::Sim::SimGlobalHotKeys>();
        mKeys = &FreshSim<Platform::KeyRecorder, Platform::Sim::SimKeyRecorder>();
        mSession = &FreshSim<Platform::SessionNotices, Platform::Sim::SimSessionNotices>();
        mDialogs = &FreshSim<Platform::FileDialogs, Platform::Sim::SimFileDialogs>();
        MenuShortcutControllerTesting::SetClock([this] { return mMicroseconds; });
    }

    static QString Domain() { return CorePreferences::ResolveDomain(QString()); }
    void Seed(const QString& key, const PlistValue& value) { mPrefs->Domain().Seed(Domain(), key, value); }
    PlistValue Raw(const QString& key) const { return mPrefs->Domain().Contents(Domain()).value(key); }

    // The tray icon with its menu, and start-up marked complete.
    Platform::Sim::SimStatusBarItem* CreateStatusMenu()
    {
        Startup::SetApplicationStartupHandled(true);
        EXPECT_EQ(StatusMenuItem::CreateMenu(), QString());
        return mTray->Items().isEmpty() ? nullptr : mTray->Items().first();
    }

    // Loads and starts the shortcut module over what is stored.
    static void StartShortcut()
    {
        MenuShortcutController::Load();
        MenuShortcutController::Initialize();
    }

    // Lets the pending one-shot steps run, a step that schedules another
    // included: timers fire in the order they fall due, so once a later
    // sentinel has fired, everything due before it has run.
    static void Settle(int steps = 3)
    {
        for (int i = 0; i < steps; ++i) {
            bool fired = false;
            QTimer::singleShot(5, [&fired] { fired = true; });
            EXPECT_TRUE(WaitUntil([&fired] { return fired; }, 60000));
        }
    }

    Platform::Sim::SimGlobalHotKeys* mHotKeys = nullptr;
    Platform::Sim::SimKeyRecorder* mKeys = nullptr;
    Platform::Sim::SimSessionNotices* mSession = nullptr;
    Platform::Sim::SimFileDialogs* mDialogs = nullptr;
    double mMicroseconds = 1000.0;
};

} // namespace TestSupport
