/*
 * Acts as one entry of a toolbar, either a space or a button, told apart by two reserved
 * identifiers. A space supplies its own spacer widget through createWidget, while a button gets
 * its tool button from the toolbar. A click arrives by QAction::triggered at Event_Action, which
 * updates the toolbar's selection for a toggle and then tells ButtonInterface.
 */
#include "controls/toolbar/NSToolbarItemBVK.h"

#include "controls/ButtonInterfaceBVK.h"
#include "controls/TemplateImageBVK.h"
#include "controls/toolbar/NSToolbarBVK.h"

#include <QToolButton>

// Reserved: an item given either identifier becomes a space, and its clicks are not reported. The
// comparison is exact, letter case included.
const QString NSToolbarItemBVK::kSpaceIdentifier = QStringLiteral("ToolbarSpaceItem");
const QString NSToolbarItemBVK::kFlexibleSpaceIdentifier = QStringLiteral("ToolbarFlexibleSpaceItem");

namespace {

constexpr int kItemFixedSpace = 8;

} // namespace

NSToolbarItemBVK::NSToolbarItemBVK(const QString& identifier, QObject* parent)
    : QWidgetAction(parent)
    , mIdentifier(identifier)
{
    setObjectName(identifier);
    connect(this, &QAction::triggered, this, &NSToolbarItemBVK::Event_Action);
}

NSToolbarItemBVK::~NSToolbarItemBVK()
{
    ButtonInterface = nullptr;
}

bool NSToolbarItemBVK::IsSpace() const
{
    return mIdentifier == kSpaceIdentifier || mIdentifier == kFlexibleSpaceIdentifier;
}

QWidget* NSToolbarItemBVK::createWidget(QWidget* parent)
{
    // Buttons are left to the toolbar, which makes a tool button for them.
    if (!IsSpace()) {
        return nullptr;
    }
    auto* spacer = new QWidget(parent);
    // The flexible space grows into the room left over; the plain one stays 8 by 8.
    if (mIdentifier == kFlexibleSpaceIdentifier) {
        spacer->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    } else {
        spacer->setFixedSize(kItemFixedSpace, kItemFixedSpace);
    }
    return spacer;
}

void NSToolbarItemBVK::SetImage(const QImage& image, bool isTemplate)
{
    mImage = image;
    mImageIsTemplate = isTemplate;
    setIcon(TemplateImageBVK::Icon(image, isTemplate));
}

void NSToolbarItemBVK::SetBordered(bool bordered)
{
    // The flag is kept because a tool button exists only once the item is on a toolbar; calling
    // ApplyBorder after that brings the new button into line.
    mBordered = bordered;
    ApplyBorder();
}

void NSToolbarItemBVK::ApplyBorder()
{
    const QList<QObject*> widgets = associatedObjects();
    for (QObject* widget : widgets) {
        // The associated objects include the toolbar itself, which the cast passes over.
        // Auto-raise is the opposite of a border: the frame then shows under the pointer.
        if (auto* button = qobject_cast<QToolButton*>(widget)) {
            button->setAutoRaise(!mBordered);
        }
    }
}

void NSToolbarItemBVK::Event_Action()
{
    // A clicked toggle item becomes the toolbar's selection before the press
    // is reported.
    if (IsToggleButton) {
        // The toolbar is found as the item's parent; with another parent no selection changes, but
        // the press is still reported.
        if (auto* toolbar = qobject_cast<NSToolbarBVK*>(parent())) {
            toolbar->SetSelectedItemIdentifier(mIdentifier);
        }
    }
    if (ButtonInterface && !IsSpace()) {
        ButtonInterface->ButtonPressed(mIdentifier);
    }
}
