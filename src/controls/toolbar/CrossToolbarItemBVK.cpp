/*
 * Builds a toolbar item description from its parts. The shorter constructor stores its arguments
 * and marks the icon as a template; the longer one delegates to it, then adds the second picture
 * and sets a resolution on a tall 2x icon.
 */
#include "controls/toolbar/CrossToolbarItemBVK.h"

#include "foundation/ExtensionGraphics.h"
#include "foundation/PictureBVK.h"

namespace {

constexpr int kItemPoints = 32;

} // namespace

CrossToolbarItemBVK::CrossToolbarItemBVK(const QString& identifier, const QString& caption, const QVariant& tag,
                                         const std::shared_ptr<PictureBVK>& icon, qint64 style, bool enabled,
                                         bool pressed)
    : Identifier(identifier)
    , Tag(tag)
    , Caption(caption)
    , Enabled(enabled)
    , Style(style)
    , Icon(icon)
    , Pressed(pressed)
    , IconIsTemplate(true)
{
}

CrossToolbarItemBVK::CrossToolbarItemBVK(const QString& identifier, const QString& caption, const QVariant& tag,
                                         const std::shared_ptr<PictureBVK>& icon,
                                         const std::shared_ptr<PictureBVK>& selectedIcon, qint64 style, bool enabled,
                                         bool pressed)
    : CrossToolbarItemBVK(identifier, caption, tag, icon, style, enabled, pressed)
{
    SelectedIcon = selectedIcon;
    if (Icon && !Icon->Pic2x.isNull() && Icon->Pic2x.height() > kItemPoints) {
        // Held as a double so the division keeps its fraction: 64 high gives 64 / 32 * 72 = 144,
        // and 33 high gives 74.25, cut to 74.
        const double height = Icon->Pic2x.height();
        ExtensionGraphics::SetResolutionBVK(Icon->Pic2x, static_cast<int>(height / kItemPoints * 72.0));
    }
}
