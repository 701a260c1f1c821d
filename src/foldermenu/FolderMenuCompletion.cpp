/*
 * Takes the result map of a finished worker and turns a listing into a snapshot in the cache, from
 * which BuildContents later fills menus. Requests to open something go to CompleteOpen instead. A
 * result that is accepted or fails to parse is followed by SchedulePump, while a repeated or
 * outdated one is dropped without it.
 */
#include "foldermenu/FolderMenuState.h"

#include "catalog/ApplicationCatalog.h"
#include "core/DebugLog.h"
#include "foundation/RuntimeException.h"

namespace FolderMenuController {

namespace {

// Throws on a missing key, since an invalid QVariant would pass silently as false or an empty
// string.
QVariant FolderResultValue(const QVariantMap& result, const QString& key)
{
    const auto value = result.constFind(key);
    if (value == result.constEnd()) {
        throw RuntimeException(QStringLiteral("The folder result has no \"%1\".").arg(key));
    }
    return *value;
}

// One row of the wrong type rejects the whole list, so no partly read listing reaches the cache.
QList<QVariantMap> ResultRows(const QVariantMap& result)
{
    const QVariant rows = FolderResultValue(result, QStringLiteral("rows"));
    if (rows.typeId() != QMetaType::QVariantList) {
        throw RuntimeException(QStringLiteral("The folder result's rows are not a list."));
    }
    QList<QVariantMap> taken;
    for (const QVariant& row : rows.toList()) {
        if (row.typeId() != QMetaType::QVariantMap) {
            throw RuntimeException(QStringLiteral("A folder result row is not a dictionary."));
        }
        taken.append(row.toMap());
    }
    return taken;
}

} // namespace

void Completed(FolderScanThread* worker, const QVariantMap& result)
{
    if (!worker || worker->UICompleted) {
        return;
    }
    // Set before the checks below, so even a dropped result uses up the worker's single
    // completion.
    worker->UICompleted = true;
    FolderMenuState& state = FolderMenus();
    const FolderScanRequest& request = *worker->Request;
    if (state.mClosing || request.Generation != state.mGeneration || !state.mJobs.contains(worker)) {
        return;
    }
    if (request.IsOpen()) {
        // An open that timed out is not completed here, yet the queue still moves on.
        if (!worker->OpenTimedOut) {
            CompleteOpen(worker, result);
        }
        SchedulePump();
        return;
    }
    try {
        const bool cancelled = FolderResultValue(result, QStringLiteral("cancelled")).toBool();
        if (!cancelled && ApplicationCatalog::IsFolderPinCurrentIdentity(request.Entry)) {
            auto snapshot = std::make_shared<FolderMenuSnapshot>();
            snapshot->Path = FolderResultValue(result, QStringLiteral("path")).toString();
            snapshot->RootEntry = CopyFolderIdentity(request.Entry);
            snapshot->OriginalRootKey = CacheKeyFor(request.Entry, QString(), QString());
            snapshot->RootIdentity = FolderResultValue(result, QStringLiteral("rootIdentity")).toString();
            snapshot->Identity = FolderResultValue(result, QStringLiteral("identity")).toString();
            snapshot->Failure = FolderResultValue(result, QStringLiteral("failure")).toString();
            snapshot->Overflow = FolderResultValue(result, QStringLiteral("overflow")).toBool();
            snapshot->Created = Now();
            snapshot->Rows = ResultRows(result);
            // Cached before the resolved fields are read: if one of those is missing, the error is
            // logged and this snapshot keeps the root of the request.
            CacheSnapshot(request.CacheKey, snapshot);
            if (!snapshot->Path.isEmpty()) {
                auto resolved = CopyFolderIdentity(request.Entry);
                resolved->BundlePath = FolderResultValue(result, QStringLiteral("resolvedRootPath")).toString();
                resolved->Bookmark = FolderResultValue(result, QStringLiteral("resolvedBookmark")).toString();
                resolved->Title = FolderResultValue(result, QStringLiteral("resolvedTitle")).toString();
                if (ApplicationCatalog::AcceptFolderResolution(request.Entry, resolved)) {
                    snapshot->RootEntry = CopyFolderIdentity(resolved);
                    // Cached under a second key too, because a menu that adopts the resolved root
                    // builds its key from that root.
                    CacheSnapshot(CacheKeyFor(resolved, request.RelativePath, request.ExpectedIdentity), snapshot);
                }
            }
        }
    } catch (const std::exception& error) {
        DebugLogging::LogDebugLine(QStringLiteral("Vantrel folder result could not be accepted: ")
                                   + QString::fromUtf8(error.what()));
    }
    SchedulePump();
}

} // namespace FolderMenuController
