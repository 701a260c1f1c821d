#pragma once

#include "support/EventLoop.h"
#include "windows/messages/MessageBoxTesting.h"
#include "windows/messages/MessagePane.h"
#include "windows/messages/MessageWindowBase.h"
#include "windows/messages/MsgBox.h"

#include <QApplication>
#include <QLabel>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>

namespace TestSupport {

// The button of a question dialog with the given caption, or null.
inline QPushButton* QuestionButton(QWidget* dialog, const QString& caption)
{
    auto* box = qobject_cast<QMessageBox*>(dialog);
    if (!box) {
        return nullptr;
    }
    const auto buttons = box->buttons();
    for (QAbstractButton* button : buttons) {
        if (button->text() == caption) {
            return qobject_cast<QPushButton*>(button);
        }
    }
    return nullptr;
}

// Presses a key on a shown question the way the keyboard does, through its
// window; gives the caption of the button that took it, or nothing, in
// which case the question is turned down so the test goes on.
inline QString PressKeyOnQuestion(QWidget* dialog, Qt::Key key)
{
    auto* box = qobject_cast<QMessageBox*>(dialog);
    if (!box || !box->windowHandle()) {
        return QString();
    }
    QTest::keyClick(box->windowHandle(), key);
    const QAbstractButton* pressed = box->clickedButton();
    if (!pressed) {
        box->reject();
        return QString();
    }
    return pressed->text();
}

// Return on a shown question: its default button, if it has one.
inline QString PressReturnOnQuestion(QWidget* dialog)
{
    return PressKeyOnQuestion(dialog, Qt::Key_Return);
}

// Answers a shown question as a person would: "Return" or "Escape" on the
// keyboard, else a click of the button with that caption; gives the caption
// of the button that took it.
inline QString AnswerQuestion(QWidget* dialog, const QString& answer)
{
    if (answer == QLatin1String("Return") || answer == QLatin1String("Escape")) {
        return PressKeyOnQuestion(dialog, answer == QLatin1String("Return") ? Qt::Key_Return : Qt::Key_Escape);
    }
    QPushButton* button = QuestionButton(dialog, answer);
    if (!button) {
        ADD_FAILURE() << "the question has no button " << answer.toStdString();
        qobject_cast<QMessageBox*>(dialog)->reject();
        return QString();
    }
    button->click();
    return answer;
}

// Every message window that is open now; closed ones may linger until their
// deferred deletion.
inline QList<MessageWindowBase*> OpenMessageWindows()
{
    QList<MessageWindowBase*> windows;
    const auto widgets = QApplication::topLevelWidgets();
    for (QWidget* widget : widgets) {
        auto* window = qobject_cast<MessageWindowBase*>(widget);
        if (window && !window->ClosedForSure()) {
            windows.append(window);
        }
    }
    return windows;
}

// Message windows and question dialogs are answered through the shown hook;
// each test leaves no window and no hook behind.
class MessageFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        MessageBoxTesting::SetShownHook([this](QWidget* window) {
            mShown.append(window);
            if (mAnswer) {
                mAnswer(window);
            }
        });
    }

    void TearDown() override
    {
        MessageBoxTesting::SetShownHook({});
        for (MessageWindowBase* window : OpenMessageWindows()) {
            window->close();
        }
        FlushDeletes();
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            EXPECT_EQ(qobject_cast<MessageWindowBase*>(widget), nullptr) << "a message window was left behind";
        }
    }

    // What the hook does with each window once it is on screen.
    void AnswerWith(std::function<void(QWidget*)> answer) { mAnswer = std::move(answer); }

    // Presses "OK" of a message window.
    static void PressOk(QWidget* window)
    {
        auto* message = qobject_cast<MessageWindowBase*>(window);
        ASSERT_NE(message, nullptr);
        message->ctnMsgBox()->btnDismiss()->click();
    }

    static void FlushDeletes()
    {
        Spin(20);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    QList<QPointer<QWidget>> mShown;

private:
    std::function<void(QWidget*)> mAnswer;
};

} // namespace TestSupport
