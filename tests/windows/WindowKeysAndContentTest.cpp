#include "support/WindowFixture.h"

#include "windows/TimerWindowResizeWait.h"

#include <QMenuBar>
#include <QPushButton>
#include <QTest>
#include <QToolBar>
#include <QVBoxLayout>

using TestSupport::RecordingWindow;
using TestSupport::WaitUntil;
using TestSupport::WindowFixture;

namespace {

// A window as the program builds them: a central widget with a control that
// takes the focus, and a toolbar that comes up with the first show, as the
// toolbar control builds it.
class ContentWindow : public RecordingWindow {
public:
    explicit ContentWindow(const QString& title)
        : RecordingWindow(title)
    {
        auto* content = new QWidget;
        auto* column = new QVBoxLayout(content);
        Field = new QPushButton(QStringLiteral("Field"), content);
        column->addWidget(Field);
        setCentralWidget(content);
        resize(400, 300);
    }

    QPushButton* Field = nullptr;
    QToolBar* Tools = nullptr;

protected:
    void showEvent(QShowEvent* event) override
    {
        if (!Tools) {
            Tools = addToolBar(QStringLiteral("Tools"));
            Tools->addAction(QStringLiteral("One"));
            Tools->show();
        }
        RecordingWindow::showEvent(event);
    }
};

class WindowKeysAndContentTest : public WindowFixture {
protected:
    // A shown, active window of the kind.
    ContentWindow* Shown(int type, bool mainMenu = true)
    {
        auto* window = new ContentWindow(QStringLiteral("Keys"));
        window->SetType(type);
        window->ShowsMainMenu = mainMenu;
        window->Show(QString(), false);
        EXPECT_TRUE(WaitUntil([&] { return window->IsActive; }));
        window->Field->setFocus();
        return window;
    }

    static bool ClosedBy(QWidget* window, Qt::Key key, Qt::KeyboardModifiers modifiers)
    {
        const QPointer<QWidget> watched(window);
        QTest::keyClick(window->windowHandle(), key, modifiers);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return watched.isNull();
    }
};

TEST_F(WindowKeysAndContentTest, EscapeAndControlWCloseEveryKindOfWindow)
{
    // The bar's Close item carries Ctrl+W, as the program's does, and goes
    // to the window in front; with a second action on the key neither runs.
    QAction* barClose = mTree->Item(QStringLiteral("FileClose"));
    barClose->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_W));
    barClose->setEnabled(true);
    QObject::connect(barClose, &QAction::triggered, [] {
        if (auto* front = qobject_cast<WindowBase*>(QApplication::activeWindow())) {
            front->HandleMenuCommand(MenuCommand::FileClose);
        }
    });
    struct Case {
        const char* name;
        int type;
        bool mainMenu;
    };
    const Case cases[] = {
        {"document with the bar", WindowBase::kDocument, true},
        {"document without the bar", WindowBase::kDocument, false},
        {"floating", WindowBase::kFloating, true},
        {"modal", WindowBase::kMovableModal, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ContentWindow* window = Shown(c.type, c.mainMenu);
        EXPECT_EQ(window->menuWidget() != nullptr, c.type == WindowBase::kDocument && c.mainMenu);
        EXPECT_TRUE(ClosedBy(window, Qt::Key_W, Qt::ControlModifier));
        EXPECT_TRUE(ClosedBy(Shown(c.type, c.mainMenu), Qt::Key_Escape, Qt::NoModifier));
    }
}

TEST_F(WindowKeysAndContentTest, ADefaultButtonKeepsEscapeForTheWindowsOwnButtons)
{
    ContentWindow* window = Shown(WindowBase::kFloating);
    window->Field->setDefault(true);
    EXPECT_FALSE(ClosedBy(window, Qt::Key_Escape, Qt::NoModifier));
    EXPECT_FALSE(ClosedBy(window, Qt::Key_Escape, Qt::ShiftModifier)) << "only a plain Escape closes";
    // A default button on a hidden page is not the window's.
    window->Field->hide();
    EXPECT_TRUE(ClosedBy(window, Qt::Key_Escape, Qt::NoModifier));
}

TEST_F(WindowKeysAndContentTest, SizesAreTheContentsBelowTheMenuBarAndTheToolbar)
{
    ContentWindow* window = Shown(WindowBase::kDocument);
    ASSERT_NE(qobject_cast<QMenuBar*>(window->menuWidget()), nullptr);
    ASSERT_TRUE(WaitUntil([&] { return window->Tools->isVisible() && window->menuWidget()->isVisible(); }));
    TestSupport::RunPendingCalls(); // whatever layout is still pending has run
    const QWidget* content = window->centralWidget();
    const int bars = window->Tools->height() + window->menuWidget()->height();

    // Opened: the size it was given is its content's, the bars come on top.
    EXPECT_EQ(content->size(), QSize(400, 300));
    EXPECT_EQ(window->ChromeSize(), QSize(0, bars));
    EXPECT_EQ(window->size(), QSize(400, 300 + bars));

    window->SetWidth(360);
    window->SetHeight(200);
    EXPECT_EQ(content->size(), QSize(360, 200));
    qint64 top = 0;
    qint64 left = 0;
    qint64 width = 0;
    qint64 height = 0;
    window->GetWindowRect(top, left, width, height);
    EXPECT_EQ(QSize(int(width), int(height)), QSize(360, 200));

    // A stored frame is reached, not waited for until the wait gives up.
    window->ResizeWaitTimer()->TimeLimitMs = 60000;
    window->PositionWindowStr(QString(), QString(), QStringLiteral("320"), QStringLiteral("240"));
    ASSERT_TRUE(WaitUntil([&] { return window->Positioned == 1; }));
    EXPECT_EQ(content->size(), QSize(320, 240));
}

} // namespace
