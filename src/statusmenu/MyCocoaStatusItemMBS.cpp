#include "statusmenu/MyCocoaStatusItemMBS.h"

#include "app/App.h"
#include "platform/StatusBar.h"
#include "shortcut/MenuBarIconController.h"

#include <QMenu>
#include <QTimer>

MyCocoaStatusItemMBS::MyCocoaStatusItemMBS(QObject* parent)
    : QObject(parent)
{
}

MyCocoaStatusItemMBS::~MyCocoaStatusItemMBS()
{
    // The tray item first: it must not point at a menu that is gone.
    mItem.reset();
    delete mMenu.data();
}

bool MyCocoaStatusItemMBS::Create(QString& error)
{
    if (mItem) {
        return true;
    }
    mItem = Platform::Tray().CreateItem(MenuBarIconController::MenuBarImage(), error);
    if (!mItem) {
        return false;
    }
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
    QTimer::singleShot(1, this, &MyCocoaStatusItemMBS::ShowMenu);
}

void MyCocoaStatusItemMBS::ShowMenu()
{
    mMenuRequested = false;
    if (mItem && mMenu) {
        mItem->PopUpMenu(mMenu);
    }
}

void MyCocoaStatusItemMBS::UpdateImage()
{
    if (mItem) {
        mItem->SetImage(MenuBarIconController::MenuBarImage());
    }
}

void MyCocoaStatusItemMBS::Dispatch(const QString& command)
{
    QTimer::singleShot(1, this, [command] {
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
