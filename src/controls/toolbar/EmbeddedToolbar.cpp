/*
 * Fills a QToolBar from item descriptions and passes what the user does on it to one owner.
 * AddItem turns a description into an action that carries the identifier as its object name and
 * the style as a property. The action's signals lead to Event_Pressed and Event_MenuItemSelected,
 * which forward to ButtonInterface. The object name is the way back: ToolbarController finds the
 * description again by it.
 */
#include "controls/toolbar/EmbeddedToolbar.h"

#include "controls/ToolbarOwnerInterface.h"
#include "controls/toolbar/Toolbar.h"
#include "controls/toolbar/ToolbarItemSpec.h"
#include "foundation/DualPicture.h"

#include <QMenu>
#include <QPixmap>

namespace {

constexpr char kStyleProperty[] = "ButtonStyle";
constexpr int kBarFixedSpace = 8;

QAction* AddSpace(QToolBar* toolbar, bool flexible)
{
    // The space is a bare widget sized by its policy: Expanding takes the room left over in the
    // bar, the other kind stays 8 by 8.
    auto* spacer = new QWidget(toolbar);
    if (flexible) {
        spacer->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    } else {
        spacer->setFixedSize(kBarFixedSpace, kBarFixedSpace);
    }
    return toolbar->addWidget(spacer);
}

} // namespace

EmbeddedToolbar::EmbeddedToolbar(QWidget* parent)
    : QToolBar(parent)
{
}

void EmbeddedToolbar::AddItem(ToolbarController*, const std::shared_ptr<ToolbarItemSpec>& item)
{
    if (!item) {
        return;
    }
    // Settled before anything is built, so that the widget made and the style stored below agree.
    const qint64 style = item->Style == ToolbarItemSpec::kSeparator ? ToolbarItemSpec::kSpace : item->Style;
    QAction* button = nullptr;
    if (style == ToolbarItemSpec::kSpace || style == ToolbarItemSpec::kFlexibleSpace) {
        button = AddSpace(this, style == ToolbarItemSpec::kFlexibleSpace);
    } else {
        button = new QAction(this);
        addAction(button);
    }
    button->setObjectName(item->Identifier);
    // "&" marks a mnemonic on buttons; doubled it shows as itself.
    button->setText(QString(item->Caption).replace(QLatin1Char('&'), QStringLiteral("&&")));
    button->setData(item->Tag);
    if (item->Icon) {
        // Read once, as the item is added: a ratio of exactly 2.0 takes Pic2x, while 1.0 or 1.5
        // takes Pic.
        const bool doubled = window() && window()->devicePixelRatioF() == 2.0;
        button->setIcon(QIcon(QPixmap::fromImage(doubled ? item->Icon->Pic2x : item->Icon->Pic)));
    }
    button->setProperty(kStyleProperty, style);
    if (style == ToolbarItemSpec::kToggleButton) {
        button->setCheckable(true);
        button->setChecked(item->Pressed);
    } else if (style == ToolbarItemSpec::kDropDownMenu) {
        // The menu starts empty and is a child of the toolbar, which deletes it.
        auto* menu = new QMenu(this);
        button->setMenu(menu);
        connect(menu, &QMenu::triggered, this,
                [this, button](QAction* chosen) { Event_MenuItemSelected(button, chosen); });
    }
    button->setEnabled(item->Enabled);
    connect(button, &QAction::triggered, this, [this, button] { Event_Pressed(button); });
}

QImage EmbeddedToolbar::CreateImage(double scale, const ToolbarItemSpec& item)
{
    return Toolbar::CreateImage(scale, item);
}

qint64 EmbeddedToolbar::ButtonStyleOf(const QAction* button)
{
    // An action that did not come from AddItem lacks the property, and so reads as 0 just as null
    // does.
    return button ? button->property(kStyleProperty).toLongLong() : 0;
}

void EmbeddedToolbar::Event_Pressed(QAction* item)
{
    // Nothing hears a press before the owner is assigned.
    if (ButtonInterface && item) {
        ButtonInterface->ButtonPressed(item->objectName());
    }
}

void EmbeddedToolbar::Event_MenuItemSelected(QAction* item, QAction* menuItem)
{
    if (ButtonInterface) {
        ButtonInterface->MenuItemSelected(item, menuItem);
    }
}
