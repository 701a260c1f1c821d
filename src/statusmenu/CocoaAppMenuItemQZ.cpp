/*
 * A menu action that queues its command token and target application with StatusMenuItem when
 * triggered, and carries the images that decorate its title.
 */
#include "statusmenu/CocoaAppMenuItemQZ.h"

#include "statusmenu/StatusMenuItem.h"
#include "statusmenu/StatusMenuRowAccessible.h"

CocoaAppMenuItemQZ::CocoaAppMenuItemQZ(const QString& title, QObject* parent)
    : QAction(title, parent)
{
    connect(this, &QAction::triggered, this, &CocoaAppMenuItemQZ::Chosen);
    StatusMenuRowAccessible::Install();
}

// Each image adds one thinSpace: with a space of 2, a title image of 10 and two badges of 8, the
// width is 12 + 10 + 10 = 32.
double CocoaAppMenuItemQZ::DecorationWidth(double thinSpace) const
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

void CocoaAppMenuItemQZ::ClearDecorations()
{
    TitleColour = QColor();
    HiddenTitleImage = QPixmap();
    ResourceTitleImages.clear();
}

void CocoaAppMenuItemQZ::Chosen()
{
    StatusMenuItem::QueueAction(CommandToken, TargetApplication);
}
