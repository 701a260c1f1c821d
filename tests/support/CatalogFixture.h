#pragma once

// The application catalogue against fresh simulated services: bundles are
// "X.app" folders in a private temporary tree, described to the simulated
// bundle inspector; running applications and their events come from the
// simulated workspace; the saved menu lives in a simulated preference domain.
#include "catalog/ApplicationCatalog.h"
#include "catalog/ApplicationCatalogState.h"
#include "catalog/ApplicationCatalogTesting.h"
#include "core/DebugLog.h"
#include "core/DebugLogTesting.h"
#include "platform/sim/SimBundleInspector.h"
#include "platform/sim/SimFileBookmarks.h"
#include "platform/sim/SimFileOpener.h"
#include "platform/sim/SimFileReveal.h"
#include "platform/sim/SimWorkspace.h"
#include "support/PreferenceFixtures.h"
#include "support/SimServices.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <functional>

#include <gtest/gtest.h>

#include <memory>

namespace TestSupport {

class CatalogFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(mRoot.isValid());
        Root = QFileInfo(mRoot.path()).canonicalFilePath();
        Prefs = std::make_unique<SimPreferences>();
        Bundles = &FreshSim<Platform::BundleInspector, Platform::Sim::SimBundleInspector>();
        Bookmarks = &FreshSim<Platform::FileBookmarks, Platform::Sim::SimFileBookmarks>();
        Reveal = &FreshSim<Platform::FileReveal, Platform::Sim::SimFileReveal>();
        Opener = &FreshSim<Platform::FileOpener, Platform::Sim::SimFileOpener>();
        Workspace = &FreshSim<Platform::Workspace, Platform::Sim::SimWorkspace>();
        DebugLogTesting::Reset();
        ApplicationCatalogTesting::Reset();
    }

    void TearDown() override
    {
        ApplicationCatalogTesting::Reset();
        Prefs.reset();
    }

    Platform::Sim::SimPreferenceDomain& Domain() { return Prefs->Domain(); }
    ApplicationCatalogState& State() { return ApplicationCatalog::State(); }

    QString Path(const QString& relative) const { return Root + QLatin1Char('/') + relative; }

    // An application bundle folder at the relative path, described with the
    // identifier and name; extra keys go into its information dictionary.
    // tweak changes what the desktop is to know of the bundle beyond its
    // identifier and name.
    using BundleTweak = std::function<void(Platform::BundleInfo&)>;

    QString MakeApp(const QString& relative, const QString& identifier, const QString& name = QString(),
                    const BundleTweak& tweak = {})
    {
        const QString path = Path(relative);
        QDir().mkpath(path);
        Describe(path, identifier, name, tweak);
        return path;
    }

    void Describe(const QString& path, const QString& identifier, const QString& name, const BundleTweak& tweak = {})
    {
        Platform::BundleInfo info;
        info.Path = path;
        info.IsBundle = true;
        info.Identifier = identifier;
        info.Name = name;
        if (tweak) {
            tweak(info);
        }
        Bundles->SetBundleInfo(path, info);
    }

    static void BackgroundOnly(Platform::BundleInfo& info) { info.BackgroundOnly = true; }

    QString MakeFolder(const QString& relative)
    {
        QDir().mkpath(Path(relative));
        return Path(relative);
    }

    QString MakeFile(const QString& relative, const QByteArray& body = "x")
    {
        const QString path = Path(relative);
        QDir().mkpath(QFileInfo(path).absolutePath());
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(body);
        return path;
    }

    Platform::Workspace::RunningApplicationRef Run(qint64 pid, const QString& bundle, const QString& identifier,
                                                   const QString& name)
    {
        return Workspace->AddApplication(pid, bundle, identifier, name);
    }

    // Pins an application and expects it to work.
    QString Pin(const QString& path)
    {
        EXPECT_TRUE(ApplicationCatalog::AddPin(path)) << ApplicationCatalog::LastError().toStdString();
        return State().mPins.isEmpty() ? QString() : State().mPins.last()->StableID;
    }

    QString Root;
    std::unique_ptr<SimPreferences> Prefs;
    Platform::Sim::SimBundleInspector* Bundles = nullptr;
    Platform::Sim::SimFileBookmarks* Bookmarks = nullptr;
    Platform::Sim::SimFileReveal* Reveal = nullptr;
    Platform::Sim::SimFileOpener* Opener = nullptr;
    Platform::Sim::SimWorkspace* Workspace = nullptr;

private:
    QTemporaryDir mRoot;
};

} // namespace TestSupport
