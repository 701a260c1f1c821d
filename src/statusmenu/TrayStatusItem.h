#pragma once

#include "trayicon/TrayIconImage.h"

#include <QColor>
#include <QMenu>
#include <QObject>
#include <QPointer>
#include <QTimer>

#include <memory>

namespace Platform {
class StatusBarItem;
}

// The program's icon in the tray. It has no menu of its own: a click asks
// for the status menu 1 ms later, which is built afresh and popped up at the
// icon; IsTracking holds exactly while that menu is open.
class TrayStatusItem : public QObject {
    Q_OBJECT
public:
    explicit TrayStatusItem(QObject* parent = nullptr);
    ~TrayStatusItem() override;

    // Puts the icon into the tray with the image; false with the reason in
    // error.
    bool Create(const TrayIconImageRef& image, QString& error);
    // Takes the icon out of the tray.
    void Close();

    // Unless the menu is open or already requested, opens it 1 ms later,
    // unless the pop-up is blocked then (StatusMenuItem::PopupIsBlocked).
    void RequestMenu();
    void OpenRequestedMenu();
    // Builds and shows the menu now.
    void ShowMenu();
    // Drops a requested opening.
    void CancelMenuRequests();

    bool IsMenuRequested() const { return mPopupRequested; }
    bool IsTracking() const { return mTracking; }
    // For tests that open a menu of their own in the status menu's place.
    void SetTrackingForTesting(bool tracking) { mTracking = tracking; }
    // The open menu, when one is open.
    QMenu* OpenMenu() const { return mOpenMenu; }

    // The image the icon shows, and a new one.
    TrayIconImageRef Image() const { return mImage; }
    void SetImage(const TrayIconImageRef& image);
    Platform::StatusBarItem* TrayItem() const { return mItem.get(); }
    // The colour a template icon is drawn in, from the tray's colours.
    QColor Tint() const { return mTint; }
    // Reads the tray's colours again and redraws a template icon in them.
    void TrayColoursChanged();

private:
    void MenuClosed();

    std::unique_ptr<Platform::StatusBarItem> mItem;
    TrayIconImageRef mImage;
    QColor mTint;
    QTimer mRequest;
    QPointer<QMenu> mOpenMenu;
    QMetaObject::Connection mClosedConnection;
    bool mPopupRequested = false;
    bool mTracking = false;
};
