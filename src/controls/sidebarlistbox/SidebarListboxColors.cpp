/*
 * Maps each colour of the list to a group and role of the application palette through Role.
 * Active, Inactive and Disabled groups tell the focused, unfocused and disabled looks apart.
 * Several functions share one role, such as TableBackground and ControlBackground, so they give
 * the same colour.
 */
#include "controls/sidebarlistbox/SidebarListboxColors.h"

#include "platform/Appearance.h"

#include <QApplication>
#include <QPalette>

namespace {

QColor Role(QPalette::ColorGroup group, QPalette::ColorRole role)
{
    return QApplication::palette().color(group, role);
}

} // namespace

namespace SidebarListboxColors {

bool IsDark()
{
    if (Platform::ServiceSlot<Platform::Appearance>::IsInstalled()) {
        return Platform::DesktopAppearance().IsDark();
    }
    // A window darker than its own text means a dark desktop: lightness 30 against 220 gives true.
    return Role(QPalette::Active, QPalette::Window).lightness()
           < Role(QPalette::Active, QPalette::WindowText).lightness();
}

QColor TableBackground()
{
    return Role(QPalette::Active, QPalette::Base);
}

QColor AlternatingContentBackground(int index)
{
    // An index other than 0 gives the alternate colour.
    return Role(QPalette::Active, index == 0 ? QPalette::Base : QPalette::AlternateBase);
}

QColor Grid()
{
    return Role(QPalette::Active, QPalette::Mid);
}

QColor ControlShadow()
{
    return Role(QPalette::Active, QPalette::Dark);
}

QColor ControlBackground()
{
    return Role(QPalette::Active, QPalette::Base);
}

QColor QuaternaryLabel()
{
    QColor faint = Role(QPalette::Active, QPalette::Text);
    // Alpha runs to 255, so the fill lets most of what lies under it show through.
    faint.setAlpha(26);
    return faint;
}

QColor Text()
{
    return Role(QPalette::Active, QPalette::Text);
}

QColor DisabledControlText()
{
    return Role(QPalette::Disabled, QPalette::Text);
}

QColor UnemphasizedSelectedText()
{
    return Role(QPalette::Inactive, QPalette::Text);
}

QColor SelectedContentBackground()
{
    return Role(QPalette::Active, QPalette::Highlight);
}

QColor UnemphasizedSelectedContentBackground()
{
    return Role(QPalette::Inactive, QPalette::Highlight);
}

QColor DarkHighlight()
{
    return Role(QPalette::Active, QPalette::Highlight);
}

QColor InactiveHighlight()
{
    return Role(QPalette::Inactive, QPalette::Highlight);
}

} // namespace SidebarListboxColors
