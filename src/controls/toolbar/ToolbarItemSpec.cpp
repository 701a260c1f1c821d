/*
 * Fills in toolbar item descriptions; the longer constructor builds on the shorter one and then
 * adjusts the 2x picture's resolution.
 */
#include "controls/toolbar/ToolbarItemSpec.h"

#include "foundation/DualPicture.h"
#include "foundation/PictureDrawing.h"

namespace {

constexpr int kItemPoints = 32;

} // namespace

// Items built here start with IconIsTemplate true, whereas a default-constructed description has
// it false.
ToolbarItemSpec::ToolbarItemSpec(const QString& identifier, const QString& caption, const QVariant& tag,
                                 const std::shared_ptr<DualPicture>& icon, qint64 style, bool enabled, bool pressed)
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

ToolbarItemSpec::ToolbarItemSpec(const QString& identifier, const QString& caption, const QVariant& tag,
                                 const std::shared_ptr<DualPicture>& icon,
                                 const std::shared_ptr<DualPicture>& selectedIcon, qint64 style, bool enabled,
                                 bool pressed)
    : ToolbarItemSpec(identifier, caption, tag, icon, style, enabled, pressed)
{
    SelectedIcon = selectedIcon;
    if (Icon && !Icon->Pic2x.isNull() && Icon->Pic2x.height() > kItemPoints) {
        const double height = Icon->Pic2x.height();
        // Resolution is pixels per 72 points: a height of 64 gives 64 / 32 * 72 = 144, so the
        // picture measures 32 points. Fractions are cut off.
        PictureDrawing::SetResolution(Icon->Pic2x, static_cast<int>(height / kItemPoints * 72.0));
    }
}
