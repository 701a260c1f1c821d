#pragma once

#include "catalog/ApplicationCatalog.h"
#include "catalog/ApplicationCatalogState.h"
#include "platform/Backends.h"
#include "platform/FileBookmarks.h"
#include "platform/linux/DesktopEntryBundleInspector.h"
#include "platform/linux/InodeFileBookmarks.h"
#include "platform/sim/SimPreferenceDomain.h"

#include <QDir>
#include <QFile>
#include <QString>

#include <memory>

// The desktop entries the catalogue benchmarks stand on: real files in a
// folder of the benchmark's own, and pinned or excluded records of them as
// the preferences hold them.
namespace Bench {

// The desktop's data folder is this one alone (its entries in
// "applications", made here), read by the real entry reader and bookmarks,
// with preferences in memory.
inline void UseDesktopDataFolder(const QString& root)
{
    QDir().mkpath(root + QStringLiteral("/applications"));
    qputenv("XDG_DATA_HOME", QFile::encodeName(root));
    qputenv("XDG_DATA_DIRS", QFile::encodeName(root + QStringLiteral("/none")));
    Platform::ServiceSlot<Platform::BundleInspector>::Install(
        std::make_unique<Platform::Linux::DesktopEntryBundleInspector>());
    Platform::ServiceSlot<Platform::FileBookmarks>::Install(std::make_unique<Platform::Linux::InodeFileBookmarks>());
    Platform::ServiceSlot<Platform::PreferenceDomain>::Install(std::make_unique<Platform::Sim::SimPreferenceDomain>());
}

// Writes "org.example.App<number>.desktop" into the folder; returns its path.
// An entry written before is left as it is: a benchmark that sets up its
// catalogue at each repetition would otherwise leave the kernel writing a
// thousand files back while the next repetitions are timed.
inline QString WriteDesktopEntry(const QString& folder, int number)
{
    const QString id = QStringLiteral("org.example.App%1.desktop").arg(number);
    QFile file(folder + QLatin1Char('/') + id);
    if (!file.exists() && file.open(QIODevice::WriteOnly)) {
        file.write(
            QStringLiteral("[Desktop Entry]\nType=Application\nName=Application %1\nExec=true\n").arg(number).toUtf8());
    }
    return file.fileName();
}

// A pin, or an exclusion, of the entry written for that number.
inline ApplicationEntryRef DesktopEntryRecord(const QString& path, int number, bool excluded)
{
    auto record = std::make_shared<ApplicationEntry>();
    record->StableID = (excluded ? QStringLiteral("excluded:") : QStringLiteral("pin:"))
                       + ApplicationCatalog::NewUniqueText();
    record->BundlePath = path;
    record->BundleIdentifier = QStringLiteral("org.example.App%1.desktop").arg(number);
    record->Title = QStringLiteral("Application %1").arg(number);
    Platform::BookmarkError error;
    record->Bookmark = QString::fromLatin1(Platform::Bookmarks().Create(path, error).toBase64());
    record->IsPinned = !excluded;
    record->IsExcluded = excluded;
    return record;
}

} // namespace Bench
