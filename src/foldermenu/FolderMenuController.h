#pragma once

#include "catalog/ApplicationEntry.h"
#include "foldermenu/FolderMenuSnapshot.h"
#include "foldermenu/FolderMenuTarget.h"
#include "foldermenu/FolderScanRequest.h"

#include <QIcon>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantMap>

#include <functional>
#include <memory>

class FolderMenu;
class FolderMenuItem;
class FolderScanThread;
class QAction;
class QTimer;

namespace Platform {
class FolderItemHandle;
}

// The folder submenus of the status menu: pinned folders listed one level at
// a time by at most two workers, cached, shown in order, refreshed in place
// while the menu is open, and an item opened only after a worker has checked
// that it is still the item that was listed. Main thread only, except where
// an operation says otherwise.
namespace FolderMenuController {

using EntryPtr = std::shared_ptr<ApplicationEntry>;
using TargetPtr = std::shared_ptr<FolderMenuTarget>;
using SnapshotPtr = std::shared_ptr<FolderMenuSnapshot>;
using RequestPtr = std::shared_ptr<FolderScanRequest>;
using ItemPtr = std::shared_ptr<Platform::FolderItemHandle>;

// Root menus, targets and items.
EntryPtr CopyFolderIdentity(const EntryPtr& entry); // any thread
void BeginMenuSnapshot();
QString CacheKeyFor(const EntryPtr& entry, const QString& relativePath, const QString& expectedIdentity);
QString DisplayName(const QString& name);
bool ContainsPath(const QStringList& paths, const QString& path);
FolderMenu* CreateRootMenu(const EntryPtr& entry);
TargetPtr NewTarget(FolderMenu* menu, const QString& path, const QString& title, const QString& relativePath,
                    const QString& identity, const QString& kind);
FolderMenuItem* AppendItem(FolderMenu* menu, const QString& title, const TargetPtr& target, bool allowed);
void AppendMessage(FolderMenu* menu, const QString& text);
// A title as a menu shows it: "&" is no mnemonic, a long one is shortened.
QString MenuText(const QString& title);

// Icons.
QIcon GenericIcon(const QString& name, bool folder);
void AssignIcon(QAction* item, const QString& name, bool folder);

// Tracking and waiting menus.
void BeginFolderMenu(FolderMenu* menu);
void EndFolderMenu(FolderMenu* menu);
void EndTracking();
void StartTrackingTimer();
void StopTrackingTimer();
void TrackingTick(QTimer* timer);
void RemoveWaitingMenu(FolderMenu* menu);
void RefreshWaitingMenus();

// Submenu contents.
void Populate(FolderMenu* menu);
void BuildContents(FolderMenu* menu, bool rebuild);
QList<QVariantMap> SortedRows(const SnapshotPtr& snapshot);
bool ComesBefore(const QVariantMap& a, const QVariantMap& b, bool foldersFirst);

// Scan queue, pump and cache.
void QueueScan(const EntryPtr& entry, const QString& relativePath, const QString& cacheKey,
               const QString& expectedIdentity, const QString& rootIdentity);
void SchedulePump();
void Pump();
void PumpWork();
void CacheSnapshot(const QString& key, const SnapshotPtr& snapshot);
// Asks the workers to stop and waits a bounded time; one still running is
// let go without being destroyed.
void Shutdown();

// Completion.
void Completed(FolderScanThread* worker, const QVariantMap& result);

// Open-request validation; the first four on any thread.
QString ResourceIdentity(const ItemPtr& item);
QString ItemKind(const ItemPtr& item);
ItemPtr ResolveRelativeFolder(const ItemPtr& root, const QString& relativePath, QString& error);
ItemPtr ValidateOpenRequest(const ItemPtr& root, const TargetPtr& target, QString& error);
TargetPtr CopyTarget(const TargetPtr& target);
EntryPtr CurrentFolderRoot(const EntryPtr& entry, const QString& rootIdentity);

// Verified opening.
void PerformOpen(const TargetPtr& target);
void QueueOpen(const TargetPtr& target);
void ScheduleOpenWatch();
void WatchOpenRequests();
void TimedOutTarget(const TargetPtr& target);
void CompleteOpen(FolderScanThread* worker, const QVariantMap& result);
void ShowOpenError(const QString& message);

// Seconds since 1970 from the module's clock.
double Now();

} // namespace FolderMenuController
