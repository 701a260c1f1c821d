#pragma once

#include <QKeySequence>
#include <QList>
#include <QMenu>
#include <QPointer>

#include <functional>

#include "statusmenu/TrayMenuItem.h"

// A menu of the status menu. It draws the hidden marker and the warning
// badges after the captions of decorated application rows, and redraws such
// a row in its highlighted colours while the highlight rests on it.
class TrayMenu : public QMenu {
    Q_OBJECT
public:
    explicit TrayMenu(const QString& title = QString(), QWidget* parent = nullptr);

    // Lets the menu restyle the item's title while it is highlighted.
    void RetainStyledItem(TrayMenuItem* item);
    // The highlighted row changed; null when none is highlighted.
    void WillHighlightItem(QAction* item);

    // Fills the menu just before it is first shown: submenus that are never
    // opened cost nothing at each opening of the status menu.
    void SetFiller(std::function<void(TrayMenu*)> filler);
    // Fills it now when it has not been filled yet.
    void EnsureFilled();
    // Empties the menu for the filler, to be filled again when next shown: a
    // submenu the status menu has at every build is kept, not made anew.
    void Refill(std::function<void(TrayMenu*)> filler);

    const QList<QPointer<TrayMenuItem>>& StyledItems() const { return mStyledItems; }
    TrayMenuItem* HighlightedApplication() const { return mHighlightedApplication; }
    // The menu whose row opened this one while it is shown as a submenu;
    // null for the status menu itself.
    QMenu* OpenedFrom() const { return mOpenedFrom; }
    // Places the open menu again after its rows changed while it was open:
    // where it would have opened with these rows, beside the menu whose row
    // opened it and on the screen.
    void PlaceAgain();
    // Runs the row of this menu or of the menus that opened it whose
    // shortcut the key is, closing them all first, as choosing it would:
    // an open menu holds the keyboard, so the application's shortcuts never
    // see the key. False when no enabled row has that shortcut.
    bool RunShortcut(const QKeySequence& key);
    // The width of the room a decorated row's style option keeps after its
    // caption for the marker and badges; 0 for any other row.
    static int DecorationRoom(const QStyleOptionMenuItem& option);

protected:
    bool event(QEvent* event) override;
    void initStyleOption(QStyleOptionMenuItem* option, const QAction* action) const override;
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    // The menus a submenu of parent comes after, and the side they went.
    struct Chain {
        QList<QRect> Ancestors;
        bool TowardsLeft = false;
    };
    static Chain ChainBefore(QMenu* parent);
    // Where the style starts a caption, from the row's left edge.
    int TextOffset(const QStyleOptionMenuItem& option) const;

    QList<QPointer<TrayMenuItem>> mStyledItems;
    QPointer<TrayMenuItem> mHighlightedApplication;
    std::function<void(TrayMenu*)> mFiller;
    QPointer<QMenu> mOpenedFrom;
};
