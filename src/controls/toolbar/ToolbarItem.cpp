/*
 * Wraps one toolbar entry as a widget action whose identifier decides whether it is a space or a
 * button. A click travels from QAction::triggered to Event_Action, which may update the parent
 * toolbar's selection and then tells ButtonInterface. Image and border settings are kept in the
 * item and pushed out to the icon and the tool buttons.
 */
#include "controls/toolbar/ToolbarItem.h"

#include "controls/TemplateImage.h"
#include "controls/ToolbarOwnerInterface.h"
#include "controls/toolbar/Toolbar.h"

#include <QToolButton>

const QString ToolbarItem::kSpaceIdentifier = QStringLiteral("ToolbarSpaceItem");
const QString ToolbarItem::kFlexibleSpaceIdentifier = QStringLiteral("ToolbarFlexibleSpaceItem");

namespace {

constexpr int kItemFixedSpace = 8;

} // namespace

ToolbarItem::ToolbarItem(const QString& identifier, QObject* parent)
    : QWidgetAction(parent)
    , mIdentifier(identifier)
{
    setObjectName(identifier);
    connect(this, &QAction::triggered, this, &ToolbarItem::Event_Action);
}

ToolbarItem::~ToolbarItem()
{
    ButtonInterface = nullptr;
}

bool ToolbarItem::IsSpace() const
{
    // This comparison is case-sensitive: a differently cased space identifier counts as a button.
    return mIdentifier == kSpaceIdentifier || mIdentifier == kFlexibleSpaceIdentifier;
}

QWidget* ToolbarItem::createWidget(QWidget* parent)
{
    // Buttons are left to the toolbar, which makes a tool button for them.
    if (!IsSpace()) {
        return nullptr;
    }
    auto* spacer = new QWidget(parent);
    if (mIdentifier == kFlexibleSpaceIdentifier) {
        // The expanding policy lets this spacer take up the free width, which pushes the items
        // after it to the far end.
        spacer->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    } else {
        spacer->setFixedSize(kItemFixedSpace, kItemFixedSpace);
    }
    return spacer;
}

void ToolbarItem::SetImage(const QImage& image, bool isTemplate)
{
    mImage = image;
    mImageIsTemplate = isTemplate;
    setIcon(TemplateImage::Icon(image, isTemplate));
}

void ToolbarItem::SetBordered(bool bordered)
{
    mBordered = bordered;
    ApplyBorder();
}

void ToolbarItem::ApplyBorder()
{
    // The list also holds objects that are not tool buttons, such as the toolbar itself; the cast
    // skips them. A button made later is not covered until this runs again.
    const QList<QObject*> widgets = associatedObjects();
    for (QObject* widget : widgets) {
        if (auto* button = qobject_cast<QToolButton*>(widget)) {
            button->setAutoRaise(!mBordered);
        }
    }
}

void ToolbarItem::Event_Action()
{
    // A clicked toggle item becomes the toolbar's selection before the press
    // is reported.
    if (IsToggleButton) {
        // The selection changes only if the item's parent is a Toolbar; with another parent the
        // press is still reported.
        if (auto* toolbar = qobject_cast<Toolbar*>(parent())) {
            toolbar->SetSelectedItemIdentifier(mIdentifier);
        }
    }
    if (ButtonInterface && !IsSpace()) {
        ButtonInterface->ButtonPressed(mIdentifier);
    }
}
