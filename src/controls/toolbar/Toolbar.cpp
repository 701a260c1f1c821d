/*
 * Builds the window's toolbar item by item and keeps track of which toggle is selected. AddItem
 * maps a description to a ToolbarItem, appends it to xItems and puts it on the bar; the lookups
 * and identifier lists then walk xItems. Its entries are QPointers, so an item deleted elsewhere
 * turns null and is skipped. The selection is stored as an identifier, and ShowSelection turns it
 * into check marks.
 */
#include "controls/toolbar/Toolbar.h"

#include "controls/toolbar/ToolbarController.h"
#include "controls/toolbar/ToolbarItem.h"
#include "controls/toolbar/ToolbarItemSpec.h"
#include "foundation/DualPicture.h"

#include <QActionGroup>
#include <QStyle>

Toolbar::Toolbar(const QString& identifier, QWidget* parent)
    : QToolBar(parent)
    , mIdentifier(identifier)
    , mToggles(new QActionGroup(this))
{
    setObjectName(identifier);
    setMovable(false);
    setFloatable(false);
    // At most one toggle is checked, and having none checked is allowed too, which an empty
    // selection needs.
    mToggles->setExclusionPolicy(QActionGroup::ExclusionPolicy::ExclusiveOptional);
    SetDisplayMode(0);
    SetSizeMode(0);
}

void Toolbar::AddItem(ToolbarController* facade, const std::shared_ptr<ToolbarItemSpec>& item)
{
    if (!item) {
        return;
    }
    ToolbarItem* native = nullptr;
    switch (item->Style) {
    case ToolbarItemSpec::kFlexibleSpace:
        // Spaces carry a reserved identifier in place of the description's own, and get no
        // caption, picture or ButtonInterface. Several spaces therefore share one identifier in
        // the lists below.
        native = new ToolbarItem(ToolbarItem::kFlexibleSpaceIdentifier, this);
        break;
    case ToolbarItemSpec::kSeparator:
    case ToolbarItemSpec::kSpace:
        native = new ToolbarItem(ToolbarItem::kSpaceIdentifier, this);
        break;
    default: {
        native = new ToolbarItem(item->Identifier, this);
        native->setEnabled(item->Enabled);
        if (item->Icon) {
            const bool useSelected = item->Highlighted && item->SelectedIcon;
            const DualPicture& pair = useSelected ? *item->SelectedIcon : *item->Icon;
            // Scaling is a whole number, so a window at 1.5 counts as 1 and gets Pic, while one at
            // 2 gets Pic2x. Without a facade the scale is 1.
            const double scale = facade ? static_cast<double>(facade->Scaling) : 1.0;
            native->SetImage(scale > 1 ? pair.Pic2x : pair.Pic, item->IconIsTemplate);
            native->IconIsTemplate = item->IconIsTemplate;
        }
        // Shown as given: one "&" stays one "&".
        native->setText(item->Caption);
        // Tool buttons take their label from the icon text, where a single "&" would be read as a
        // mnemonic: "Cut & Paste" is stored as "Cut && Paste".
        native->setIconText(QString(item->Caption).replace(QLatin1Char('&'), QStringLiteral("&&")));
        native->PaletteLabel = item->Caption;
        // A plain pointer that the item does not own; ToolbarController sets it to null on its
        // items before it goes away.
        native->ButtonInterface = facade;
        native->IsToggleButton = item->Style == ToolbarItemSpec::kToggleButton;
        if (native->IsToggleButton) {
            native->setCheckable(true);
            mToggles->addAction(native);
        }
        break;
    }
    }
    xItems.append(native);
    addAction(native);
    // Tab reaches the buttons as it reaches every other control; a click
    // leaves the focus where it was.
    if (QWidget* button = widgetForAction(native); button && !native->IsSpace()) {
        button->setFocusPolicy(Qt::TabFocus);
    }
    // Must follow addAction, which creates the tool button that the border is set on.
    native->ApplyBorder();
}

QImage Toolbar::CreateImage(double scale, const ToolbarItemSpec& item)
{
    const DualPicture* pair = nullptr;
    if (item.Highlighted && item.SelectedIcon) {
        pair = item.SelectedIcon.get();
    } else if (item.Icon) {
        pair = item.Icon.get();
    }
    if (!pair) {
        return {};
    }
    // Any scale above 1 takes the larger picture, so 1.5 passed here gives Pic2x.
    return scale > 1 ? pair->Pic2x : pair->Pic;
}

ToolbarItem* Toolbar::ItemForItemIdentifier(const QString& identifier, bool) const
{
    for (const QPointer<ToolbarItem>& item : xItems) {
        if (item && item->Identifier().compare(identifier, Qt::CaseInsensitive) == 0) {
            return item;
        }
    }
    return nullptr;
}

QStringList Toolbar::AllowedItemIdentifiers() const
{
    QStringList identifiers;
    for (const QPointer<ToolbarItem>& item : xItems) {
        if (item) {
            identifiers.append(item->Identifier());
        }
    }
    return identifiers;
}

QStringList Toolbar::DefaultItemIdentifiers() const
{
    return AllowedItemIdentifiers();
}

QStringList Toolbar::SelectableItemIdentifiers() const
{
    QStringList identifiers;
    for (const QPointer<ToolbarItem>& item : xItems) {
        if (item && item->IsToggleButton) {
            identifiers.append(item->Identifier());
        }
    }
    return identifiers;
}

void Toolbar::SetSelectedItemIdentifier(const QString& identifier)
{
    // Stored even when no toggle bears it; in that case ShowSelection unchecks them all.
    mSelectedIdentifier = identifier;
    ShowSelection();
}

void Toolbar::ShowSelection()
{
    bool marked = false;
    for (const QPointer<ToolbarItem>& item : xItems) {
        if (!item || !item->IsToggleButton) {
            continue;
        }
        // One selected item at most: the first of that identifier.
        const bool selected = !marked && !mSelectedIdentifier.isEmpty() && item->Identifier() == mSelectedIdentifier;
        marked = marked || selected;
        // setChecked emits toggled but not triggered, so marking the selection does not count as a
        // press.
        item->setChecked(selected);
    }
}

void Toolbar::SetDisplayMode(qint64 mode)
{
    // An unknown mode such as 7 is kept and returned by DisplayMode, while the buttons follow the
    // style as for 0.
    mDisplayMode = mode;
    switch (mode) {
    case 1:
        setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
        break;
    case 2:
        setToolButtonStyle(Qt::ToolButtonIconOnly);
        break;
    case 3:
        setToolButtonStyle(Qt::ToolButtonTextOnly);
        break;
    default:
        setToolButtonStyle(Qt::ToolButtonFollowStyle);
        break;
    }
}

void Toolbar::SetSizeMode(qint64 mode)
{
    mSizeMode = mode;
    // Only mode 2 asks for the small metric; 0 and 1 look the same.
    const int metric = style()->pixelMetric(mode == 2 ? QStyle::PM_SmallIconSize : QStyle::PM_ToolBarIconSize);
    setIconSize(QSize(metric, metric));
}
