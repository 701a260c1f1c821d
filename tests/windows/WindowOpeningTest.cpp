#include "support/WindowFixture.h"

#include <QGuiApplication>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>

#include <cstdlib>

using TestSupport::RecordingWindow;
using TestSupport::WaitUntil;
using TestSupport::WindowFixture;

namespace {

class WindowOpeningTest : public WindowFixture {
protected:
    static QRect Available() { return QGuiApplication::primaryScreen()->availableGeometry(); }
};

// A window whose content needs more room than the screen has.
class TallWindow : public RecordingWindow {
public:
    explicit TallWindow(const QString& title)
        : RecordingWindow(title)
    {
        mContent = new QWidget(this);
        mContent->setMinimumSize(Available().width() + 300, Available().height() + 200);
        setCentralWidget(mContent);
        resize(mContent->minimumSize());
    }
    QWidget* mContent = nullptr;

private:
    static QRect Available() { return QGuiApplication::primaryScreen()->availableGeometry(); }
};

TEST_F(WindowOpeningTest, AWindowNothingPlacedOpensCentredInTheAvailableArea)
{
    auto* window = Open(QStringLiteral("Centred"));
    const auto centred = [&] {
        const QRect frame = window->frameGeometry();
        return std::abs(frame.center().x() - Available().center().x()) <= 1
               && std::abs(frame.center().y() - Available().center().y()) <= 1;
    };
    EXPECT_TRUE(WaitUntil(centred)) << window->frameGeometry().x() << "," << window->frameGeometry().y();
}

TEST_F(WindowOpeningTest, AWindowLargerThanTheScreenIsCutAndItsContentScrolls)
{
    auto* window = Open<TallWindow>(QStringLiteral("Tall"));
    // Frame and all, once the platform has told the frame.
    EXPECT_TRUE(WaitUntil([&] { return Available().contains(window->frameGeometry()); }))
        << "frame " << window->frameGeometry().width() << "x" << window->frameGeometry().height() << "+"
        << window->frameGeometry().x() << "+" << window->frameGeometry().y();
    auto* scroller = qobject_cast<QScrollArea*>(window->centralWidget());
    ASSERT_NE(scroller, nullptr);
    EXPECT_EQ(scroller->widget(), window->mContent);
    // The content keeps the room it needs; the scroll area shows a part.
    EXPECT_GE(window->mContent->width(), Available().width() + 300);
    EXPECT_GE(window->mContent->height(), Available().height() + 200);
}

// Content whose own layout would ask for more width than its window gives
// it, as text that wraps in the window's width does.
class WideHintContent : public QWidget {
public:
    using QWidget::QWidget;
    QSize minimumSizeHint() const override { return {600, 0}; }
};

// A window whose content is narrow but taller than the screen, fixed in
// size or not.
template <bool Fixed>
class NarrowTallWindow : public RecordingWindow {
public:
    explicit NarrowTallWindow(const QString& title)
        : RecordingWindow(title)
    {
        mContent = Fixed ? new WideHintContent(this) : new QWidget(this);
        const QSize size(400, QGuiApplication::primaryScreen()->availableGeometry().height() + 200);
        mContent->setMinimumSize(size);
        setCentralWidget(mContent);
        if (Fixed) {
            setFixedSize(size);
        } else {
            resize(size);
        }
    }
    QWidget* mContent = nullptr;
};

// Too tall alone, the content scrolls up and down only: the window widens
// by the bar, and nothing of the content is hidden at its side.
TEST_F(WindowOpeningTest, AWindowTooTallAloneScrollsUpAndDownOnly)
{
    const std::pair<const char*, WindowBase* (*)()> cases[] = {
        {"fixed", [] { return static_cast<WindowBase*>(new NarrowTallWindow<true>(QStringLiteral("Fixed"))); }},
        {"resizable",
         [] { return static_cast<WindowBase*>(new NarrowTallWindow<false>(QStringLiteral("Resizable"))); }},
    };
    for (const auto& [name, make] : cases) {
        SCOPED_TRACE(name);
        WindowBase* window = make();
        window->Show(QString(), false);
        ASSERT_TRUE(WaitUntil([&] { return Available().contains(window->frameGeometry()); }));
        auto* scroller = qobject_cast<QScrollArea*>(window->centralWidget());
        ASSERT_NE(scroller, nullptr);
        // The bars follow the window's last size once its resize is
        // delivered, which a loaded machine may do in a later turn.
        const auto upAndDownOnly = [&] {
            return scroller->verticalScrollBar()->isVisible() && !scroller->horizontalScrollBar()->isVisible();
        };
        EXPECT_TRUE(WaitUntil(upAndDownOnly))
            << "window " << window->width() << " wide, viewport " << scroller->viewport()->width() << ", content "
            << scroller->widget()->width() << ", vertical bar " << scroller->verticalScrollBar()->isVisible();
        EXPECT_GE(scroller->viewport()->width(), 400);
        EXPECT_EQ(scroller->horizontalScrollBar()->maximum(), 0);
        window->close();
    }
}

// A shown window the program makes taller or wider than its screen stops at
// the screen's edge, and its content scrolls.
TEST_F(WindowOpeningTest, AShownWindowMadeLargerThanItsScreenStaysOnIt)
{
    for (const bool taller : {true, false}) {
        SCOPED_TRACE(taller ? "taller" : "wider");
        auto* window = Open(QStringLiteral("Grown"));
        ASSERT_TRUE(WaitUntil([&] { return Available().contains(window->frameGeometry()); }));
        auto* content = new QWidget(window);
        content->setMinimumSize(taller ? QSize(0, Available().height() + 300) : QSize(Available().width() + 300, 0));
        window->setCentralWidget(content);
        content->show();
        if (taller) {
            window->SetHeight(Available().height() + 300);
        } else {
            window->SetWidth(Available().width() + 300);
        }
        // At once: the window's watch of its frame after it opened is not
        // what keeps it there.
        EXPECT_TRUE(Available().contains(window->geometry()))
            << window->width() << "x" << window->height() << "+" << window->x() << "+" << window->y();
        EXPECT_NE(qobject_cast<QScrollArea*>(window->centralWidget()), nullptr);
        window->close();
    }
}

TEST_F(WindowOpeningTest, AWindowThatFitsKeepsItsOwnContent)
{
    auto* window = Open(QStringLiteral("Fits"));
    EXPECT_EQ(qobject_cast<QScrollArea*>(window->centralWidget()), nullptr);
    EXPECT_EQ(window->size(), QSize(300, 200));
}

} // namespace
