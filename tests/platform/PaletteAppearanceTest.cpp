/*
 * Replaces the application palette and counts the callbacks PaletteAppearance makes. The palette
 * is shared by the whole process, so it is saved first and put back at the end.
 */
#include "platform/linux/PaletteAppearance.h"

#include "support/EventLoop.h"

#include <QApplication>
#include <QPalette>

#include <gtest/gtest.h>

namespace {

QPalette PaletteOf(const QColor& window, const QColor& text)
{
    QPalette palette = QApplication::palette();
    palette.setColor(QPalette::Window, window);
    palette.setColor(QPalette::WindowText, text);
    return palette;
}

} // namespace

TEST(PaletteAppearance, ReportsOnlyASwitchBetweenLightAndDark)
{
    const QPalette original = QApplication::palette();
    QApplication::setPalette(PaletteOf(Qt::white, Qt::black));
    // Delivers what the first palette change posted before the watch starts, so that it cannot be
    // counted.
    QCoreApplication::processEvents();

    Platform::Linux::PaletteAppearance appearance;
    int changes = 0;
    appearance.Watch([&] { ++changes; });
    EXPECT_FALSE(appearance.IsDark());

    QApplication::setPalette(PaletteOf(QColor(30, 30, 30), Qt::white));
    ASSERT_TRUE(TestSupport::WaitUntil([&] { return changes == 1; }, 2000));
    EXPECT_TRUE(appearance.IsDark());

    // Another dark palette is no switch.
    QApplication::setPalette(PaletteOf(QColor(20, 20, 40), QColor(230, 230, 230)));
    QCoreApplication::processEvents(); // the check is a posted call: it has run
    EXPECT_EQ(changes, 1);

    // The count so far: light to dark made 1, dark to dark left it at 1, and this return to light
    // makes 2.
    QApplication::setPalette(PaletteOf(Qt::white, Qt::black));
    ASSERT_TRUE(TestSupport::WaitUntil([&] { return changes == 2; }, 2000));

    appearance.Stop();
    // A real switch from light to dark, which would raise the count to 3 if the watch were still
    // active.
    QApplication::setPalette(PaletteOf(Qt::black, Qt::white));
    QCoreApplication::processEvents(); // the check is a posted call: it has run
    EXPECT_EQ(changes, 2);
    QApplication::setPalette(original);
}
