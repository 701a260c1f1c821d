#pragma once

// The Info window against simulated services: bundles and running
// applications of the catalogue fixture, the scripted process table, and a
// simulated desktop for the application actions. Windows opened by a test
// are closed at its end.
#include "catalog/ApplicationCatalogActions.h"
#include "catalog/ApplicationEntry.h"
#include "controls/PagePanel.h"
#include "controls/PlainTextLabel.h"
#include "controls/toolbar/ToolbarController.h"
#include "controls/toolbar/ToolbarItem.h"
#include "core/DebugLog.h"
#include "platform/sim/SimApplicationControl.h"
#include "platform/sim/SimPackageVersions.h"
#include "processes/ProcessEntry.h"
#include "processes/ProcessFixture.h"
#include "programwindows/info/ApplicationInfoWindow.h"
#include "programwindows/info/PackageVersionLookup.h"
#include "support/CatalogFixture.h"
#include "support/EventLoop.h"
#include "support/SimServices.h"

#include <QPointer>

namespace TestSupport {

class InfoWindowFixture : public ProcessFixtureOf<CatalogFixture> {
protected:
    void SetUp() override
    {
        ProcessFixtureOf<CatalogFixture>::SetUp();
        Control = &FreshSim<Platform::ApplicationControl, Platform::Sim::SimApplicationControl>();
        DebugLogging::ClearDebugLog();
    }

    void TearDown() override
    {
        for (const QPointer<ApplicationInfoWindow>& window : std::as_const(mWindows)) {
            if (window) {
                window->close();
            }
        }
        Spin(5);
        ProcessFixtureOf<CatalogFixture>::TearDown();
    }

    // A new Info window, opened (shown without activation).
    ApplicationInfoWindow* OpenWindow()
    {
        auto* window = new ApplicationInfoWindow();
        mWindows.append(window);
        window->Show(QString(), true);
        return window;
    }

    // A running application whose process the table knows as the user's.
    Platform::Workspace::RunningApplicationRef RunApp(qint32 pid, const QString& bundle, const QString& identifier)
    {
        Put(pid, "clock");
        return Run(pid, bundle, identifier, QStringLiteral("Clock"));
    }

    static std::shared_ptr<ApplicationEntry> AppEntry(const QString& bundle, const QString& identifier)
    {
        auto entry = std::make_shared<ApplicationEntry>();
        entry->Title = QStringLiteral("Clock");
        entry->BundlePath = bundle;
        entry->BundleIdentifier = identifier;
        entry->StableID = QStringLiteral("test:clock");
        return entry;
    }

    static int LogLinesContaining(const QString& text)
    {
        int count = 0;
        for (const QString& line : DebugLogging::LogLines()) {
            count += line.contains(text) ? 1 : 0;
        }
        return count;
    }

    static bool Enabled(ApplicationInfoWindow* window, const char* identifier)
    {
        ToolbarItem* item = window->xToolbar()->GetToolbarItem(QLatin1String(identifier));
        return item && item->isEnabled();
    }

    Platform::Sim::SimApplicationControl* Control = nullptr;

private:
    QList<QPointer<ApplicationInfoWindow>> mWindows;
};

} // namespace TestSupport
