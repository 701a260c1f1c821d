// The tray's own image of the selected icon, kept until the tray's geometry
// or the appearance changes.
#include "trayicon/TrayIconController.h"

#include "core/DebugLog.h"
#include "foundation/DeferredCalls.h"
#include "foundation/PlatformWords.h"
#include "foundation/RuntimeException.h"
#include "trayicon/TrayIconControllerState.h"
#include "trayicon/TrayIconHost.h"

#include <cmath>
#include <exception>

namespace TrayIconController {

using Detail::S;

namespace {

constexpr double kTolerance = 0.0001;
constexpr int kRefreshMs = 1;
constexpr int kRetryMs = 50;

TrayIconImageRef FallbackOrDefault(const TrayIconImageRef& fallback)
{
    return fallback ? fallback : DefaultImage(18.0);
}

QString GeometryRefreshKey()
{
    return QStringLiteral("TrayIconController.RefreshStatusGeometry");
}

void ScheduleGeometryRefresh(int ms)
{
    DeferredCalls::CallLater(GeometryRefreshKey(), ms, [] { RefreshStatusGeometry(); });
}

// The pointer is not owned, so an installed host must stay alive until another one, or null, is
// installed.
TrayIconHost*& InstalledHost()
{
    static TrayIconHost* host = nullptr;
    return host;
}

} // namespace

void InstallHost(TrayIconHost* host)
{
    InstalledHost() = host;
}

// Without an installed host this returns a plain TrayIconHost, so callers need no null check.
TrayIconHost& Host()
{
    static TrayIconHost none;
    return InstalledHost() ? *InstalledHost() : none;
}

TrayIconImageRef CurrentImage(const TrayIconImageRef& fallback)
{
    if (!S().Loaded) {
        Load();
    }
    if (!S().Selected || S().Selected->Kind().compare(QLatin1String("default"), Qt::CaseInsensitive) == 0) {
        return FallbackOrDefault(fallback);
    }
    const double points = StatusIconPoints();
    const double widthLimit = StatusTextWidthLimit();
    if (S().CurrentImage && std::abs(points - S().CurrentPoints) < kTolerance
        && std::abs(widthLimit - S().CurrentWidthLimit) < kTolerance) {
        return S().CurrentImage;
    }
    try {
        S().CurrentImage = NativeForChoice(S().Selected.get(), points);
        S().CurrentPoints = points;
        S().CurrentWidthLimit = widthLimit;
    } catch (const RuntimeException&) {
        // With no image kept, the next call tries to draw again instead of repeating this failure
        // from the cache.
        S().CurrentImage.reset();
    }
    if (S().CurrentImage) {
        // Clears an earlier "unavailable" sentence once drawing works. The sentence of a failed
        // load survives, because that load selects the default, which returns above.
        S().Status.clear();
        return S().CurrentImage;
    }
    S().Status = Detail::SavedIconUnavailable();
    return FallbackOrDefault(fallback);
}

// Drops the pictures but keeps the selection; the next CurrentImage call draws afresh.
void RefreshAppearance()
{
    S().CurrentImage.reset();
    S().Thumbnails.reset();
    S().ThumbnailOrder.clear();
}

void StatusGeometryChanged()
{
    // Cancelling first restarts the short wait on each change, and leaves no refresh pending when
    // there is no icon.
    CancelGeometryRefresh();
    if (Host().HasIcon()) {
        ScheduleGeometryRefresh(kRefreshMs);
    }
}

void RefreshStatusGeometry()
{
    TrayIconHost& host = Host();
    if (!host.HasIcon()) {
        return;
    }
    if (host.MenuIsOpen()) {
        // The image is not exchanged while the menu is open; this checks again every 50 ms until
        // it closes.
        ScheduleGeometryRefresh(kRetryMs);
        return;
    }
    try {
        const TrayIconImageRef image = CurrentImage(host.OwnImage());
        // Compares pointers, not pixels: CurrentImage returns the same object while the geometry
        // holds, so an unchanged icon is not set again.
        if (image && host.ShownImage() != image) {
            host.ShowImage(image);
        }
    } catch (const std::exception& exception) {
        DebugLogging::LogDebugLine(QStringLiteral("Vantrel could not resize its ") + PlatformWords::MenuBarIcon()
                                   + QStringLiteral(": ") + QString::fromUtf8(exception.what()));
    }
}

void CancelGeometryRefresh()
{
    DeferredCalls::Cancel(GeometryRefreshKey());
}

} // namespace TrayIconController
