#pragma once

#include "foldermenu/FolderMenu.h"
#include "foldermenu/FolderMenuBudget.h"
#include "foldermenu/FolderMenuController.h"
#include "foldermenu/FolderScanThread.h"

#include <QHash>
#include <QIcon>
#include <QList>
#include <QPointer>
#include <QStringList>
#include <QTimer>

#include <functional>
#include <memory>

// The folder menus' module state, shared by the files of the module and
// touched only on the main thread.
struct FolderMenuState {
    bool mClosing = false;
    qint64 mGeneration = 0;
    std::shared_ptr<FolderMenuBudget> mBuildingBudget;
    bool mPumpPending = false;
    QList<FolderMenuController::RequestPtr> mQueue;
    QList<FolderScanThread*> mJobs;
    bool mHasCache = false;
    QHash<QString, FolderMenuController::SnapshotPtr> mCache;
    QStringList mCacheKeys;
    QIcon mFolderIcon;
    QIcon mDocumentIcon;
    bool mHasTypeIcons = false;
    QHash<QString, QIcon> mTypeIcons;
    bool mOpenWatchPending = false;
    QList<QPointer<FolderMenu>> mWaitingMenus;
    QTimer* mTrackingTimer = nullptr;
    bool mTrackingBusy = false;

    // The deferred pump and open watch.
    QTimer* PumpTimer = nullptr;
    QTimer* WatchTimer = nullptr;
    std::function<double()> Clock;
    std::function<void(const QString&)> MessageHook;
    int ShutdownWaitMs = 2000;
};

FolderMenuState& FolderMenus();
