/*
 * Builds menu items as actions and hands them to a menu. Each item is held by a unique_ptr until
 * the menu and icon checks have passed, so a throw frees it and leaves the menu unchanged.
 */
#include "controls/ExtensionMenu.h"

#include "foundation/DualPicture.h"
#include "foundation/NilObjectException.h"
#include "foundation/PictureDrawing.h"

#include <QAction>
#include <QIcon>
#include <QMenu>
#include <QPixmap>

#include <memory>

namespace ExtensionMenu {

namespace {

QIcon IconFromPair(DualPicture* pair)
{
    if (pair->Pic2x.isNull()) {
        throw NilObjectException(QStringLiteral("A menu icon needs the picture's 2x image."));
    }
    QImage image = PictureDrawing::Clone(pair->Pic2x);
    // Set on the clone, to leave the pair's own image as it is; 144 dots to the inch is twice 72,
    // hence the half size.
    PictureDrawing::SetResolution(image, 144);
    return QIcon(QPixmap::fromImage(image));
}

QMenu* RequireMenu(QMenu* menu)
{
    if (!menu) {
        throw NilObjectException(QStringLiteral("A menu is needed to append an item."));
    }
    return menu;
}

} // namespace

void AddSeparator(QMenu* menu)
{
    auto item = std::make_unique<QAction>();
    // No text: a style that draws a separator's text as a section title
    // would show it at the row's left edge.
    item->setSeparator(true);
    item->setProperty(kAutoEnabledProperty, false);
    item->setEnabled(false);
    RequireMenu(menu);
    // addAction() does not take ownership of an action, so the menu is made its parent and deletes
    // it.
    QAction* added = item.release();
    added->setParent(menu);
    menu->addAction(added);
}

QAction* Append(QMenu* menu, const QString& text, const QVariant& tag, bool enabled, DualPicture* icon, bool checkMark,
                const QString& name, bool autoEnabled, int index)
{
    auto item = std::make_unique<QAction>();
    if (icon) {
        item->setIcon(IconFromPair(icon));
    }
    // Captions are plain text: a doubled "&" shows as one and marks no key.
    QString caption = text;
    // "Cut & Paste" is stored as "Cut && Paste" and drawn with a single "&"; text() returns the
    // doubled form.
    item->setText(caption.replace(QLatin1Char('&'), QLatin1String("&&")));
    item->setData(tag);
    item->setEnabled(enabled);
    item->setCheckable(checkMark);
    // One flag sets both: true gives a checkable item that starts checked, false one that cannot
    // be checked.
    item->setChecked(checkMark);
    item->setObjectName(name);
    item->setProperty(kAutoEnabledProperty, autoEnabled);
    if (index != -1) {
        item->setProperty(kIndexProperty, index);
    }
    RequireMenu(menu);
    QAction* added = item.release();
    added->setParent(menu);
    menu->addAction(added);
    return added;
}

void Icon(QAction* item, DualPicture* pair)
{
    if (!item) {
        throw NilObjectException(QStringLiteral("A menu item is needed to set its icon."));
    }
    // A pair without a 2x image throws before setIcon() runs, so the old icon stays.
    item->setIcon(pair ? IconFromPair(pair) : QIcon());
}

} // namespace ExtensionMenu
