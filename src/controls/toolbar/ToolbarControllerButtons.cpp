// Changing single toolbar buttons by name.
#include "controls/toolbar/ToolbarController.h"

#include "controls/toolbar/Toolbar.h"
#include "controls/toolbar/ToolbarItem.h"
#include "core/DebugLog.h"
#include "foundation/DualPicture.h"

namespace {

// Item names match without regard to case, so "Save" and "SAVE" address the same button throughout
// the controller.
bool SameName(const QString& a, const QString& b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

} // namespace

// Gathers the matches in toolbar order into a separate list, which the setters then walk. Without
// a toolbar the list is empty, so they do nothing. The pointers are plain ones and do not own the
// items.
QList<ToolbarItem*> ToolbarController::Matching(const QString& name) const
{
    QList<ToolbarItem*> matches;
    if (!WindowToolbar) {
        return matches;
    }
    // An entry is a QPointer that turns null once its item is deleted, hence the test before the
    // name is read.
    for (const QPointer<ToolbarItem>& item : std::as_const(WindowToolbar->xItems)) {
        if (item && SameName(item->Identifier(), name)) {
            matches.append(item);
        }
    }
    return matches;
}

void ToolbarController::SetButtonEnabled(const QString& name, bool value)
{
    for (ToolbarItem* item : Matching(name)) {
        if (item->isEnabled() != value) {
            item->setEnabled(value);
        }
    }
}

// Pushing replaces the toolbar's single selection. Releasing clears it only if this name holds it:
// with "A" selected, releasing "B" leaves "A" pushed.
void ToolbarController::SetButtonPushed(const QString& name, bool value)
{
    if (!WindowToolbar) {
        return;
    }
    if (value) {
        WindowToolbar->SetSelectedItemIdentifier(name);
    } else if (SameName(WindowToolbar->SelectedItemIdentifier(), name)) {
        WindowToolbar->SetSelectedItemIdentifier(QString());
    }
}

bool ToolbarController::GetButtonPushed(const QString& name) const
{
    return WindowToolbar && SameName(WindowToolbar->SelectedItemIdentifier(), name);
}

void ToolbarController::SetButtonCaption(const QString& name, const QString& caption)
{
    for (ToolbarItem* item : Matching(name)) {
        if (!SameName(item->text(), caption)) {
            item->setText(caption);
            // A single ampersand in button text marks a shortcut letter, so it is doubled here:
            // "Q&A" becomes "Q&&A" and shows as "Q&A". The replacement works on a copy because
            // replace() changes the string it is called on.
            item->setIconText(QString(caption).replace(QLatin1Char('&'), QStringLiteral("&&")));
            item->PaletteLabel = caption;
        }
    }
}

QString ToolbarController::GetButtonCaption(const QString& name) const
{
    const QList<ToolbarItem*> matches = Matching(name);
    return matches.isEmpty() ? QString() : matches.first()->text();
}

// A null picture clears the image of each match. Otherwise a Scaling of 2 takes Pic2x and any
// other value takes Pic.
void ToolbarController::SetButtonIcon(const QString& name, const std::shared_ptr<DualPicture>& picture)
{
    for (ToolbarItem* item : Matching(name)) {
        if (!picture) {
            item->SetImage(QImage(), false);
            continue;
        }
        item->SetImage(Scaling == 2 ? picture->Pic2x : picture->Pic, item->IconIsTemplate);
    }
}

// Works in two passes: the descriptions are marked first, then images are made from them. The
// marks are set even when there is no toolbar yet.
void ToolbarController::SetButtonHighlighted(const QString& name, bool value)
{
    // At most one name is highlighted; clearing it leaves none.
    for (const std::shared_ptr<ToolbarItemSpec>& item : std::as_const(xItems)) {
        if (item) {
            item->Highlighted = value && SameName(item->Identifier, name);
        }
    }
    if (!WindowToolbar) {
        return;
    }
    bool imaged = false;
    // Every item with a description is redrawn, not just the named one, so that the item
    // highlighted before gets its normal image back.
    for (const QPointer<ToolbarItem>& native : std::as_const(WindowToolbar->xItems)) {
        if (!native) {
            continue;
        }
        if (const std::shared_ptr<ToolbarItemSpec> item = GetToolbarItemCross(native->Identifier())) {
            native->SetImage(Toolbar::CreateImage(static_cast<double>(Scaling), *item), false);
            imaged = true;
        }
    }
    if (!imaged) {
        DebugLogging::LogDebugLine(QStringLiteral("Vantrel toolbar has no item to highlight for: ") + name);
    }
}

void ToolbarController::SetButtonBordred(const QString& name, bool value)
{
    for (ToolbarItem* item : Matching(name)) {
        item->SetBordered(value);
    }
}

ToolbarItem* ToolbarController::GetToolbarItem(const QString& name) const
{
    const QList<ToolbarItem*> matches = Matching(name);
    return matches.isEmpty() ? nullptr : matches.first();
}

// Searches the controller's own descriptions rather than the toolbar's items, so it also answers
// when there is no toolbar.
std::shared_ptr<ToolbarItemSpec> ToolbarController::GetToolbarItemCross(const QString& name) const
{
    for (const std::shared_ptr<ToolbarItemSpec>& item : std::as_const(xItems)) {
        if (item && SameName(item->Identifier, name)) {
            return item;
        }
    }
    return nullptr;
}
