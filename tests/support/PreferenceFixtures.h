#pragma once

// Fixtures for the preference store and the date helpers: a fixed time zone,
// a temporary XDG config folder and a fresh preference domain.
#include "core/CorePreferences.h"
#include "core/CorePreferencesTesting.h"
#include "core/DebugLog.h"
#include "platform/PreferenceDomain.h"
#include "platform/linux/PlistPreferenceDomain.h"
#include "platform/sim/SimPreferenceDomain.h"

#include <QByteArray>
#include <QFile>
#include <QTemporaryDir>

#include <ctime>
#include <memory>

namespace TestSupport {

// Sets an environment variable for the life of the object.
class ScopedEnv {
public:
    ScopedEnv(const char* name, const QByteArray& value)
        : mName(name)
        , mHad(qEnvironmentVariableIsSet(name))
        , mOld(qgetenv(name))
    {
        qputenv(name, value);
    }
    ~ScopedEnv()
    {
        if (mHad) {
            qputenv(mName, mOld);
        } else {
            qunsetenv(mName);
        }
    }
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;

private:
    const char* mName;
    bool mHad;
    QByteArray mOld;
};

// Puts the process in a fixed local time zone (an IANA name or a POSIX TZ
// text such as "UTC-1") and restores the previous one.
class ScopedTimeZone {
public:
    explicit ScopedTimeZone(const QByteArray& zone)
        : mEnv(std::make_unique<ScopedEnv>("TZ", zone))
    {
        tzset();
    }
    ~ScopedTimeZone()
    {
        mEnv.reset();
        tzset();
    }

private:
    std::unique_ptr<ScopedEnv> mEnv;
};

// Registers the program's own defaults at Load as the application object's
// hook does, for suites that run without the application object; no hook
// afterwards.
class ProgramDefaultsHook {
public:
    ProgramDefaultsHook()
    {
        CorePreferences::LocalPreferenceHooks hooks;
        hooks.SetupLocalDefaults = [] {
            for (const PreferenceKeys::Key* key : PreferenceKeys::ProgramDefaults()) {
                CorePreferences::SetPrefsDefaultValue(*key, key->Default);
            }
        };
        CorePreferences::InstallLocalPreferenceHooks(hooks);
    }
    ~ProgramDefaultsHook() { CorePreferences::InstallLocalPreferenceHooks({}); }
};

// Installs a fresh simulated preference domain and an unloaded store, and
// puts back the previous domain afterwards.
class SimPreferences {
public:
    SimPreferences()
    {
        auto sim = std::make_unique<Platform::Sim::SimPreferenceDomain>();
        mSim = sim.get();
        mPrevious = Platform::ServiceSlot<Platform::PreferenceDomain>::Install(std::move(sim));
        CorePreferencesTesting::Reset();
    }
    ~SimPreferences()
    {
        CorePreferencesTesting::Reset();
        Platform::ServiceSlot<Platform::PreferenceDomain>::Install(std::move(mPrevious));
    }
    Platform::Sim::SimPreferenceDomain& Domain() { return *mSim; }

private:
    Platform::Sim::SimPreferenceDomain* mSim = nullptr;
    std::unique_ptr<Platform::PreferenceDomain> mPrevious;
};

// Points XDG_CONFIG_HOME at a temporary folder and installs the real
// property-list domain there, with an unloaded store.
class FilePreferences {
public:
    FilePreferences()
        : mEnv("XDG_CONFIG_HOME", QFile::encodeName(mFolder.path()))
    {
        mPrevious = Platform::ServiceSlot<Platform::PreferenceDomain>::Install(
            std::make_unique<Platform::Linux::PlistPreferenceDomain>());
        CorePreferencesTesting::Reset();
    }
    ~FilePreferences()
    {
        CorePreferencesTesting::Reset();
        Platform::ServiceSlot<Platform::PreferenceDomain>::Install(std::move(mPrevious));
    }
    QString Folder() const { return mFolder.path(); }
    QString AppFile() const { return mFolder.path() + QStringLiteral("/com.brenvikapps.vantrel.plist"); }
    // A new back end over the same folder, as a second process would have.
    void Reopen()
    {
        Platform::ServiceSlot<Platform::PreferenceDomain>::Install(
            std::make_unique<Platform::Linux::PlistPreferenceDomain>());
    }

private:
    QTemporaryDir mFolder;
    ScopedEnv mEnv;
    std::unique_ptr<Platform::PreferenceDomain> mPrevious;
};

} // namespace TestSupport
