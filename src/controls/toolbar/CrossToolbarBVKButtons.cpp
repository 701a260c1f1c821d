// Changing single toolbar buttons by name.
#include "controls/toolbar/CrossToolbarBVK.h"

#include "controls/toolbar/NSToolbarBVK.h"
#include "controls/toolbar/NSToolbarItemBVK.h"
#include "core/DebugLog.h"
#include "foundation/PictureBVK.h"

namespace {

bool SameName(const QString& a, const QString& b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

} // namespace

// Collects every live item with the name, in toolbar order. Without a toolbar or a match the list
// is empty, so the setters that loop over it do nothing. The pointers are not owned and are meant
// for immediate use.
QList<NSToolbarItemBVK*> CrossToolbarBVK::Matching(const QString& name) const
{
    QList<NSToolbarItemBVK*> matches;
    if (!xMacToolbar) {
        return matches;
    }
    for (const QPointer<NSToolbarItemBVK>& item : std::as_const(xMacToolbar->xItems)) {
        if (item && SameName(item->Identifier(), name)) {
            matches.append(item);
        }
    }
    return matches;
}

void CrossToolbarBVK::SetButtonEnabled(const QString& name, bool value)
{
    for (NSToolbarItemBVK* item : Matching(name)) {
        if (item->isEnabled() != value) {
            item->setEnabled(value);
        }
    }
}

void CrossToolbarBVK::SetButtonPushed(const QString& name, bool value)
{
    if (!xMacToolbar) {
        return;
    }
    if (value) {
        // The toolbar holds one selected identifier, so pushing a button releases the one pushed
        // before.
        xMacToolbar->SetSelectedItemIdentifier(name);
    } else if (SameName(xMacToolbar->SelectedItemIdentifier(), name)) {
        xMacToolbar->SetSelectedItemIdentifier(QString());
    }
}

bool CrossToolbarBVK::GetButtonPushed(const QString& name) const
{
    return xMacToolbar && SameName(xMacToolbar->SelectedItemIdentifier(), name);
}

void CrossToolbarBVK::SetButtonCaption(const QString& name, const QString& caption)
{
    for (NSToolbarItemBVK* item : Matching(name)) {
        if (!SameName(item->text(), caption)) {
            item->setText(caption);
            // A single ampersand in a button's text marks a shortcut letter, so it is doubled to
            // be shown: "Cut & Paste" becomes "Cut && Paste". GetButtonCaption reads text(), which
            // keeps the single one.
            item->setIconText(QString(caption).replace(QLatin1Char('&'), QStringLiteral("&&")));
            item->PaletteLabel = caption;
        }
    }
}

QString CrossToolbarBVK::GetButtonCaption(const QString& name) const
{
    const QList<NSToolbarItemBVK*> matches = Matching(name);
    return matches.isEmpty() ? QString() : matches.first()->text();
}

void CrossToolbarBVK::SetButtonIcon(const QString& name, const std::shared_ptr<PictureBVK>& picture)
{
    for (NSToolbarItemBVK* item : Matching(name)) {
        // No picture means the button loses its image.
        if (!picture) {
            item->SetImage(QImage(), false);
            continue;
        }
        // The larger picture is used only at a scale of exactly 2; any other value takes Pic. The
        // item's template setting is passed on unchanged.
        item->SetImage(Scaling == 2 ? picture->Pic2x : picture->Pic, item->IconIsTemplate);
    }
}

void CrossToolbarBVK::SetButtonHighlighted(const QString& name, bool value)
{
    // At most one name is highlighted; clearing it leaves none.
    for (const std::shared_ptr<CrossToolbarItemBVK>& item : std::as_const(xItems)) {
        if (item) {
            // The flags are set on the descriptions first, because the images below are drawn from
            // them. They are kept even when there is no toolbar yet.
            item->Highlighted = value && SameName(item->Identifier, name);
        }
    }
    if (!xMacToolbar) {
        return;
    }
    bool imaged = false;
    for (const QPointer<NSToolbarItemBVK>& native : std::as_const(xMacToolbar->xItems)) {
        if (!native) {
            continue;
        }
        // Every item with a description is redrawn, not just the named one, so that the button
        // highlighted before loses its mark. Native items without a description keep their image.
        if (const std::shared_ptr<CrossToolbarItemBVK> item = GetToolbarItemCross(native->Identifier())) {
            native->SetImage(NSToolbarBVK::CreateImageBVK(static_cast<double>(Scaling), *item), false);
            imaged = true;
        }
    }
    if (!imaged) {
        CoreBasicUI::DebugLogBVK(QStringLiteral("Vantrel toolbar has no item to highlight for: ") + name);
    }
}

void CrossToolbarBVK::SetButtonBordred(const QString& name, bool value)
{
    for (NSToolbarItemBVK* item : Matching(name)) {
        item->SetBordered(value);
    }
}

NSToolbarItemBVK* CrossToolbarBVK::GetToolbarItemMac(const QString& name) const
{
    // The first match in toolbar order, or null; the toolbar's item is not handed over to the
    // caller.
    const QList<NSToolbarItemBVK*> matches = Matching(name);
    return matches.isEmpty() ? nullptr : matches.first();
}

std::shared_ptr<CrossToolbarItemBVK> CrossToolbarBVK::GetToolbarItemCross(const QString& name) const
{
    // Searches the descriptions, not the native items, so it also works without a toolbar. It
    // returns the first match, whereas ButtonPressed reports the last for ordinary items.
    for (const std::shared_ptr<CrossToolbarItemBVK>& item : std::as_const(xItems)) {
        if (item && SameName(item->Identifier, name)) {
            return item;
        }
    }
    return nullptr;
}
