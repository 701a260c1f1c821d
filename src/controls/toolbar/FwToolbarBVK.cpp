/*
 * Turns item descriptions into actions on a QToolBar and relays presses and menu choices to an
 * owner. AddItemBVK does the building: it names the action after the identifier, records the style
 * as a property and connects the signals to the two Event_ methods. Those look at ButtonInterface
 * when the event comes, so an owner assigned after the items were added still hears them. The
 * pointer is not owned here and must stay valid while it is set.
 */
#include "controls/toolbar/FwToolbarBVK.h"

#include "controls/ButtonInterfaceBVK.h"
#include "controls/toolbar/CrossToolbarItemBVK.h"
#include "controls/toolbar/NSToolbarBVK.h"
#include "foundation/PictureBVK.h"

#include <QMenu>
#include <QPixmap>

namespace {

constexpr char kStyleProperty[] = "ButtonStyle";
constexpr int kBarFixedSpace = 8;

QAction* AddSpace(QToolBar* toolbar, bool flexible)
{
    // Made as a child of the toolbar and wrapped in an action by addWidget, so the caller can name
    // and style a space like a button.
    auto* spacer = new QWidget(toolbar);
    if (flexible) {
        spacer->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    } else {
        spacer->setFixedSize(kBarFixedSpace, kBarFixedSpace);
    }
    return toolbar->addWidget(spacer);
}

} // namespace

FwToolbarBVK::FwToolbarBVK(QWidget* parent)
    : QToolBar(parent)
{
}

void FwToolbarBVK::AddItemBVK(CrossToolbarBVK*, const std::shared_ptr<CrossToolbarItemBVK>& item)
{
    if (!item) {
        return;
    }
    // From here on a separator is a space: it gets the fixed spacer, and kSpace is what
    // ButtonStyleOf returns for it.
    const qint64 style = item->Style == CrossToolbarItemBVK::kSeparator ? CrossToolbarItemBVK::kSpace : item->Style;
    QAction* button = nullptr;
    if (style == CrossToolbarItemBVK::kSpace || style == CrossToolbarItemBVK::kFlexibleSpace) {
        button = AddSpace(this, style == CrossToolbarItemBVK::kFlexibleSpace);
    } else {
        button = new QAction(this);
        addAction(button);
    }
    button->setObjectName(item->Identifier);
    // "&" marks a mnemonic on buttons; doubled it shows as itself.
    button->setText(QString(item->Caption).replace(QLatin1Char('&'), QStringLiteral("&&")));
    button->setData(item->Tag);
    if (item->Icon) {
        // The picture is chosen once for the window the toolbar is in now; a later change of the
        // pixel ratio does not choose again.
        const bool doubled = window() && window()->devicePixelRatioF() == 2.0;
        button->setIcon(QIcon(QPixmap::fromImage(doubled ? item->Icon->Pic2x : item->Icon->Pic)));
    }
    button->setProperty(kStyleProperty, style);
    if (style == CrossToolbarItemBVK::kToggleButton) {
        button->setCheckable(true);
        button->setChecked(item->Pressed);
    } else if (style == CrossToolbarItemBVK::kDropDownMenu) {
        auto* menu = new QMenu(this);
        button->setMenu(menu);
        // The lambda holds the button because the menu's signal names just the chosen entry, and
        // the owner is told both.
        connect(menu, &QMenu::triggered, this,
                [this, button](QAction* chosen) { Event_MenuItemSelected(button, chosen); });
    }
    button->setEnabled(item->Enabled);
    connect(button, &QAction::triggered, this, [this, button] { Event_Pressed(button); });
}

QImage FwToolbarBVK::CreateImageBVK(double scale, const CrossToolbarItemBVK& item)
{
    return NSToolbarBVK::CreateImageBVK(scale, item);
}

qint64 FwToolbarBVK::ButtonStyleOf(const QAction* button)
{
    // The property is missing on actions made elsewhere; the empty variant then converts to 0.
    return button ? button->property(kStyleProperty).toLongLong() : 0;
}

void FwToolbarBVK::Event_Pressed(QAction* item)
{
    // Nothing hears a press before the owner is assigned.
    if (ButtonInterface && item) {
        ButtonInterface->ButtonPressed(item->objectName());
    }
}

void FwToolbarBVK::Event_MenuItemSelected(QAction* item, QAction* menuItem)
{
    if (ButtonInterface) {
        ButtonInterface->MenuItemSelected(item, menuItem);
    }
}
