#include "statusmenu/MyCocoaStatusItemMBS.h"

#include "app/App.h"
#include "platform/StatusBar.h"
#include "shortcut/MenuBarIconController.h"
#include "shortcut/MenuShortcutController.h"

#include <QGuiApplication>
#include <QMenu>
#include <QPalette>
#include <QTimer>

namespace {

// Trays show pictures as they are: a template takes the text colour here.
QIcon TrayIconOf(const MenuBarImageRef& image)
{
    return image ? image->TrayIcon(QGuiApplication::palette().color(QPalette::WindowText)) : QIcon();
}

} // namespace

MyCocoaStatusItemMBS::MyCocoaStatusItemMBS(QObject* parent)
    : QObject(parent)
{
    mMenuRequest.setSingleShot(true);
    connect(&mMenuRequest, &QTimer::timeout, this, &MyCocoaStatusItemMBS::ShowMenu);
}

MyCocoaStatusItemMBS::~MyCocoaStatusItemMBS()
{
    // The tray item first: it must not point at a menu that is gone.
    mItem.reset();
    delete mMenu.data();
}

bool MyCocoaStatusItemMBS::Create(const MenuBarImageRef& image, QString& error)
{
    if (mItem) {
        return true;
    }
    mItem = Platform::Tray().CreateItem(TrayIconOf(image), error);
    if (!mItem) {
        return false;
    }
    mImage = image;
    mItem->SetGeometryHandler([] { MenuBarIconController::StatusGeometryChanged(); });
    BuildMenu();
    mItem->SetToolTip(QStringLiteral("Vantrel"));
    mItem->SetMenu(mMenu);
    mItem->SetClickHandler([this] { RequestMenu(); });
    return true;
}

void MyCocoaStatusItemMBS::BuildMenu()
{
    mMenu = new QMenu();
    mMenu->setObjectName(QStringLiteral("StatusMenu"));
    QAction* welcome = mMenu->addAction(QStringLiteral("Getting Started…"));
    welcome->setObjectName(QStringLiteral("welcome"));
    mMenu->addSeparator();
    QAction* quit = mMenu->addAction(QStringLiteral("Quit Vantrel"));
    quit->setObjectName(QStringLiteral("quitutility"));
    connect(welcome, &QAction::triggered, this, [this] { Dispatch(QStringLiteral("welcome")); });
    connect(quit, &QAction::triggered, this, [this] { Dispatch(QStringLiteral("quitutility")); });
    connect(mMenu, &QMenu::aboutToShow, this, [this] { mTracking = true; });
    connect(mMenu, &QMenu::aboutToHide, this, [this] { mTracking = false; });
}

void MyCocoaStatusItemMBS::RequestMenu()
{
    if (mTracking || mMenuRequested) {
        return;
    }
    mMenuRequested = true;
    mMenuRequest.start(1);
}

void MyCocoaStatusItemMBS::CancelMenuRequests()
{
    mMenuRequest.stop();
    mMenuRequested = false;
}

void MyCocoaStatusItemMBS::ShowMenu()
{
    mMenuRequested = false;
    if (MenuShortcutController::NativePopupIsBlocked()) {
        return;
    }
    if (mItem && mMenu) {
        mItem->PopUpMenu(mMenu);
    }
}

void MyCocoaStatusItemMBS::SetImage(const MenuBarImageRef& image)
{
    mImage = image;
    if (mItem) {
        mItem->SetImage(TrayIconOf(image));
    }
}

void MyCocoaStatusItemMBS::Dispatch(const QString& command)
{
    ++mDispatching;
    QTimer::singleShot(1, this, [this, command] {
        --mDispatching;
        App* app = App::Instance();
        if (!app) {
            return;
        }
        if (command == QLatin1String("welcome")) {
            app->ShowWelcome();
        } else if (command == QLatin1String("quitutility")) {
            app->Quit(0);
        }
    });
}
