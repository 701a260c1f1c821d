// The tray's own image of the selected icon, kept until the tray's geometry
// or the appearance changes.
#include "foundation/DeferredCalls.h"
#include "foundation/PlatformWords.h"
#include "shortcut/MenuBarIconController.h"

#include "core/DebugLog.h"
#include "foundation/GlobalMethodsExceptions.h"
#include "shortcut/MenuBarIconControllerState.h"
#include "statusmenu/StatusMenuItem.h"
#include "statusmenu/TrayStatusItem.h"

#include <cmath>
#include <exception>

namespace MenuBarIconController {

using Detail::S;

namespace {

// Sizes are computed doubles, so the cache test accepts tiny differences instead of asking for
// exact equality.
constexpr double kTolerance = 0.0001;
constexpr int kRefreshMs = 1;
constexpr int kRetryMs = 50;

MenuBarImageRef FallbackOrDefault(const MenuBarImageRef& fallback)
{
    return fallback ? fallback : DefaultImage(18.0);
}

} // namespace

namespace Detail {

QString GeometryRefreshCall()
{
    return QStringLiteral("MenuBarIconController.GeometryRefresh");
}

} // namespace Detail

MenuBarImageRef CurrentImage(const MenuBarImageRef& fallback)
{
    if (!S().Loaded) {
        Load();
    }
    // No selection and the kind "default", in whatever letter case, both skip the cache and use
    // the caller's image.
    if (!S().Selected || S().Selected->Kind().compare(QLatin1String("default"), Qt::CaseInsensitive) == 0) {
        return FallbackOrDefault(fallback);
    }
    const double points = StatusIconPoints();
    const double widthLimit = StatusTextWidthLimit();
    // The cached image depends on both the icon size and the text width limit, so a change of
    // either draws it again.
    if (S().CurrentImage && std::abs(points - S().CurrentPoints) < kTolerance
        && std::abs(widthLimit - S().CurrentWidthLimit) < kTolerance) {
        return S().CurrentImage;
    }
    try {
        S().CurrentImage = NativeForChoice(S().Selected.get(), points);
        S().CurrentPoints = points;
        S().CurrentWidthLimit = widthLimit;
    } catch (const RuntimeException&) {
        // Without this reset the image of the old size would still be held and returned below as
        // if drawing had worked. Exceptions of other types pass to the caller.
        S().CurrentImage.reset();
    }
    if (S().CurrentImage) {
        S().Status.clear();
        return S().CurrentImage;
    }
    // The failed result is not cached: with CurrentImage null, the next call tries to draw again.
    S().Status = Detail::SavedIconUnavailable();
    return FallbackOrDefault(fallback);
}

void RefreshAppearance()
{
    S().CurrentImage.reset();
    S().Thumbnails.reset();
    S().ThumbnailOrder.clear();
}

void StatusGeometryChanged()
{
    // Cancelling first folds a burst of changes into one refresh, and also drops a pending one
    // when there is no tray item.
    DeferredCalls::Cancel(Detail::GeometryRefreshCall());
    if (StatusMenuItem::eStatusItem()) {
        DeferredCalls::CallLater(Detail::GeometryRefreshCall(), kRefreshMs, [] { RefreshStatusGeometry(); });
    }
}

void RefreshStatusGeometry()
{
    TrayStatusItem* item = StatusMenuItem::eStatusItem();
    if (!item) {
        return;
    }
    // The image is not swapped while the item is being tracked. The check repeats every 50 ms
    // until tracking ends or the item is gone.
    if (item->IsTracking()) {
        DeferredCalls::CallLater(Detail::GeometryRefreshCall(), kRetryMs, [] { RefreshStatusGeometry(); });
        return;
    }
    try {
        const MenuBarImageRef image = CurrentImage(StatusMenuItem::DefaultIcon());
        // Compares references, so an unchanged cached image does not set the tray item again.
        if (image && item->Image() != image) {
            item->SetImage(image);
        }
    } catch (const std::exception& exception) {
        CoreBasicUI::LogDebugLine(QStringLiteral("Vantrel could not resize its ") + PlatformWords::MenuBarIcon()
                                  + QStringLiteral(": ") + QString::fromUtf8(exception.what()));
    }
}

void CancelGeometryRefresh()
{
    DeferredCalls::Cancel(Detail::GeometryRefreshCall());
}

} // namespace MenuBarIconController
