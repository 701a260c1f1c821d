#pragma once

// The tray-icon chooser with simulated panels, tray and preferences.
#include "core/CorePreferencesDomain.h"
#include "core/Startup.h"
#include "platform/sim/SimFileDialogs.h"
#include "statusmenu/StatusMenuItem.h"
#include "statusmenu/TrayStatusItem.h"
#include "support/AppFixture.h"
#include "trayicon/TrayIconController.h"

namespace TestSupport {

using Platform::PlistValue;

// A "MenuBarIcon" record.
inline PlistValue IconRecord(const QString& id, const QString& kind, const QString& value)
{
    return PlistValue::FromDictionary({{QStringLiteral("version"), PlistValue::FromReal(1.0)},
                                       {QStringLiteral("id"), PlistValue::FromString(id)},
                                       {QStringLiteral("kind"), PlistValue::FromString(kind)},
                                       {QStringLiteral("value"), PlistValue::FromString(value)}});
}

class TrayIconFixture : public AppFixture {
protected:
    void SetUp() override
    {
        AppFixture::SetUp();
        mDialogs = &FreshSim<Platform::FileDialogs, Platform::Sim::SimFileDialogs>();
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

    Platform::Sim::SimFileDialogs* mDialogs = nullptr;
};

} // namespace TestSupport
