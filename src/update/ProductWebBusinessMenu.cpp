#include "foundation/SystemQueries.h"
#include "platform/BundleInspector.h"
#include "platform/PreferenceDomain.h"
#include "platform/ProductIdentity.h"
#include "platform/Workspace.h"
#include "update/MakerAppMenuItem.h"
#include "update/ProductWeb.h"
#include "windows/MainMenuItems.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QMenu>
#include <QTimer>

#include <algorithm>
#include <optional>

namespace {

// How often start-up looks whether the installed applications are read.
constexpr int kEntriesWaitMs = 100;

// The installed application of that bundle identifier (its desktop entry),
// if any.
std::optional<Platform::BundleInfo> FindMakerApplication(const QString& identifier,
                                                         const QList<Platform::BundleInfo>& installed)
{
    // A desktop id is the identifier with the entry's suffix.
    const QString entryId = identifier + Platform::Bundles().BundleSuffix();
    for (const Platform::BundleInfo& info : installed) {
        if (info.Identifier.compare(entryId, Qt::CaseInsensitive) == 0
            || info.Identifier.compare(identifier, Qt::CaseInsensitive) == 0) {
            return info;
        }
    }
    return std::nullopt;
}

} // namespace

namespace ProductWeb {

void StartupExtras()
{
    // The installed applications may still be read on a worker: the submenu
    // waits for them, start-up does not.
    if (!Platform::Bundles().InstalledApplicationsReady()) {
        QTimer::singleShot(kEntriesWaitMs, QCoreApplication::instance(), &StartupExtras);
        return;
    }
    CreateBusinessMenu();
}

void CreateBusinessMenu()
{
    QAction* submenu = MainMenu::HelpBrenvik();
    QAction* divider = MainMenu::HelpBrenvikDivider();

    QStringList taken;
    QList<std::pair<QString, MakerAppMenuItem*>> items; // display name, item
    QList<Platform::BundleInfo> installed;
    bool listed = false;
    const QString ownBundle = Platform::Bundles().ApplicationBundlePath();
    const QString makerPrefix = SystemQueries::LiteralAsString(QStringLiteral("com.brenvikapps"));
    for (const QString& identifier : Platform::Preferences().ApplicationList()) {
        // The program does not list itself, whatever its entry is called.
        if (identifier.isEmpty() || !identifier.startsWith(makerPrefix, Qt::CaseInsensitive)
            || identifier.compare(ProductIdentity::BundleIdentifier(), Qt::CaseInsensitive) == 0
            || taken.contains(identifier, Qt::CaseInsensitive)) {
            continue;
        }
        if (!listed) {
            installed = Platform::Bundles().InstalledApplications();
            listed = true;
        }
        const std::optional<Platform::BundleInfo> application = FindMakerApplication(identifier, installed);
        if (!application) {
            continue;
        }
        if (!ownBundle.isEmpty() && application->Path.compare(ownBundle, Qt::CaseInsensitive) == 0) {
            continue; // the program does not list itself
        }
        // The entry's own Name and Icon; its file name is an identifier.
        const QString title = application->Name.isEmpty() ? QFileInfo(application->Path).completeBaseName()
                                                          : application->Name;
        // A caption is plain text: a doubled "&" shows as one and marks no key.
        auto* item = new MakerAppMenuItem(QString(title).replace(QLatin1Char('&'), QStringLiteral("&&")),
                                          application->Path);
        item->BundleUID = identifier;
        item->setIcon(Platform::TheWorkspace().IconForFile(application->Path));
        items.append({title, item});
        taken << identifier;
    }
    std::stable_sort(items.begin(), items.end(),
                     [](const auto& a, const auto& b) { return a.first.compare(b.first, Qt::CaseInsensitive) < 0; });

    if (items.isEmpty()) {
        if (submenu) {
            submenu->setVisible(false);
        }
        if (divider) {
            divider->setVisible(false);
        }
        return;
    }
    QMenu* menu = submenu ? submenu->menu() : nullptr;
    for (const auto& [name, item] : items) {
        if (menu) {
            item->setParent(menu);
            menu->addAction(item);
        } else {
            delete item;
        }
    }
}

} // namespace ProductWeb
