#pragma once

#include "controls/ToolbarOwnerInterface.h"
#include "controls/toolbar/ToolbarItemSpec.h"

#include <QList>
#include <QPointer>
#include <QWidget>

#include <memory>

class EmbeddedToolbar;
class Toolbar;
class ToolbarItem;
class DualPicture;
class QAction;
class QMenu;

// The toolbar control of a window: a control without a face of its own that
// builds the window's toolbar from item descriptions, reports clicks on it as
// its own events, answers the View menu and the geometry store, and changes
// single buttons by name. Names match identifiers whatever their letter case.
// Main thread only.
class ToolbarController : public QWidget, public ToolbarOwnerInterface {
    Q_OBJECT
public:
    using Items = QList<std::shared_ptr<ToolbarItemSpec>>;

    explicit ToolbarController(QWidget* parent = nullptr);
    ~ToolbarController() override;

    // The window's toolbar; null until CreateToolbar and after TearDownToolbar.
    QPointer<Toolbar> WindowToolbar;
    // The descriptions handed to CreateToolbar, in order.
    Items xItems;
    // The window's scale factor, truncated, at the last CreateToolbar; 0 before.
    qint64 Scaling = 0;
    // A toolbar laid out in the window that reports through this facade; none
    // unless AttachToolbar put one here.
    QPointer<EmbeddedToolbar> xEmbeddedToolbar;

    // Closes the laid-out toolbar, builds the window's toolbar from the items
    // and attaches it. Throws NilObjectException when the control is on no
    // main window; the toolbar is then built but not attached.
    void CreateToolbar(EmbeddedToolbar* fwToolbar, const QString& identifier, bool allowCustomization, bool autosave,
                       qint64 displayMode, qint64 sizeMode, bool visible, const Items& items);
    // Takes the toolbar off the window and forgets it and the items.
    void TearDownToolbar();
    // Lets a laid-out toolbar report menu choices through this facade.
    void AttachToolbar(EmbeddedToolbar* toolbar);

    void ButtonPressed(const QString& name) override;
    void MenuItemSelected(QAction* toolbarItem, QAction* menuItem) override;

    // The toolbar's settings; neutral values and no effect without a toolbar.
    bool IsCustomizable() const;
    bool Visible() const;
    void SetVisible(bool visible);
    void ShowCustomizationDialog();
    qint64 ViewMode() const;
    void SetViewMode(qint64 mode);
    qint64 ViewSize() const;
    void SetViewSize(qint64 size);

    // Single buttons by name. Setters change every matching item; getters
    // and lookups answer for the first.
    void SetButtonEnabled(const QString& name, bool value);
    void SetButtonPushed(const QString& name, bool value);
    bool GetButtonPushed(const QString& name) const;
    void SetButtonCaption(const QString& name, const QString& caption);
    QString GetButtonCaption(const QString& name) const;
    void SetButtonIcon(const QString& name, const std::shared_ptr<DualPicture>& picture);
    void SetButtonHighlighted(const QString& name, bool value);
    void SetButtonBordred(const QString& name, bool value);
    ToolbarItem* GetToolbarItem(const QString& name) const;
    std::shared_ptr<ToolbarItemSpec> GetToolbarItemCross(const QString& name) const;

    // Window toolbar styles (1 expanded, 2 preference, 3 unified) and the
    // title-bar toolbar button have no counterpart here: they are recorded.
    qint64 WindowToolbarStyle() const { return mWindowToolbarStyle; }
    void SetWindowToolbarStyle(qint64 style) { mWindowToolbarStyle = style; }

    // The window closes: Closing, then the toolbar comes down.
    void Event_Closing();

signals:
    void Action(const std::shared_ptr<ToolbarItemSpec>& item);
    void MenuItemSelected(const std::shared_ptr<ToolbarItemSpec>& item, QAction* menuItem);
    void RequestToolbarDetails();
    void Opening();
    // The owner fills the menu, or replaces it with one of its own.
    void CreateMenuForItem(const std::shared_ptr<ToolbarItemSpec>& item, QMenu** menu);
    void Closing();

protected:
    void showEvent(QShowEvent* event) override;

private:
    QList<ToolbarItem*> Matching(const QString& name) const;
    void PopUpMenuFor(const std::shared_ptr<ToolbarItemSpec>& item);

    bool mOpened = false;
    qint64 mWindowToolbarStyle = 0;
};
