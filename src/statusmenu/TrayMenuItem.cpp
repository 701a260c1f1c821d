/*
 * Sums the room a row's marker and badges take, resets that decoration, and turns the choice of a
 * row into a queued command.
 */
#include "statusmenu/TrayMenuItem.h"

#include "statusmenu/StatusMenuItem.h"
#include "statusmenu/StatusMenuRowAccessible.h"

TrayMenuItem::TrayMenuItem(const QString& title, QObject* parent)
    : QAction(title, parent)
{
    connect(this, &QAction::triggered, this, &TrayMenuItem::Chosen);
    StatusMenuRowAccessible::Install();
}

// Each picture brings its own gap before it: with a thinSpace of 2, a marker 10 wide and two
// badges 12 wide give 12 + 14 + 14 = 40.
double TrayMenuItem::DecorationWidth(double thinSpace) const
{
    double width = 0;
    if (!HiddenTitleImage.isNull()) {
        width += thinSpace + HiddenTitleImage.deviceIndependentSize().width();
    }
    for (const QPixmap& badge : ResourceTitleImages) {
        width += thinSpace + badge.deviceIndependentSize().width();
    }
    return width;
}

void TrayMenuItem::ClearDecorations()
{
    // A new row has none; a blank picture is not free to make.
    if (!TitleColour.isValid() && !IsDecorated()) {
        return;
    }
    TitleColour = QColor();
    HiddenTitleImage = QPixmap();
    ResourceTitleImages.clear();
}

void TrayMenuItem::Chosen()
{
    StatusMenuItem::QueueAction(CommandToken, TargetApplication);
}
