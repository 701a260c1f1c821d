#include "platform/linux/xcb/QtKeyRecorder.h"

#include "support/EventLoop.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QWidget>
#include <QWindow>

#include <X11/keysym.h>

#include <gtest/gtest.h>

namespace {

// A key press as the X11 platform reports it: the key symbol with the
// modifiers applied, no X keyboard map here.
bool PressIn(QWidget* window, int qtKey, Qt::KeyboardModifiers modifiers, quint32 keySym, const QString& text,
             bool repeat = false)
{
    QKeyEvent press(QEvent::KeyPress, qtKey, modifiers, 0, keySym, 0, text, repeat);
    QApplication::sendEvent(window->windowHandle(), &press);
    return press.isAccepted();
}

class QtKeyRecorderTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        mWindow.resize(200, 100);
        mField = new QLineEdit(&mWindow);
        mWindow.show();
        mField->setFocus();
        ASSERT_TRUE(TestSupport::WaitUntil([&] { return mWindow.windowHandle() != nullptr; }));
    }

    Platform::Linux::QtKeyRecorder mRecorder;
    QWidget mWindow;
    QLineEdit* mField = nullptr;
    QList<Platform::KeyPress> mSeen;
};

TEST_F(QtKeyRecorderTest, ReportsEachPressOnceWithItsStoredCodeAndKeepsWhatTheHandlerKeeps)
{
    QString error;
    auto monitor = mRecorder.Monitor(
        [&](const Platform::KeyPress& press) {
            mSeen.append(press);
            return press.KeyCode == 40;
        },
        error);
    ASSERT_TRUE(monitor) << error.toStdString();

    PressIn(&mWindow, Qt::Key_K, Qt::ControlModifier | Qt::AltModifier, XK_k, QString());
    ASSERT_EQ(mSeen.size(), 1);
    EXPECT_EQ(mSeen[0].KeyCode, 40);
    EXPECT_EQ(mSeen[0].Modifiers, 6144);
    EXPECT_EQ(mSeen[0].Characters, QStringLiteral("k"));
    EXPECT_EQ(mSeen[0].Window.data(), &mWindow);
    EXPECT_EQ(mField->text(), QString());

    // Shift gives the shifted symbol; the key stays the same.
    PressIn(&mWindow, Qt::Key_A, Qt::ShiftModifier | Qt::MetaModifier, XK_A, QStringLiteral("A"), true);
    ASSERT_EQ(mSeen.size(), 2);
    EXPECT_EQ(mSeen[1].KeyCode, 0);
    EXPECT_EQ(mSeen[1].Modifiers, 256 | 512);
    EXPECT_TRUE(mSeen[1].IsRepeat);
    EXPECT_EQ(mField->text(), QStringLiteral("A"));

    PressIn(&mWindow, Qt::Key_F5, Qt::NoModifier, XK_F5, QString());
    EXPECT_EQ(mSeen.constLast().KeyCode, 96);
    EXPECT_EQ(mSeen.constLast().Characters, QString(QChar(0xF708)));

    // A modifier key on its own is no key press to record.
    PressIn(&mWindow, Qt::Key_Control, Qt::ControlModifier, XK_Control_L, QString());
    EXPECT_EQ(mSeen.size(), 3);

    monitor.reset();
    PressIn(&mWindow, Qt::Key_B, Qt::NoModifier, XK_b, QStringLiteral("b"));
    EXPECT_EQ(mSeen.size(), 3);
    EXPECT_EQ(mField->text(), QStringLiteral("Ab"));
}

// Qt offers a key to the focused widget as a shortcut override before it
// looks for a menu shortcut; accepted, no shortcut fires.
TEST_F(QtKeyRecorderTest, AKeptKeyOverridesShortcutsAndIsLookedAtOnce)
{
    QString error;
    auto monitor = mRecorder.Monitor(
        [&](const Platform::KeyPress& press) {
            mSeen.append(press);
            return true;
        },
        error);
    ASSERT_TRUE(monitor);
    QKeyEvent shortcut(QEvent::ShortcutOverride, Qt::Key_W, Qt::ControlModifier, 0, XK_w, 0);
    QApplication::sendEvent(mField, &shortcut);
    EXPECT_TRUE(shortcut.isAccepted());
    PressIn(&mWindow, Qt::Key_W, Qt::ControlModifier, XK_w, QString());
    EXPECT_EQ(mSeen.size(), 1);
}

} // namespace
