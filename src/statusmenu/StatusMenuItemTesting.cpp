/*
 * Lets tests read and steer the state that the status menu keeps in State(). The two functions
 * that hand out the menu or its rows first make a rebuild that is still owed; the others leave it
 * pending. Force quit answers travel through the message boxes' shown hook, and a flag here
 * remembers whether this code set that hook.
 */
#include "statusmenu/StatusMenuItemTesting.h"

#include "statusmenu/StatusMenuItem.h"
#include "statusmenu/StatusMenuState.h"
#include "statusmenu/TrayStatusItem.h"
#include "windows/messages/MessageBoxTesting.h"

#include <QAbstractButton>
#include <QMessageBox>

#include <utility>

namespace {

// The force quit question is answered on screen, where the program asks it.
bool gAnswersForceQuit = false;

// Without a status item, or while it is tracking, nothing is built: mStale stays set and the
// callers hand out what is there.
void BuildIfStale()
{
    TrayStatusItem* item = StatusMenuItem::State().eStatusItem.data();
    if (StatusMenuItem::State().mStale && item && !item->IsTracking()) {
        StatusMenuItem::BuildCurrentMenu();
    }
}

} // namespace

namespace StatusMenuItemTesting {

void Reset()
{
    StatusMenuItem::RemoveMenu();
    SetForceQuitAnswer(nullptr);
}

void SetForceQuitAnswer(std::function<bool(const QString&)> answer)
{
    if (!answer) {
        // Cleared just when it was set here, so a Reset leaves alone a hook that a test installed
        // itself.
        if (std::exchange(gAnswersForceQuit, false)) {
            MessageBoxTesting::SetShownHook({});
        }
        return;
    }
    gAnswersForceQuit = true;
    MessageBoxTesting::SetShownHook([answer = std::move(answer)](QWidget* window) {
        auto* question = qobject_cast<QMessageBox*>(window);
        if (!question) {
            return;
        }
        // The button is found by its exact caption; with no match nothing is clicked.
        const QString pressed = answer(question->text()) ? QStringLiteral("Force Quit") : QStringLiteral("Cancel");
        const auto buttons = question->buttons();
        for (QAbstractButton* button : buttons) {
            if (button->text() == pressed) {
                button->click();
                return;
            }
        }
    });
}

int PendingDispatches()
{
    return StatusMenuItem::State().mPendingDispatches;
}

void SetStatusItem(TrayStatusItem* item)
{
    StatusMenuItem::State().eStatusItem = item;
}

QMenu* CurrentMenu()
{
    BuildIfStale();
    return StatusMenuItem::State().mCurrentMenu.data();
}

QList<QAction*> SavedMenuRefs()
{
    BuildIfStale();
    QList<QAction*> items;
    // An item deleted since the build comes out as null, so positions still match the order made.
    for (const QPointer<QAction>& item : StatusMenuItem::State().mSavedMenuRefs) {
        items.append(item.data());
    }
    return items;
}

bool IsDispatching()
{
    return StatusMenuItem::State().mDispatching;
}

} // namespace StatusMenuItemTesting
