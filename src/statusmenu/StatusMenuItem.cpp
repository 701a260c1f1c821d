/*
 * Keeps the single shared state of the status menu and manages the life of the tray icon around
 * it. Creation makes the status item, checks for a tray and hands over the first image, but builds
 * no menu: it only sets the stale mark, which Refresh sets again after later changes. Removal
 * undoes this step by step and doubles as the cleanup for a creation that failed halfway.
 */
#include "statusmenu/StatusMenuItem.h"

#include "controls/ModalInteraction.h"
#include "core/DebugLog.h"
#include "core/UserMessage.h"
#include "foundation/PlatformWords.h"
#include "platform/MemoryRelease.h"
#include "platform/StatusBar.h"
#include "statusmenu/StatusMenuNotifier.h"
#include "statusmenu/StatusMenuParts.h"
#include "statusmenu/StatusMenuState.h"
#include "statusmenu/TrayStatusItem.h"
#include "windows/WindowHelpers.h"

#include <QCoreApplication>
#include <QMenu>
#include <QPointer>
#include <QTimer>

#include <exception>

namespace StatusMenuItem {

namespace {

// Glibc keeps the pages a released menu freed, so the resident size would
// creep up with every opening; give them back once menus have rested a
// while. Not at once: the next opening would fault every page in again.
constexpr int kReturnMemoryDelayMs = 3000;

// Every call restarts the same timer, so memory goes back once, 3000 ms after the last menu is
// destroyed: with menus gone at 0 and 500 ms, that is at 3500. The application owns the timer, and
// the QPointer reads null if it has been deleted.
void ReturnMenuMemoryLater()
{
    static QPointer<QTimer> timer;
    if (!timer) {
        timer = new QTimer(QCoreApplication::instance());
        timer->setSingleShot(true);
        timer->setInterval(kReturnMemoryDelayMs);
        QObject::connect(timer, &QTimer::timeout, timer, [] { Platform::ReturnFreedMemory(); });
    }
    timer->start();
}

QString CannotCreateSentence()
{
    return QStringLiteral("Vantrel could not create its ") + PlatformWords::MenuBarIcon()
           + QStringLiteral(". Please restart the app.");
}

} // namespace

StatusMenuState& State()
{
    static StatusMenuState state;
    return state;
}

// Deletion is left to the event loop, so a menu that is still inside one of its own signals is not
// destroyed under it. Entries whose menu is already gone are skipped.
void ReleaseMenus(const QList<QPointer<QMenu>>& menus)
{
    for (const QPointer<QMenu>& menu : menus) {
        if (menu) {
            QObject::connect(menu, &QObject::destroyed, QCoreApplication::instance(), [] { ReturnMenuMemoryLater(); });
            menu->deleteLater();
        }
    }
}

void ShowMessage(const QString& sentence)
{
    WindowHelpers::ActivateApplication();
    UserMessage::Show(sentence);
}

QString CreateMenu()
{
    StatusMenuState& state = State();
    if (state.eStatusItem) {
        // A complete icon is kept, so a second call changes nothing. One without its default
        // image, or with neither a menu nor the stale mark, is torn down and made again.
        if (state.DefaultIcon && (state.mCurrentMenu || state.mStale)) {
            return QString();
        }
        RemoveMenu();
    }
    QString result;
    try {
        auto* item = new TrayStatusItem(QCoreApplication::instance());
        // Recorded apart from eStatusItem so that RemoveMenu deletes only an item made here.
        state.mCreatedItem = item;
        state.eStatusItem = item;
        if (!Platform::Tray().IsAvailable()) {
            result = QStringLiteral("Vantrel cannot start because this desktop has no ") + PlatformWords::MenuBar()
                     + QStringLiteral(" or StatusNotifierItem host for its icon.");
        } else {
            state.DefaultIcon = Parts().DefaultImage(kIconPoints);
            QString error;
            if (!item->Create(Parts().CurrentImage(state.DefaultIcon), error)) {
                DebugLogging::LogDebugLine(QStringLiteral("Vantrel menu creation failed: ") + error);
                result = CannotCreateSentence();
            } else {
                // Built when first wanted: every opening builds it afresh,
                // and a tray program at rest need not hold one (nor the
                // fonts and pictures it draws with).
                state.mStale = true;
            }
        }
    } catch (const std::exception& exception) {
        DebugLogging::LogDebugLine(QStringLiteral("Vantrel menu creation failed: ")
                                   + QString::fromUtf8(exception.what()));
        result = CannotCreateSentence();
    }
    // Covers failures reported by value and by exception alike; the item is already in the state
    // before the first check, so RemoveMenu can find it.
    if (!result.isEmpty()) {
        RemoveMenu();
    }
    return result;
}

void RemoveMenu()
{
    // Sent before anything is torn down, so directly connected listeners still find the status
    // item in place.
    emit Notifier().IconRemoved();
    StatusMenuState& state = State();
    state.mDispatchContext.reset();
    state.mPendingDispatches = 0;
    if (TrayStatusItem* item = state.eStatusItem.data()) {
        item->CancelMenuRequests();
        if (item->IsTracking() && state.mCurrentMenu) {
            // A failure to hide the menu is logged and goes no further, so the icon and the
            // remaining state are still cleaned up.
            try {
                state.mCurrentMenu->hide();
            } catch (const std::exception& exception) {
                DebugLogging::LogDebugLine(QStringLiteral("Vantrel could not dismiss its menu during cleanup: ")
                                           + QString::fromUtf8(exception.what()));
            }
        }
        item->Close();
        if (item == state.mCreatedItem) {
            delete item;
        }
        state.eStatusItem = nullptr;
    }
    state.mCreatedItem = nullptr;
    state.mCurrentMenu = nullptr;
    state.mStale = false;
    // The exchange empties the list first, so the state no longer refers to these menus while they
    // wait for deletion.
    ReleaseMenus(std::exchange(state.mSavedNativeMenus, {}));
    state.mActionsMenu = nullptr;
    state.mHelpMenu = nullptr;
    state.mSavedMenuRefs.clear();
    state.DefaultIcon.reset();
    state.mDispatching = false;
}

void Refresh()
{
    TrayStatusItem* item = State().eStatusItem.data();
    if (item && !item->IsTracking()) {
        State().mStale = true;
    }
}

void UpdateMenuBarIcon()
{
    TrayStatusItem* item = State().eStatusItem.data();
    if (!item) {
        return;
    }
    if (item->IsTracking()) {
        static QPointer<QTimer> retry;
        if (!retry) {
            // The item owns the timer, so deleting the item also ends a pending retry; the
            // QPointer then reads null and the next item gets its own timer. Repeated calls
            // restart the 40 ms instead of adding up.
            retry = new QTimer(item);
            retry->setSingleShot(true);
            QObject::connect(retry, &QTimer::timeout, item, [] { UpdateMenuBarIcon(); });
        }
        retry->start(40);
        return;
    }
    item->SetImage(Parts().CurrentImage(State().DefaultIcon));
}

TrayStatusItem* eStatusItem()
{
    return State().eStatusItem.data();
}

TrayIconImageRef DefaultIcon()
{
    return State().DefaultIcon;
}

StatusMenuNotifier& Notifier()
{
    // Never deleted: status items tell it from their destructors, which may
    // run at exit after the statics of other files are gone.
    static auto* notifier = new StatusMenuNotifier;
    return *notifier;
}

void InstallParts(StatusMenuParts* parts)
{
    State().mParts = parts;
}

StatusMenuParts& Parts()
{
    static StatusMenuParts none;
    return State().mParts ? *State().mParts : none;
}

void SetPopupBlocked(bool blocked)
{
    State().mPopupBlocked = blocked;
}

bool PopupIsBlocked()
{
    if (State().mPopupBlocked) {
        return true;
    }
    try {
        return ModalInteraction::Active();
    } catch (const std::exception& exception) {
        DebugLogging::LogDebugLine(QStringLiteral("Vantrel could not check modal state before opening its menu: ")
                                   + QString::fromUtf8(exception.what()));
        // An unknown modal state counts as blocked, so the menu stays shut instead of opening over
        // a dialog that may be there.
        return true;
    }
}

void SetProgramCommandHandler(ProgramCommandHandler handler)
{
    // An empty handler is allowed: PerformAction tests for it, and program commands then only mark
    // the menu for rebuilding.
    State().mProgramCommands = std::move(handler);
}

} // namespace StatusMenuItem
