#include "windows/WindowBase.h"

#include "windows/messages/MsgBox.h"

#include <QPointer>

bool WindowBase::AgreesToLoseText()
{
    // Return and Escape both keep the text: only a deliberate click lets it go.
    return MessageBoxes::MsgDialogCancelDefault(
               1, QStringLiteral("Close this window and discard what you typed?"),
               QStringLiteral("The text you typed has not been sent, and closing the window loses it."),
               QStringLiteral("Discard"), QStringLiteral("Keep Typing"), false, QString())
           == 1;
}

bool WindowBase::LetsQuitLoseText()
{
    if (mClosedForSure || mTextLossAgreed || mTextLetGoForQuit || !HoldsUnsentText()) {
        return true;
    }
    // The quit may come from the tray while the window lies behind others:
    // "this window" of the question is the one in front.
    BringBackToUser();
    const QPointer<WindowBase> self(this);
    const bool agreed = AgreesToLoseText();
    // A quit that asks nobody ran while the question was up and closed
    // everything; there is nothing left to keep.
    if (!self || ApplicationQuitting()) {
        return true;
    }
    if (agreed) {
        mTextLetGoForQuit = true;
        return true;
    }
    BringBackToUser();
    return false;
}

void WindowBase::QuitCalledOff()
{
    for (QWidget* widget : ApplicationWindows()) {
        if (auto* window = qobject_cast<WindowBase*>(widget)) {
            window->mTextLetGoForQuit = false;
        }
    }
}

void WindowBase::BringBackToUser()
{
    // The way every window of the program is brought to the front; a hidden
    // one stays hidden.
    if (isVisible()) {
        Show(QString(), false);
    }
}
