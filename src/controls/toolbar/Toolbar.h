#pragma once

#include <QImage>
#include <QList>
#include <QPointer>
#include <QStringList>
#include <QToolBar>

#include <memory>

class ToolbarController;
class ToolbarItemSpec;
class ToolbarItem;
class QActionGroup;

// The window's toolbar, made from item descriptions: one item per
// description, in the window's order. Only toggle items can become the
// toolbar's selected item, which is how their pressed state is kept.
class Toolbar : public QToolBar {
    Q_OBJECT
public:
    explicit Toolbar(const QString& identifier, QWidget* parent = nullptr);

    QString Identifier() const { return mIdentifier; }

    // One item per description, in the order of the AddItem calls.
    QList<QPointer<ToolbarItem>> xItems;

    // Makes the item for the description at the facade's scale and adds it.
    void AddItem(ToolbarController* facade, const std::shared_ptr<ToolbarItemSpec>& item);
    // The picture the description calls for now: its selected icon while
    // highlighted, else its icon; the 2x picture above scale 1. Null for none.
    static QImage CreateImage(double scale, const ToolbarItemSpec& item);

    // The first item of that identifier (letter case aside); null for none.
    ToolbarItem* ItemForItemIdentifier(const QString& identifier, bool willBeInserted) const;
    // Every item's identifier in order, duplicates kept.
    QStringList AllowedItemIdentifiers() const;
    QStringList DefaultItemIdentifiers() const;
    // The identifiers of the toggle items.
    QStringList SelectableItemIdentifiers() const;

    // The identifier of the selected toggle item; it may name no item.
    QString SelectedItemIdentifier() const { return mSelectedIdentifier; }
    void SetSelectedItemIdentifier(const QString& identifier);

    // 0 default, 1 icon and label, 2 icon only, 3 label only; kept unchecked.
    qint64 DisplayMode() const { return mDisplayMode; }
    void SetDisplayMode(qint64 mode);
    // 0 default, 1 regular, 2 small; kept unchecked.
    qint64 SizeMode() const { return mSizeMode; }
    void SetSizeMode(qint64 mode);

    // The desktop offers no palette to customise a toolbar; the settings are
    // kept so the View menu can read them.
    bool AllowsUserCustomization = false;
    bool AutosavesConfiguration = false;
    void RunCustomizationPalette() {}

private:
    void ShowSelection();

    QString mIdentifier;
    QString mSelectedIdentifier;
    QActionGroup* mToggles = nullptr;
    qint64 mDisplayMode = 0;
    qint64 mSizeMode = 0;
};
